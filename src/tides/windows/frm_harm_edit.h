#pragma once
// "Harmonic Constants": looks at and corrects the harmonic constants of the ports of a ports
// file in the tides folder, and adds, inserts and deletes ports. Its menu item in the tide
// window is created hidden, so the editor stays switched off.

#include "foundation/windows/stored_boxes.h"
#include "tides/port_file.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace corvane {

struct PortRecord;
class TideWindowServices;
class CloseGuard;

class FrmHarmEdit : public QDialog {
    Q_OBJECT
public:
    explicit FrmHarmEdit(TideWindowServices* tide = nullptr, QWidget* parent = nullptr);

    QListWidget* fileList = nullptr;
    QListWidget* portlist = nullptr;
    QPushButton* chartok = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* Command2 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuharmFile = nullptr;
    QAction* mnuharmFileExit = nullptr;
    QLabel* Label8 = nullptr;

    QLineEdit* txtportno = nullptr;
    QLineEdit* txtportname = nullptr;
    QLineEdit* txtportlat = nullptr;
    QLineEdit* txtportlong = nullptr;
    QLineEdit* txtTimeZone = nullptr;
    QLineEdit* txtz0 = nullptr;
    QLineEdit* txtm2g = nullptr;
    QLineEdit* txtm2hm = nullptr;
    QLineEdit* txts2g = nullptr;
    QLineEdit* txts2hm = nullptr;
    QLineEdit* txtk1g = nullptr;
    QLineEdit* txtk1hm = nullptr;
    QLineEdit* txto1g = nullptr;
    QLineEdit* txto1hm = nullptr;
    QLineEdit* txtsf4 = nullptr;
    QLineEdit* txtlf4 = nullptr;
    QLineEdit* txtsf6 = nullptr;
    QLineEdit* txtlf6 = nullptr;
    std::array<QLineEdit*, 12> deltaZ0Boxes{};   // txtjandz0 .. txtdecdz0
    std::array<QLineEdit*, 12> monthlyM2Boxes{}; // txtjanm2 .. txtdecm2

    QString AreaFilePath;

    // The boxes hold constants not yet written (typed, or copied by the M2 boxes).
    bool hasUnwrittenChanges() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every way out (Exit, File > Exit, Esc, the close box) passes the close guard.
    void done(int r) override;

private:
    void fileListClick(const QString& name);
    void portlistClick();
    void chartokClick();
    void cmdAddClick();
    void cmdInsertClick();
    void cmdDeleteClick();
    void cmdClearClick();
    bool checksBeforeWrite(bool positionChecks);
    // False, with a message naming the box and why, when a box holds a value its field cannot.
    // A record from the boxes: a box left as shown gives back the stored value.
    bool recordFromBoxes(PortRecord& r);
    QStringList boxTexts() const;
    void showRecord(const PortRecord& r);
    void fillListTrimmed();
    void fillListNumbered();
    // Applies `change` to the area file's bytes and replaces the file with them atomically (and
    // "scratch.hc" too when `scratch`); false, with a message, when it cannot be written.
    // With `chosen`, the change is made to the chosen port found in the file as it stands
    // (changeHeldRecord: its number from 1 is handed over); a port the file no longer holds as
    // it was read is said, nothing is written, and the list shows the file as it stands.
    bool writeArea(const std::function<void(QByteArray&)>& change, bool scratch);
    bool writeArea(const HeldRecord& chosen, const std::function<void(QByteArray&, qint64)>& change, bool scratch);
    // Line k (from 1) of the port list as the record a write finds: as it was shown, when it is
    // the port the boxes were filled from; else as the file holds it now.
    HeldRecord chosenPort(int k) const;
    // What a write of the area file came to: "scratch.hc" written after a write that took, the
    // refusal or failure said (a port no longer found: the list read again); true when written.
    bool areaWriteDone(HeldFileWrite done, const QString& error, const QByteArray& written, bool scratch);

    QStringList m_shownTexts; // the boxes as last shown, written or cleared
    int m_shownPortRow = -1;  // the port list's line the boxes were filled from
    // Asked before typed constants are dropped without a close (another port, Clear Data).
    static QString discardQuestion();
    StoredBoxes m_boxes;      // the boxes filled from the record shown
    PortRecord m_shownRecord;
    QByteArray m_shownBytes; // the record the boxes were filled from, as read
    CloseGuard* m_guard = nullptr;
};

// Number text of a 32-bit float field as the editor shows it (up to 7 significant digits).
QString harmNumberText(float v);
// The Timezone box read as the editor writes it: a whole number -11..11 gives its letter,
// anything else "L".
char harmZoneLetterFromText(const QString& text);

} // namespace corvane
