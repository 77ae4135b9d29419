#pragma once
// The general settings dialog ("  Configuration - General Settings    "): vessel speed,
// variation, calculation step and error distance, leeway and sailing angle, the PC clock's
// summer time, and the display options and colours of tidal streams, wind, tracks and waypoints.
// Opened modal; "OK" checks the entries, writes the settings record and brings the program up
// to date through the hooks; "Cancel" writes nothing. A double-click on the dialog's own
// surface asks for the hidden Tools menu (toolsMenuRequested).

#include "app/dialogs/configure_entries.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QFrame;

namespace corvane {

// What "OK" asks of the rest of the program once the record is written: the seam the settings
// dialog declares, implemented where the program is wired (tests give a fake). Every operation
// is required.
class ConfigureProgram {
public:
    virtual ~ConfigureProgram() = default;
    // The passage calculation's leeway switch (UseLeewayInCalc) takes Config.LeewayOn.
    virtual void SetUseLeewayInCalc(int16_t useLeeway) = 0;
    // The current leg and every point of the current route take the new vessel speed.
    virtual void SetRouteBoatSpeed(float boatSpeed) = 0;
    // Everything that needs the tidal streams in use is offered (true) or hidden (false), as a
    // program started with the setting shows it: the five stream-dependent menus, the streams and
    // vectors switches and their toolbar buttons; the course-to-steer construction vectors are
    // drawn only with the streams in use (CTSVectorsOn), as stored when they come back.
    virtual void SetStreamMenusVisible(bool streamsAvailable) = 0;
    // The settings changed (OK): the tides of the working day are prepared again
    // (InitialiseTides and FillPortTideSummaries with 0) and everything that shows a figure
    // worked from the settings refreshed, as for a switch of summer time.
    virtual void RerunTidePreparation() = 0;
};

class FrmConfigure : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfigure(ConfigureProgram& program, QWidget* parent = nullptr);

    // What the controls hold now / put entries into the controls.
    ConfigureEntries entries() const;
    void setEntries(const ConfigureEntries& e);

    // The colour question of the colour buttons; tests replace it. No value means cancelled,
    // which leaves the pending colour as it was.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> chooseColour;

    // "OK": true when every entry was accepted and the settings were written (the dialog then
    // closes); false when an entry was refused (its message shown, the dialog stays open).
    bool okClicked();

signals:
    // The hidden Tools menu of the main window becomes visible.
    void toolsMenuRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ColourButton {
        QPushButton* button = nullptr;
        QFrame* swatch = nullptr;
        int32_t colour = 0;
    };
    enum KeyRule { DigitsPointBeep, VariationKeys, DigitsBeep, DigitsPointSilent, DropAllSilent };

    QLineEdit* addTextBox(const QString& name, KeyRule rule, int maxLength);
    QComboBox* addCombo(const QString& name, const QStringList& items, bool typingDropped);
    ColourButton* addColourButton(const QString& buttonName, const QString& swatchName);
    void setColour(ColourButton& b, int32_t colour);
    void chooseColourFor(ColourButton& b);
    void fillFromSettings();

    ConfigureProgram& m_program;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QColor m_lastDialogColour = Qt::black;

    // General
    QLineEdit *Txtboatspeed, *Txtvariation, *txtCalcInterval, *txtSearchCircle, *txtErrorCircle;
    QCheckBox *chkLeeway, *chkUseTides;
    QComboBox *cmbTextSize, *cmbLineSize;
    // Wind
    QLineEdit *txtCPAWind, *txtLeeway;
    QCheckBox *chkShowwind, *chkUseSmartMet, *chkBarbDisplayText;
    QComboBox *cmbWindFontSize, *cmbBarbWeight, *cmbBarbSpacing, *cmbBarbLength;
    // Time
    QRadioButton *optStandardTime, *optSummerTime;
    // Tidal Streams
    QComboBox *cmbThreshold, *cmbStreamFontSize, *cmbStreamLineWidth, *cmbStreamLength;
    QCheckBox *chkHideStreamId, *chkStreamAsShape, *chkStreamFilled;
    // Waypoints
    QComboBox *cmbWaySize, *cmbWayLineSize, *cmbTextWaySize;
    QRadioButton *optWayPointIcon, *optWayPtCircle;
    QCheckBox* chkWayFill;
    QPlainTextEdit* Text1;
    // Colours
    ColourButton m_cogColour, m_windFontColour, m_windColour, m_streamFontColour, m_streamColour,
        m_wayTextColour, m_wayColour;

    struct Rule { KeyRule rule; int maxLength; };
    QHash<QObject*, Rule> m_keyRules;
};

// Colour value as stored (red + 256 * green + 65536 * blue) and back.
QColor colourFromStored(int32_t value);
int32_t storedFromColour(const QColor& colour);

} // namespace corvane
