#pragma once
// frmAISGPSConfig ("Configure AIS and GPS"): the instrument ports, the GPS type, the CPA alarm,
// how AIS targets and the own boat are drawn, the recording interval and the chart following the
// boat.
//
// OK reads every box first; anything that is not a usable value is listed in one message and
// nothing is changed. Only when all are good are the settings written to the file and, once the
// file holds them, put into the program's settings together. Cancel changes nothing. Numbers are
// shown with the locale's decimal separator and read with either it or ".".
//
// The port scan lists the ports that can be opened; a port a live link holds is listed without
// being touched, and the window closes only the ports its scan opened.

#include "foundation/config.h"
#include "instruments/serial_library.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace corvane::instruments {

class FrmAISGPSConfig : public QDialog {
    Q_OBJECT
public:
    // The colour dialog: the colour chosen, or nothing when the user cancelled it.
    using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
    // True for a port a live link holds open.
    using PortHeld = std::function<bool(int port)>;

    FrmAISGPSConfig(ConfigRecord& config, SerialLibrary& serial, const QString& settingsPath, PortHeld held,
                    ColourChooser chooser = {}, QWidget* parent = nullptr);
    ~FrmAISGPSConfig() override;

    // ---- AIS Options
    QComboBox* cmbAISPort = nullptr;
    QCheckBox* chkGPSThroAIS = nullptr;
    QComboBox* cmbCPAAlarm = nullptr;
    QComboBox* cmbAISSpeed = nullptr;
    QComboBox* cmbAISLineWidth = nullptr;
    QLabel* pctClassACol = nullptr;
    QPushButton* cmdSetClassCol = nullptr;
    QLabel* pctClassBCol = nullptr;
    QPushButton* cmdSetClassBCol = nullptr;
    QCheckBox* chkAISPredTrack = nullptr;
    QCheckBox* chkDisplayAISAsBoat = nullptr;
    QCheckBox* chkAISHeadingVector = nullptr;
    QCheckBox* chkAISHistTrack = nullptr;
    // ---- GPS Options
    QComboBox* cmbGPSPort = nullptr;
    QComboBox* cmbGPSType = nullptr;
    QComboBox* cmbBoatLineWidth = nullptr;
    QLabel* pctGPSCol = nullptr;
    QPushButton* cmdSetBoatCol = nullptr;
    QComboBox* cmbGPSInterval = nullptr;
    QComboBox* cmbAheadVector = nullptr;
    QComboBox* cmbAheadIntervals = nullptr;
    QCheckBox* chkBoatFutureTidePlot = nullptr;
    QCheckBox* chktracklayer = nullptr;
    QCheckBox* chkcomments = nullptr;
    QCheckBox* chkGPSCentre = nullptr;
    QCheckBox* chkEnableRings = nullptr;
    QComboBox* cmbHorizion = nullptr;
    QComboBox* cmbVHFRange = nullptr;
    QComboBox* cmbRadarRange = nullptr;
    // ---- Data beside AIS targets: box 0 the uppermost line (the chart's first), box 7 the lowest
    std::array<QComboBox*, 8> Combo1{};
    QPushButton* cmdconfigok = nullptr;
    QPushButton* cmdconfigcancel = nullptr;

    // The ports the scan opened (closed again when the window goes).
    const std::vector<int>& openedPorts() const { return m_opened; }
    // The colours chosen so far.
    int32_t classAColour() const { return m_classA; }
    int32_t classBColour() const { return m_classB; }
    int32_t boatColour() const { return m_boat; }

    static QStringList gpsTypeTexts();

private:
    void scanPorts();
    void fill();
    void cmdconfigokClick();
    void setColour(int32_t& colour, QLabel* swatch);
    void releasePorts();
    void done(int r) override;

    ConfigRecord& m_config;
    SerialLibrary& m_serial;
    QString m_settingsPath;
    PortHeld m_held;
    ColourChooser m_chooser;
    ConfigRecord m_work;
    std::vector<int> m_opened;
    int32_t m_classA = 0, m_classB = 0, m_boat = 0;
};

} // namespace corvane::instruments
