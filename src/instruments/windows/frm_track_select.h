#pragma once
// frmTrackSelect, "Select track": an NMEA log of the Tracks folder shown as the chart's track
// plot or as a table in frmhisttrack ("Historical Plot").
//
// A log read for looking at is history: it never touches the live fix. The shown track changes
// only when a plot is made; a refusal, a Cancel or a table leaves it as it was, and a table is
// made from the log's own fixes alone.

#include "platform/gui/name_label.h"
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace corvane::instruments {

class InstrumentService;
struct TrackPoint;

// The table window: one row per fix of the log `trackName`; "Print" prints all rows or the
// selected ones, "Exit" ends the table: no track file in use and no plotted track left.
class FrmHistTrack : public QDialog {
    Q_OBJECT
public:
    FrmHistTrack(InstrumentService& service, const QString& trackName, QWidget* parent = nullptr);
    // The row of one fix, every field its sentence gave: "50.42.05N,001.03.34W,14:35:20,05/02/11"
    // (the date field empty when the sentence carried no date).
    static QString rowOf(const TrackPoint& p);
    QListWidget* List1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Print all"
    QRadioButton* Option2 = nullptr; // "Print selected"
    QPushButton* cmdhistprint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The log changed on the disk: its fixes read again once and tabled anew, the lines chosen
    // kept by their text; a log no longer there is said in the title and its rows go.
    void logChanged();

private:
    void printClick();
    void exitClick();

    InstrumentService& m_service;
    QString m_trackName;
};

class FrmTrackSelect : public QDialog {
    Q_OBJECT
public:
    // `askTrackLayer` asks whether to switch the track layer on (and does it on Yes); false
    // when the question was cancelled: no plot is made, nothing changes and the window stays.
    // `showTable` shows the table window with the rows of a table.
    FrmTrackSelect(InstrumentService& service, float& showTrackLayer, std::function<bool()> askTrackLayer,
                   std::function<void(const QStringList& rows)> showTable, QWidget* parent = nullptr);

    QListWidget* trackFileBox = nullptr;
    corvane::NameLabel* lblTrack = nullptr;
    QRadioButton* OptTrack = nullptr;
    QRadioButton* optTable = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // True once a plot was made (the caller redraws the chart).
    bool plotted() const { return m_plotted; }

private:
    void okClick();

    InstrumentService& m_service;
    float& m_showTrackLayer;
    std::function<bool()> m_askTrackLayer;
    std::function<void(const QStringList&)> m_showTable;
    bool m_plotted = false;
};

} // namespace corvane::instruments
