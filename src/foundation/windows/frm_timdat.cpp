/*
 * Lets the user pick or type a date and a time and, on OK, sets the program clock from them. The
 * result is read from the boxes alone: a list choice writes its text into a box, and OK evaluates
 * the boxes as they stand, so typed and chosen values take the same path. While the date boxes
 * change, the weekday box shows whether they form a usable date. The constructor fills and
 * connects the lists before it chooses the current time, because those choices rebuild the time
 * box through the handlers a click uses.
 */
#include "foundation/windows/frm_timdat.h"

#include "foundation/date_entry.h"
#include "foundation/locale_date.h"
#include "foundation/messages.h"
#include "foundation/prediction_years.h"
#include "platform/gui/typed_keys.h"
#include "platform/gui/list_choice.h"
#include "platform/gui/window_place.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

namespace corvane {

namespace {
// The parent owns the list and deletes it with the window; the object name lets findChild reach
// it.
QListWidget* makeList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

QLineEdit* makeBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
} // namespace

// `followUp` is kept as a reference and called from okClick, so it must outlive the window.
// `today` and `now` only fill the boxes and lists here; a window left open does not follow the
// clock.
FrmTimDat::FrmTimDat(DateEntryFollowUp& followUp, QWidget* parent, const QDate& today, const QTime& now,
                     const QString& pattern)
    : QDialog(parent), m_pattern(pattern.isEmpty() ? DateFormatPattern : pattern), m_followUp(followUp)
{
    // Without a detected order (start-up has not run it) the locale's own order serves, so the
    // window never refuses every date.
    if (dateOrderOfPattern(m_pattern) == DateOrder::None)
        m_pattern = detectDateFormatPattern(QLocale(), today);
    setObjectName(QStringLiteral("frmtimdat"));
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SelectedDay = makeBox(this, "SelectedDay");
    SelectedMonth = makeBox(this, "SelectedMonth");
    SelectedYear = makeBox(this, "SelectedYear");
    PredictedDay = makeBox(this, "PredictedDay");
    Text1 = makeBox(this, "Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setText(QStringLiteral("Day         Month               Year"));
    DayList = makeList(this, "DayList");
    MonthList = makeList(this, "MonthList");
    YearList = makeList(this, "YearList");
    txtSelTime = makeBox(this, "txtSelTime");
    lstHours = makeList(this, "lstHours");
    lstMins = makeList(this, "lstMins");
    date1ok = new QPushButton(QStringLiteral("OK"), this);
    date1ok->setObjectName(QStringLiteral("date1ok"));
    date1ok->setDefault(true);
    datecancel = new QPushButton(QStringLiteral("Cancel"), this);
    datecancel->setObjectName(QStringLiteral("datecancel"));
    Label2 = new QLabel(QStringLiteral("Selected Date"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(QStringLiteral("Selected Time"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 3);
    grid->addWidget(SelectedDay, 1, 0);
    grid->addWidget(SelectedMonth, 1, 1);
    grid->addWidget(SelectedYear, 1, 2);
    grid->addWidget(PredictedDay, 2, 0, 1, 3);
    grid->addWidget(Text1, 3, 0, 1, 3);
    grid->addWidget(DayList, 4, 0);
    grid->addWidget(MonthList, 4, 1);
    grid->addWidget(YearList, 4, 2);
    grid->addWidget(Label1, 0, 3, 1, 2);
    grid->addWidget(txtSelTime, 1, 3, 1, 2);
    grid->addWidget(lstHours, 4, 3);
    grid->addWidget(lstMins, 4, 4);
    grid->addWidget(date1ok, 5, 3);
    grid->addWidget(datecancel, 5, 4);
    for (QListWidget* l : {DayList, lstHours, lstMins})
        l->setFixedWidth(60);
    YearList->setFixedWidth(80);
    MonthList->setFixedWidth(110);
    for (QListWidget* l : {DayList, MonthList, YearList, lstHours, lstMins})
        l->setFixedHeight(180);

    // 2./3. The computer clock's time and today's date.
    const QLocale locale;
    txtSelTime->setText(now.toString(QStringLiteral("hh:mm")));
    SelectedDay->setText(QString::number(today.day()));
    SelectedMonth->setText(locale.monthName(today.month(), QLocale::LongFormat));
    SelectedYear->setText(QString::number(today.year()));
    PredictedDay->setText(predictedDayText(today, locale));

    // 4. The lists.
    for (int y = today.year(); y <= std::min(today.year() + 50, LastPredictionYear); ++y)
        YearList->addItem(QStringLiteral(" %1  ").arg(y));
    // The list offers English month names while the month box starts with the locale's own, so the
    // box may hold either when it is read.
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    for (int m = 1; m <= 12; ++m)
        MonthList->addItem(english.monthName(m, QLocale::LongFormat));
    // The days run to 31 whatever the month; whether the day fits the chosen month is left to
    // typedDate.
    for (int d = 1; d <= 31; ++d)
        DayList->addItem(QStringLiteral(" %1  ").arg(d));
    // The row number is the hour here and the minute below: timeListClick reads currentRow as the
    // value. Sorting these lists or adding a heading line would break that.
    for (int h = 0; h < 24; ++h)
        lstHours->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    for (int m = 0; m < 60; ++m)
        lstMins->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));

    // A date list acts when its choice changes (mouse or keys) and also when the chosen item is
    // clicked again, which takes the item back into its box after the box was edited.
    const std::pair<QListWidget*, QLineEdit*> dateLists[] = {
        {DayList, SelectedDay}, {MonthList, SelectedMonth}, {YearList, SelectedYear}};
    for (const auto& dateList : dateLists) {
        // The pointers are copied out of the pair for the lambda to capture; a reference into
        // dateLists would dangle once the constructor returns.
        QListWidget* list = dateList.first;
        QLineEdit* box = dateList.second;
        onLineChosen(list, this, [this, list, box](int) { dateListClick(list, box); }, LineChosenByCode::Runs);
    }
    for (QListWidget* list : {lstHours, lstMins})
        onLineChosen(list, this, [this](int) { timeListClick(); }, LineChosenByCode::Runs);
    // The weekday follows the date as it is typed too (no beep while a box is half typed).
    for (QLineEdit* box : {SelectedDay, SelectedMonth, SelectedYear})
        connect(box, &QLineEdit::textEdited, this, [this] { showWeekday(); });
    connect(date1ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(datecancel, &QPushButton::clicked, this, &QDialog::reject);
    txtSelTime->installEventFilter(this);

    // 5. The current minute, then the hour: the time box is rebuilt from the lists.
    lstMins->setCurrentRow(now.minute());
    // Rows can be chosen only now that the lists are filled, and the time box follows only now
    // that they are connected.
    lstHours->setCurrentRow(now.hour());

    // 1. Centred on the screen, fixed size.
    adjustSize();
    setFixedSize(sizeHint());
    // Placed last, because centring needs the final size.
    placeWindow(this);
}

void FrmTimDat::dateListClick(QListWidget* list, QLineEdit* box)
{
    if (!list->currentItem())
        return;
    // Day and year items carry their padding into the box (" 7  "), so whatever reads the boxes
    // must accept blanks round the number.
    box->setText(list->currentItem()->text());
    // setText does not emit textEdited, so the weekday has to be refreshed here. A choice that
    // makes no date beeps but stays in its box, since the user may be about to change the other
    // two.
    if (!showWeekday())
        Beep();
}

// The boxes are joined in the order of m_pattern and parsed in that same order; taking the two
// from different patterns could swap day and month. A year outside the predictions also gives a
// null date, so callers need to test isValid alone.
QDate FrmTimDat::typedDate() const
{
    const QDate d = parseDateText(
        dateTextInOrder(SelectedDay->text(), SelectedMonth->text(), SelectedYear->text(), m_pattern),
        dateOrderOfPattern(m_pattern), QLocale());
    return d.isValid() && isPredictionYear(d.year()) ? d : QDate();
}

// Reports the result instead of beeping, so each caller decides: dateListClick beeps, typing stays
// silent.
bool FrmTimDat::showWeekday()
{
    const QDate d = typedDate();
    PredictedDay->setText(d.isValid() ? predictedDayText(d, QLocale()) : QString());
    return d.isValid();
}

// Rebuilds the whole time from both lists and overwrites what was typed. With the rows at 14 and
// 35 and "09:17" typed, choosing hour 15 gives "15:35", not "15:17".
void FrmTimDat::timeListClick()
{
    // currentRow is -1 while nothing is chosen and counts as 0: minute 35 with no hour gives
    // "00:35".
    const int h = std::max(0, lstHours->currentRow());
    const int m = std::max(0, lstMins->currentRow());
    txtSelTime->setText(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')));
}

bool FrmTimDat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSelTime) {
        // Only typed characters are judged: digits and ":" pass, the rest is dropped; Tab,
        // Return, Esc, Backspace and the moves keep their meaning.
        if (const std::optional<QChar> typed = typedCharacter(event)) {
            const QChar c = *typed;
            // The explicit range keeps out digits of other scripts, which QChar::isDigit would
            // accept. Characters are judged one by one, so "99:99" can be typed and is left to
            // evaluateDateEntry on OK.
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(':'))) {
                Beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepted is the one outcome that leaves the switch; each refusal returns with the window open
// and the clock not yet committed.
void FrmTimDat::okClick()
{
    const QLocale locale;
    const DateEntryResult r = evaluateDateEntry(txtSelTime->text(), SelectedDay->text(), SelectedMonth->text(),
                                                SelectedYear->text(), m_pattern, locale);
    switch (r.outcome) {
    case DateEntryResult::TimeRefused:
        if (r.time.beep)
            Beep();
        ShowMessage(r.time.message);
        return;
    case DateEntryResult::DateRefused: {
        PredictedDay->setText(QString());
        Beep();
        // The window stays open on the boxes as typed and says which of them is wrong.
        QString refusal = dateBoxesRefusal(SelectedDay->text(), SelectedMonth->text(), SelectedYear->text(), locale);
        // When no single box is named as wrong, the three are quoted together; simplified() takes
        // off the padding of the list items, so " 31  " reads "31".
        if (refusal.isEmpty())
            refusal = QStringLiteral("Date \"%1 %2 %3\": this is no date")
                          .arg(SelectedDay->text().simplified(), SelectedMonth->text().simplified(),
                               SelectedYear->text().simplified());
        ShowMessage(refusal);
        return;
    }
    case DateEntryResult::YearRefused:
        PredictedDay->setText(QString());
        Beep();
        ShowMessage(r.message);
        return;
    case DateEntryResult::Accepted:
        break;
    }
    PredictedDay->setText(r.predictedDay);
    // The order matters: the clock is set first, because the follow-up recomputes from it, and
    // accept comes last, so the opener's exec returns once that work is done.
    commitDateEntry(r, txtSelTime->text(), locale);
    m_followUp.AfterClockSet();
    accept();
}

} // namespace corvane
