// Texts and records that come from files or the user may hold anything: every reader must
// answer without crashing. Deterministic random inputs, many lengths.
#include "foundation/config.h"
#include "foundation/date_entry.h"
#include "foundation/locale_date.h"
#include "foundation/position_text.h"

#include <gtest/gtest.h>
#include <random>

using namespace corvane;

TEST(GarbageInput, ReadersNeverCrash)
{
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(20260312);
    const QString alphabet = QString::fromUtf8("0123456789.:-/ ,NSEWnsew+eE\t\xC3\xA9M\xC3\xA4rz March\0", 45);
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 23, the empty text included.
        const int len = static_cast<int>(rng() % 24);
        QString t;
        for (int k = 0; k < len; ++k)
            t += alphabet[static_cast<int>(rng() % alphabet.size())];
        const float lat = ParseLatitudeText(t);
        const float lon = ParseLongitudeText(t);
        // A text that is no position must still give finite numbers, which go straight into the
        // formatters below.
        EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon)) << t.toStdString();
        (void)FormatLatitude(lat);
        (void)FormatLongitudePrecise(lon);
        for (DateOrder o : {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay,
                            DateOrder::YearDayMonth}) {
            const QDate d = parseDateText(t, o);
            EXPECT_TRUE(d.isNull() || d.isValid());
        }
        const TimeEntry te = parseTimeEntry(t);
        // Hours and minutes of a refused time are not checked; an accepted one must lie on the
        // 24-hour clock.
        if (te.ok) {
            EXPECT_GE(te.hours, 0);
            EXPECT_LE(te.hours, 23);
            EXPECT_GE(te.minutes, 0);
            EXPECT_LE(te.minutes, 59);
        }
    }
    for (int i = 0; i < 200; ++i) {
        // Sizes run from 0 to 3499 bytes, so records may be shorter or longer than the packed
        // 3380.
        QByteArray rec(static_cast<int>(rng() % 3500), '\0');
        for (char& c : rec)
            c = static_cast<char>(rng());
        const ConfigRecord c = unpackConfig(rec);
        // Whatever was unpacked, packing must give the fixed record size again. The wind record is
        // fed at most 30 bytes and packs to 24.
        EXPECT_EQ(packConfig(c).size(), 3380);
        EXPECT_EQ(packWindConfig(unpackWindConfig(rec.left(30))).size(), 24);
    }
}
