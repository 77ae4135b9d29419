#pragma once
// The diamond data window ("Tidal Diamond Data"): one tidal diamond of the area with its hourly
// table, its stream at the working time, the day's stream times or a month of them, the
// reference port's tide, the reference port's tides for the month, printing and, in tools
// mode, editing of the diamond's record in the area's diamond file.

#include "foundation/held_result.h"
#include "foundation/windows/stored_boxes.h"
#include "platform/held_file.h"
#include "streams/diamond_record.h"
#include "streams/windows/diamond_window_state.h"
#include "streams/windows/frm_dia_rate.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QLineEdit;
class QSpinBox;
class QProgressBar;
class QMenuBar;
class QAction;
class QGroupBox;
class QToolButton;

namespace corvane {

class CloseGuard;
class FileFollower;

class FrmDiaInfo : public QDialog {
    Q_OBJECT
public:
    FrmDiaInfo(DiamondWindowContext ctx, DiamondChart& chart, QWidget* parent = nullptr);
    ~FrmDiaInfo() override;

    // The window's load: the diamond nearest the mouse, its data, the day's stream times and
    // the reference port's tide. Runs on opening, for Recalculate, a report option, and after
    // a change or deletion.
    void LoadView();
    // "Recalculate" and a report option chosen: the load, once the threshold typed is a number
    // (a refused one leaves the option of the report shown chosen).
    void Recalculate();
    // Stepping through the area's diamond file (tools mode).
    void StepUp();
    void StepDown();
    // "Monthly Report": the stream times of every day of the working month.
    void MonthlyReport();
    // "Calculate": the reference port's high and low waters for every day of the working month.
    void MonthsTides();
    // "Print": the list as a calendar page. False after the "printer error" box.
    bool PrintReport();
    // "Copy": the list to the clipboard.
    void CopyList();
    // Editing (tools mode): the line's fields into the edit row, write them back, delete the
    // record, append a placeholder record.
    void EditLine(int line);
    void ChangeThisData();
    void DeleteEntry();
    void AddEntry();
    // A click on a line of the times list: a day line opens the stream-rate graph of that day.
    void TidesLineClicked(int row);
    // The diamond file or the reference ports changed on the disk (by another program or this
    // one): the tables read again once, and the diamond shown shown anew, found by its chart and
    // diamond numbers; one the file no longer holds is said in the window. What was typed and
    // not applied (the threshold, the edit row) stays.
    void filesChanged();

    // How the stream-rate window is shown (modal by default); tests replace it.
    std::function<void(StreamRateGraphData&)> showGraph;

    // Read back what the window shows.
    QStringList dataLines() const;
    QStringList tidesLines() const;
    QString rateText() const;
    int currentIndex() const { return m_index; }        // element of Diamond shown at the last load
    int32_t currentRecord() const { return m_record; }  // record number in the area's diamond file
    int32_t recordCount() const { return m_recordCount; }
    int reportKind() const;
    QString reportTitle() const;

    QListWidget* dataList() const { return m_lstDiaData; }
    QListWidget* tidesList() const { return m_lstTides; }
    QRadioButton* optAbove() const { return m_optAbove; }
    QRadioButton* optSlack() const { return m_optSlack; }
    QRadioButton* optFlood() const { return m_optFlood; }
    QLineEdit* rateBox() const { return m_txtRate; }
    QSpinBox* rateUpDown() const { return m_upDown2; }
    QPushButton* recalculateButton() const { return m_cmdRecalculate; }
    QPushButton* monthlyButton() const { return m_cmdMonthly; }
    QPushButton* monthsTidesButton() const { return m_cmdMonthsTides; }
    QPushButton* printButton() const { return m_cmdPrint; }
    QPushButton* copyButton() const { return m_cmdCopy; }
    QPushButton* okButton() const { return m_cmdOK; }
    QPushButton* changeButton() const { return m_cmdChange; }
    QPushButton* deleteButton() const { return m_cmdDelete; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    QAction* addEntryAction() const { return m_addEntry; }
    QLineEdit* text(int i) const { return m_text[i]; }
    QLabel* editLabel(int i) const { return m_label[i]; }
    QProgressBar* progressBar() const { return m_progress; }
    bool editRowShown() const;
    // The edit row holds values typed and not written with "Change This Data".
    bool hasUnwrittenChanges() const;

    // Form variables kept from one opening of the window to the next.
    static void resetFormVariables();

protected:
    void done(int r) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildUi();
    // The data list at least as wide as its widest line now, never narrower than before.
    void widenDataList();
    // The data list as wide as any diamond of the area can need, in either form of its lines.
    void fitDataListToEveryDiamond();
    void closing(bool ok);
    // The files the window's rows are read from: the area's diamond file and the reference ports.
    void followFiles();
    // DayStreamTable for a day of the working year, the tides left at the working time.
    void fillDayTable(int16_t dayOfYear);
    void showDiamondDetails(const DiamondRecord& d);
    // An empty threshold box asked about: false (the report emptied) when the answer is No.
    bool askThreshold();
    // A threshold typed that is no number, refused by the box's name before a command changes
    // anything: true when refused.
    bool thresholdTextRefused();
    double thresholdRate() const; // the rate typed in the threshold box
    QString diamondFilePath() const;
    int tableIndexOfRecord(int32_t record) const;
    // lblRate: the stream of diamond `dia` at the working time.
    void setRateLabel(const DiamondRecord& dia);
    // The diamond the window is about: what it shows, prints, copies and works out from (the
    // load's diamond, a record stepped to, a record added).
    void takeDiamond(const DiamondRecord& d, int32_t record);
    // A change or delete not written: said; a diamond the file no longer holds as it was read
    // also reads the diamonds again.
    void refused(HeldFileWrite done, const QString& error);
    // A new times list, of `title` and `kind`, for the window's diamond and month.
    void clearReport(const QString& title, int kind);
    void addReport(const QString& text, int16_t dayOfYear = 0);
    void addReport(const QStringList& lines);
    void setReportText(int row, const QString& text);
    QString dayLineFor(int16_t dayOfYear, int16_t year, bool shortWeekday, bool shortMonthName) const;
    QStringList editRowTexts() const;
    // How a refusal names edit box i (0..2) of data line `line`: its caption, a rate with its hour.
    QString boxName(int i, int line) const;

    DiamondWindowContext m_ctx;
    DiamondChart& m_chart;
    WorkingState m_saved;
    bool m_stateTaken = false;
    bool m_closed = false;
    CloseGuard* m_guard = nullptr;
    QStringList m_editRowShown; // the edit row as the window last filled or wrote it
    StoredBoxes m_editBoxes;    // the edit row's boxes filled from the record

    int m_index = 0;
    int32_t m_record = 0;
    // The list shows a record stepped to or added (tools mode), not the load's diamond.
    bool m_stepped = false;
    // The diamond shown is gone from the file, and the window said so (m_asRead names it).
    bool m_goneSaid = false;
    // Set while the files are followed: the load shows this element of Diamond, not the
    // diamond nearest the mouse, and asks nothing (0: the nearest, as on opening).
    int m_refreshIndex = 0;
    FileFollower* m_follower = nullptr;
    // The diamond shown as it was read from the file (its record number in RecordNo): a change
    // or a delete finds it in the file as it stands by this.
    DiamondRecord m_asRead;
    int32_t m_recordCount = 0;
    int16_t m_diamondRefPort = 0;
    int16_t m_printColumn = 0;
    QString m_latText, m_lonText, m_refPortName, m_rangeText;
    // What the times list shows, line by line: a day line knows its day of the year (0 for
    // every other line). Printing, copying and clicks work from this, not from the list's text.
    struct ReportLine {
        QString text;
        int16_t dayOfYear = 0;
    };
    struct Report {
        QString title; // the printed report's first line
        int kind = 1;  // 1 the day's times, 2 the month's stream times, 3 the reference port's month
        std::vector<ReportLine> lines;
    };
    // What a report was worked out from: the diamond (its record and its data) and the month.
    struct ReportInputs {
        int32_t record = 0;
        DiamondRecord diamond;
        int16_t year = 0, month = 0;
        bool operator==(const ReportInputs& o) const
        {
            return record == o.record && diamond.sameData(o.diamond) && year == o.year && month == o.month;
        }
    };
    ReportInputs reportInputs() const;
    // The report when it is of the window's diamond and month now; null otherwise.
    const Report* currentReport() const { return m_report.current(reportInputs()); }
    HeldResult<Report, ReportInputs> m_report;

    QLabel* m_lblRate = nullptr;
    QListWidget* m_lstDiaData = nullptr;
    QLabel* m_lblInstructions = nullptr;
    QListWidget* m_lstTides = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCopy = nullptr;
    QRadioButton* m_optAbove = nullptr;
    QRadioButton* m_optSlack = nullptr;
    QRadioButton* m_optFlood = nullptr;
    // The report option of the report the list shows (the last load's or Monthly Report's): a
    // report option clicked while the threshold is refused goes back to it.
    QRadioButton* m_optionInForce = nullptr;
    QLineEdit* m_txtRate = nullptr;
    QSpinBox* m_upDown2 = nullptr;
    QPushButton* m_cmdRecalculate = nullptr;
    QPushButton* m_cmdMonthly = nullptr;
    QLabel* m_label5 = nullptr;
    QPushButton* m_cmdMonthsTides = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QLabel* m_label[3] = {};
    QLineEdit* m_text[3] = {};
    QPushButton* m_cmdChange = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QWidget* m_editRow = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_addEntry = nullptr;
};

// Opens the data window modally for the diamond nearest the context's cursor position.
void ShowDiamondInfo(QWidget* parent, const DiamondWindowContext& ctx, DiamondChart& chart);

} // namespace corvane
