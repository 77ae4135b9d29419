// File > Google Earth Export > "Course Over Ground (Current Calculation)" in the running program:
// the sample route calculated through the Route menu, the name asked for in the input box, the
// passage written into the user's Google Earth folder and read back; the name offered by the
// working date; Cancel, a name with a folder in it, and a Google Earth folder gone since start-up.
#include "app/kml_wiring_fixture.h"
#include "app/windows/kml_wiring.h"
#include "foundation/config.h"
#include "foundation/program_clock.h"
#include "kml/kml_document.h"
#include "passage/windows/frm_calc_route.h"
#include "passage/windows/frm_results.h"
#include "menu_items.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

class KmlCogWiringTest : public test::KmlWiringTest {
protected:
    void SetUp() override
    {
        test::KmlWiringTest::SetUp();
        ASSERT_TRUE(QFileInfo(earth()).isDir());
    }

    // Route > "Calculate Course for Route" departing at 10:00, the results window closed.
    void calculate()
    {
        withModals([&] { test::chooseMenuItem(*window, "mnucalcrte"); }, [&](QWidget* w) {
            if (auto* calc = qobject_cast<FrmCalcRoute*>(w)) {
                calc->rtedeptime->setText(QStringLiteral("10:00"));
                QTest::mouseClick(calc->Cmdrteok, Qt::LeftButton);
            } else if (auto* shown = qobject_cast<FrmResults*>(w)) {
                QTest::mouseClick(shown->cmdresultsok, Qt::LeftButton);
            }
        });
        ASSERT_GT(parts.passage.lastCogIndex(), 10) << messages.join(QStringLiteral(" | ")).toStdString();
    }

    struct Asked {
        bool shown = false;
        QString title, prompt, offered;
    };
    // Runs the item; the input box gets `typed` (replacing what it offers) and OK, or Cancel
    // when `cancel` is set.
    Asked exportAs(const QString& typed, bool cancel = false)
    {
        Asked asked;
        withModals([&] { test::chooseMenuItem(*window, "mnuCOGToGoogle"); }, [&](QWidget* w) {
            auto* box = qobject_cast<QInputDialog*>(w);
            if (!box)
                return;
            asked.shown = true;
            asked.title = box->windowTitle();
            if (auto* label = box->findChild<QLabel*>())
                asked.prompt = label->text();
            auto* edit = box->findChild<QLineEdit*>();
            auto* buttons = box->findChild<QDialogButtonBox*>();
            if (!edit || !buttons) {
                box->reject();
                return;
            }
            asked.offered = edit->text();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            QTest::mouseClick(buttons->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok), Qt::LeftButton);
        });
        return asked;
    }
};

} // namespace

TEST_F(KmlCogWiringTest, TheCalculatedPassageIsWrittenUnderTheTypedName)
{
    ASSERT_TRUE(window->hasCommand("mnuCOGToGoogle"));
    EXPECT_TRUE(window->item("mnuCOGToGoogle")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    calculate();
    messages.clear();

    // At the clock's date the name offered is today's.
    EXPECT_EQ(exportAs(QString(), true).offered,
              QStringLiteral("COG ") + QLocale().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy")));
    // A passage worked out for another day is named by that day, not by the day it is saved.
    const QDate planned = QDate::currentDate().addDays(38);
    ProgramYear = int16_t(planned.year());
    ProgramMonth = int16_t(planned.month());
    ProgramDay = int16_t(planned.day());
    ProgramDayOfYear = int16_t(planned.dayOfYear());
    UserTimeSet = -1;
    const Asked asked = exportAs(QStringLiteral("Strait & back"));
    ASSERT_TRUE(asked.shown);
    EXPECT_EQ(asked.title, QStringLiteral("Export Current Route to a Google Earth File"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Enter a Destination File Name"));
    EXPECT_EQ(asked.offered, QStringLiteral("COG ") + QLocale().toString(planned, QStringLiteral("dd MMM yyyy")));

    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("Strait & back.kml written to\n") + QDir::toNativeSeparators(earth()));

    QStringList names;
    QList<int> vertices;
    test::readBackKml(earth() + QStringLiteral("/Strait & back.kml"), names, vertices);
    // The route line, the eleven points with their courses, the computed track.
    ASSERT_EQ(names.size(), 13);
    EXPECT_EQ(names.first(), QStringLiteral("Strait & back"));
    EXPECT_EQ(names.last(), QStringLiteral("Strait & back"));
    const QString speed = QStringLiteral(" @ ") + QString::number(double(Config.BoatSpeed), 'f', 1) + QStringLiteral("kn");
    EXPECT_TRUE(names[1].startsWith(QStringLiteral("Dover East Entrance CTS =  "))) << names[1].toStdString();
    EXPECT_TRUE(names[1].endsWith(speed)) << names[1].toStdString();
    EXPECT_EQ(names[11], QStringLiteral("Calais Entrance  "));
    ASSERT_EQ(vertices.size(), 2);
    EXPECT_EQ(vertices[0], 11);
    EXPECT_EQ(vertices[1], (parts.passage.lastCogIndex() + 2) / 3);
    EXPECT_EQ(QDir(earth()).entryList(QDir::Files), QStringList{QStringLiteral("Strait & back.kml")});
}

// Before any calculation there is nothing to export: the item says so, asks for no name and
// writes nothing (no passage with every course "000" and no track).
TEST_F(KmlCogWiringTest, BeforeAnyCalculationItSaysSoAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    messages.clear();
    const Asked asked = exportAs(QStringLiteral("Passage"));
    EXPECT_FALSE(asked.shown);
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("No Course Over Ground has been calculated - nothing to export")))
        << messages[0].toStdString();
    EXPECT_TRUE(QDir(earth()).entryList(QDir::Files).isEmpty());

    // Calculated, it is written.
    calculate();
    messages.clear();
    ASSERT_TRUE(exportAs(QStringLiteral("Passage")).shown);
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QDir(earth()).entryList(QDir::Files), QStringList{QStringLiteral("Passage.kml")});
}

TEST_F(KmlCogWiringTest, CancelAnEmptyNameAndANameWithAFolderWriteNothing)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    calculate();
    messages.clear();
    struct Case {
        const char* what;
        QString typed;
        bool cancel;
        bool message;  // a message explains the refusal
    };
    const Case cases[] = {
        {"Cancel", QStringLiteral("Passage"), true, false},
        {"an empty name", QString(), false, false},
        {"only blanks", QStringLiteral("   "), false, false},
        {"a folder in the name", QStringLiteral("../Passage"), false, true},
        {"a backslash in the name", QStringLiteral("Tracks\\Passage"), false, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        ASSERT_TRUE(exportAs(c.typed, c.cancel).shown) << c.what;
        EXPECT_EQ(messages.size(), c.message ? 1 : 0) << c.what << ": " << messages.join(QStringLiteral(" | ")).toStdString();
        if (c.message) {
            EXPECT_TRUE(messages[0].contains(QStringLiteral("cannot be used as a file name"))) << messages[0].toStdString();
        }
        EXPECT_TRUE(QDir(earth()).entryList(QDir::Files).isEmpty()) << c.what;
    }
    EXPECT_FALSE(QFileInfo::exists(folders->documents() + QStringLiteral("/CorvaneVexa/Passage.kml")));
}

TEST_F(KmlCogWiringTest, AMissingGoogleEarthFolderIsMadeOneThatCannotBeIsReportedTwice)
{
    ASSERT_NO_FATAL_FAILURE(loadSampleRoute());
    calculate();
    ASSERT_TRUE(QDir(earth()).removeRecursively());
    messages.clear();
    ASSERT_TRUE(exportAs(QStringLiteral("Passage")).shown);
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Passage.kml written to"))) << messages[0].toStdString();
    EXPECT_EQ(QDir(earth()).entryList(QDir::Files), QStringList{QStringLiteral("Passage.kml")});

    // A file where the folder goes: it cannot be made, and the reason is given.
    ASSERT_TRUE(QDir(earth()).removeRecursively());
    ASSERT_TRUE(test::writeFile(earth(), "in the way"));
    messages.clear();
    ASSERT_TRUE(exportAs(QStringLiteral("Passage")).shown);
    ASSERT_EQ(messages.size(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error - nothing saved 76, "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" is a file"))) << messages[0].toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("An error occurred, nothing written"));
    EXPECT_FALSE(QFileInfo(earth()).isDir());
}
