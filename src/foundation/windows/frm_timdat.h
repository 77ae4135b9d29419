#pragma once
// The date entry window ("Date Entry"): the user fixes the program clock to any date and time.
// The opener shows it modal (exec) and, when it has closed, redraws the chart and updates the
// main window's caption.
//
// On OK, once the program clock is set, the window tells the program through the opener's
// DateEntryFollowUp: the program empties the computed track (CogPoints), sets
// RouteLeg.DriftCount to 0 on route elements 1 and up, hides the animation menus
// (AnimateMenusDisable) and recomputes the reference tides (InitialiseTides(0, 0),
// FillPortTideSummaries(-1, ProgramHours)).

#include "foundation/program_clock.h"

#include <QDate>
#include <QDialog>
#include <QTime>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane {

// What a new working time asks of the rest of the program; the opener implements it.
class DateEntryFollowUp {
public:
    virtual ~DateEntryFollowUp() = default;
    virtual void AfterClockSet() = 0;
};

class FrmTimDat : public QDialog {
    Q_OBJECT
public:
    // `today` and `now` stand for the computer clock; `pattern` is the short-date order
    // (DateFormatPattern when empty; the locale's order when neither is set).
    explicit FrmTimDat(DateEntryFollowUp& followUp, QWidget* parent = nullptr,
                       const QDate& today = ComputerClockNow().date(),
                       const QTime& now = ComputerClockNow().time(), const QString& pattern = QString());

    QLineEdit* SelectedDay;
    QLineEdit* SelectedMonth;
    QLineEdit* SelectedYear;
    QLineEdit* PredictedDay;
    QLineEdit* Text1;
    QListWidget* DayList;
    QListWidget* MonthList;
    QListWidget* YearList;
    QLineEdit* txtSelTime;
    QListWidget* lstHours;
    QListWidget* lstMins;
    QPushButton* date1ok;
    QPushButton* datecancel;
    QLabel* Label2;
    QLabel* Label1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dateListClick(QListWidget* list, QLineEdit* box);
    void timeListClick();
    // The date the three boxes hold, or none (not a date, or a year beyond the predictions).
    QDate typedDate() const;
    // The weekday of that date in its box, or the box emptied; false when there is no date.
    bool showWeekday();
    void okClick();
    QString m_pattern;
    DateEntryFollowUp& m_followUp;
};

} // namespace corvane
