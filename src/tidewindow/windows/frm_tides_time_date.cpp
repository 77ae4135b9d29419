/*
 * Lets the user compose a date from three boxes, typed into or filled from lists, and passes it to
 * the tide window's service. List choices and O.K. both go through composedText and the same
 * parse, so the weekday shown and the date handed over come from one reading of the boxes. O.K.
 * tests the year range first and then offers the date to takeEnteredDate; the window closes only
 * if that accepts it, and otherwise stays open with a message.
 */
#include "tidewindow/windows/frm_tides_time_date.h"

#include "foundation/date_entry.h"
#include "foundation/messages.h"
#include "foundation/prediction_years.h"
#include "platform/gui/list_choice.h"
#include "foundation/windows/text_room.h"
#include "tidewindow/tide_calendar.h"
#include "tidewindow/tide_window_service.h"
#include "platform/gui/window_keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace corvane {

// The date order is taken from the settings once, here, so a later change of the pattern does not
// reach an open window. The service is read in the initializer list and must not be null.
FrmTidesTimeDate::FrmTidesTimeDate(TideWindowService* tide, const QDate& today, QWidget* parent)
    : QDialog(parent), m_tide(tide), m_order(dateOrderOfPattern(tide->settings.dateFormatPattern))
{
    holdOpeningSizeAsMinimum(this);
    setObjectName(QStringLiteral("frmTidesTimeDate"));
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("     Selected Date"), this);
    heading->setObjectName(QStringLiteral("Text2"));
    grid->addWidget(heading, 0, 0, 1, 4);
    selectedday = new QLineEdit(this);
    selectedmonth = new QLineEdit(this);
    selectedyear = new QLineEdit(this);
    Predictedday = new QLineEdit(this);
    // Read-only because the weekday is worked out from the other three boxes, never entered.
    Predictedday->setReadOnly(true);
    selectedday->setObjectName(QStringLiteral("selectedday"));
    selectedmonth->setObjectName(QStringLiteral("selectedmonth"));
    selectedyear->setObjectName(QStringLiteral("selectedyear"));
    Predictedday->setObjectName(QStringLiteral("Predictedday"));
    // Wide enough for the longest weekday of the user's language, in brackets.
    {
        const QFontMetrics fm(Predictedday->font());
        int widest = 0;
        // Qt numbers weekdays from 1 for Monday to 7 for Sunday, the same numbering that
        // dayOfWeek() returns below.
        for (int d = 1; d <= 7; ++d)
            widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("(") + QLocale().dayName(d, QLocale::LongFormat) +
                                                           QStringLiteral(")")));
        // The four spaces and 12 pixels leave room around the text for the box's own frame and
        // margins.
        Predictedday->setMinimumWidth(widest + 4 * fm.horizontalAdvance(QLatin1Char(' ')) + 12);
    }
    grid->addWidget(selectedday, 1, 0);
    grid->addWidget(selectedmonth, 1, 1);
    grid->addWidget(selectedyear, 1, 2);
    grid->addWidget(Predictedday, 1, 3);
    // The column heading "Day  Month  Year": each word over its own list, wherever the
    // layout puts the lists.
    const char* headingNames[] = {"Text1Day", "Text1Month", "Text1Year"};
    const QString headings[] = {QStringLiteral("Day"), QStringLiteral("Month"), QStringLiteral("Year")};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel(headings[c], this);
        h->setObjectName(QLatin1String(headingNames[c]));
        grid->addWidget(h, 2, c);
    }
    daylist = new QListWidget(this);
    monthlist = new QListWidget(this);
    yearlist = new QListWidget(this);
    daylist->setObjectName(QStringLiteral("daylist"));
    monthlist->setObjectName(QStringLiteral("monthlist"));
    yearlist->setObjectName(QStringLiteral("yearlist"));
    grid->addWidget(daylist, 3, 0);
    grid->addWidget(monthlist, 3, 1);
    grid->addWidget(yearlist, 3, 2);
    datecancel = new QPushButton(QStringLiteral("Cancel"), this);
    date1ok = new QPushButton(QStringLiteral(" O.K."), this);
    datecancel->setObjectName(QStringLiteral("datecancel"));
    date1ok->setObjectName(QStringLiteral("date1ok"));
    grid->addWidget(datecancel, 4, 1);
    grid->addWidget(date1ok, 4, 2);

    const QLocale locale;
    selectedday->setText(QString::number(today.day()));
    // The box opens with the month in the user's language, while the list below offers English
    // names. The composed text can therefore carry either, and its parse has to cope with both.
    selectedmonth->setText(locale.monthName(today.month(), QLocale::LongFormat));
    selectedyear->setText(QString::number(today.year()));
    Predictedday->setText(QStringLiteral("(") + locale.dayName(today.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(")"));
    // Runs from today's year to 50 years on, or to LastPredictionYear if that comes sooner; if
    // today is already past that year the list stays empty. Earlier years can only be typed.
    for (int y = today.year(); y <= std::min(today.year() + 50, LastPredictionYear); ++y)
        yearlist->addItem(QStringLiteral(" %1  ").arg(y));
    // Always 31 days, whatever the month: a choice such as 31 February is left to the parse of the
    // composed text.
    for (int d = 1; d <= 31; ++d)
        daylist->addItem(QStringLiteral(" %1  ").arg(d));
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    for (int m = 1; m <= 12; ++m)
        monthlist->addItem(english.monthName(m, QLocale::LongFormat));

    onItemChosen(daylist, this, [this](QListWidgetItem* i) { listClick(daylist, selectedday, i); });
    onItemChosen(monthlist, this, [this](QListWidgetItem* i) { listClick(monthlist, selectedmonth, i); });
    onItemChosen(yearlist, this, [this](QListWidgetItem* i) { listClick(yearlist, selectedyear, i); });
    connect(datecancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(date1ok, &QPushButton::clicked, this, &FrmTidesTimeDate::date1okClick);
    setWindowKeys(this, date1ok, datecancel);
}

QString FrmTidesTimeDate::composedText() const
{
    return composeDateText(m_order, selectedday->text(), selectedmonth->text(), selectedyear->text());
}

void FrmTidesTimeDate::listClick(QListWidget*, QLineEdit* box, QListWidgetItem* item)
{
    // List items carry padding, so choosing " 5  " puts the spaces into the box too, and from
    // there into the composed text.
    box->setText(item->text());
    // DateOrder::None gives the parse nothing to go by, so it is read as day, month, year.
    // date1okClick uses the same fallback; the two must stay alike or the weekday shown could
    // belong to another date.
    const QDate date = parseDateText(composedText(), m_order == DateOrder::None ? DateOrder::DayMonthYear : m_order);
    Predictedday->setText(date.isValid() ? QStringLiteral("(") + QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) +
                                               QStringLiteral(")")
                                         : QString());
}

void FrmTidesTimeDate::date1okClick()
{
    const QString text = composedText();
    const QDate date = parseDateText(text, m_order == DateOrder::None ? DateOrder::DayMonthYear : m_order);
    // Tides are predicted for the program's years only, as everywhere else in the program.
    if (date.isValid() && !isPredictionYear(date.year())) {
        // A date outside the years never reaches takeEnteredDate, so the sun month is cleared here
        // directly.
        m_tide->clearSunMonth();
        Predictedday->clear();
        ShowMessage(yearRangeMessage());
        return;
    }
    if (!m_tide->takeEnteredDate(date, text)) {
        // Clears the weekday left by an earlier choice, so that it does not stand beside a refused
        // date.
        Predictedday->clear();
        // The window stays open on the boxes as typed, and says which of them is wrong.
        QString refusal = dateBoxesRefusal(selectedday->text(), selectedmonth->text(), selectedyear->text());
        // With no complaint about the boxes themselves, the message quotes the whole text instead.
        // simplified() trims it and joins runs of spaces, so " 5   May" reads "5 May".
        if (refusal.isEmpty())
            refusal = QStringLiteral("Date \"%1\": this is no date").arg(text.simplified());
        ShowMessage(refusal, QStringLiteral("Corvane"), MessageIcon::Exclamation, this);
        return;
    }
    // Typing in a box does not run listClick, so a typed date gets its weekday here.
    Predictedday->setText(QStringLiteral("(") + QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(")"));
    accept();
}

} // namespace corvane
