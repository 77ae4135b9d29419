#pragma once
// The older track files of manual positions: 64-byte records of a position, a time, a date and a
// comment. frmNewTrackName names the file (a bare name ending in a month or ".trk", inside the
// Tracks folder); frmmanualpos lists its records and appends one at each OK.

#include "foundation/windows/stored_boxes.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane::instruments {

class InstrumentService;

struct TrackFileRecord {
    float Lat = 0;
    float Lon = 0;
    QString Time;    // 5 characters
    QString Date;    // 16 characters
    QString Comment; // 35 characters
};
constexpr int kTrackFileRecordLength = 64;
QByteArray packTrackFileRecord(const TrackFileRecord& r);
TrackFileRecord unpackTrackFileRecord(const QByteArray& bytes);

class FrmNewTrackName : public QDialog {
    Q_OBJECT
public:
    explicit FrmNewTrackName(InstrumentService& service, QWidget* parent = nullptr);
    QLineEdit* txtNewTrackName = nullptr;
    QListWidget* trackFileBox = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void okClick();
    InstrumentService& m_service;
    StoredBoxes m_boxes; // the position boxes filled from the route's first point
};

class FrmManualPos : public QDialog {
    Q_OBJECT
public:
    // `routePoint1` gives the current route's first point when there is one.
    FrmManualPos(InstrumentService& service, std::function<bool(float& lat, float& lon)> routePoint1,
                 QWidget* parent = nullptr);
    QLineEdit* txtlat = nullptr;
    QLineEdit* txtlong = nullptr;
    QLineEdit* txttime = nullptr;
    QLineEdit* txtdate = nullptr;
    QLineEdit* txtcomment = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Cmdfrmmanok = nullptr;
    QPushButton* cmdcancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClick();
    InstrumentService& m_service;
    StoredBoxes m_boxes; // the position boxes filled from the route's first point
    // The track file was there when the window listed it: gone at OK, it is said, not made anew.
    bool m_trackFileWasThere = false;
};

} // namespace corvane::instruments
