// Every editor window that fills its boxes from a stored record and writes them back, driven as a
// person does: one box is changed, the window writes, and the file holds that one value changed
// and every other field byte for byte as it was. The records hold values the boxes cannot show
// whole (positions between the hundredths of a minute, numbers of nine digits), in a
// point-decimal and a comma-decimal locale.
#include "sample_program_fixture.h"

#include "chart/chart_files.h"
#include "chart/chart_state.h"
#include "chart/dialogs/frm_chart_info.h"
#include "chart/dialogs/frm_edit_chart.h"
#include "chart/dialogs/frm_edit_xrf.h"
#include "platform/record_file.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/streams_dialogs.h"
#include "tides/port_file.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

namespace corvane {
namespace {

// Enters text as key events, so the box sees real edits and emits textEdited, which setText would
// not. Deleting the selection first means the old content goes even when the new text is shorter,
// such as "1" over a longer number.
void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Rows count from 0, while the file records in this test count from 1, so row 0 goes with record 1
// in the expectations below.
void clickListRow(QListWidget* list, int row)
{
    // A fatal assertion in a helper ends the helper alone: the caller carries on with no row
    // clicked, and the test is already marked as failed.
    ASSERT_LT(row, list->count());
    // visualItemRect gives viewport coordinates, so the click goes to the viewport rather than to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Record n (from 1) of a file of fixed-length records, changed by `change`.
template <class R>
QByteArray withRecord(const QByteArray& file, int length, int n, const std::function<R(const QByteArray&)>& unpack,
                      const std::function<QByteArray(const R&)>& pack, const std::function<void(R&)>& change)
{
    // Record n starts at byte (n - 1) * length: record 1 at 0, record 2 at one full length. The
    // cast keeps the multiplication in qsizetype.
    R r = unpack(file.mid(qsizetype(n - 1) * length, length));
    change(r);
    QByteArray out = file;
    // The replaced span is exactly one record, so the bytes before and after it are carried over
    // untouched; pack must return length bytes for the file to keep its size.
    out.replace(qsizetype(n - 1) * length, length, pack(r));
    return out;
}

QByteArray withCalibration(const QByteArray& file, int n, const std::function<void(ChartCalibration&)>& change)
{
    // The record type is named explicitly because the compiler cannot deduce R from lambdas or
    // function pointers passed as std::function arguments.
    return withRecord<ChartCalibration>(file, ChartCalibration::RecordLength, n, &ChartCalibration::unpack,
                                        [](const ChartCalibration& c) { return c.pack(); }, change);
}
QByteArray withPortfolioEntry(const QByteArray& file, int n, const std::function<void(PortfolioChart&)>& change)
{
    return withRecord<PortfolioChart>(file, PortfolioChart::RecordLength, n, &PortfolioChart::unpack,
                                      [](const PortfolioChart& c) { return c.pack(); }, change);
}
QByteArray withDiamond(const QByteArray& file, int n, const std::function<void(DiamondRecord&)>& change)
{
    return withRecord<DiamondRecord>(file, kDiamondRecordLength, n, [](const QByteArray& b) { return unpackDiamondRecord(b); },
                                     &packDiamondRecord, change);
}
QByteArray withPort(const QByteArray& file, int n, const std::function<void(PortRecord&)>& change)
{
    return withRecord<PortRecord>(file, kPortRecordLength, n, &unpackPortRecord, &packPortRecord, change);
}

// Prepares four files with awkward stored values, loads them into the program and offers inWindow
// to drive one dialog. The test body then compares whole files, so the preparation must finish
// before any window opens.
class UnchangedBoxesTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before window and folders are used.
        if (HasFatalFailure())
            return;
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        cht = folders->app() + QStringLiteral("/Charts/9999-1.cht");
        xrf = folders->app() + QStringLiteral("/Charts/Sample Chart.xrf");
        diamonds = AreaDiamondFilePath();
        ports = areaPortsFilePath(Config.PortsFileName);
        for (const QString& path : {cht, xrf, diamonds, ports})
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        // Exactly two calibration records are required: the Edit Chart case expects the file to be
        // one record packed twice.
        ASSERT_EQ(test::readFile(cht).size(), 2 * ChartCalibration::RecordLength);
        // Answers the file choice with the diamond file, so no file dialog has to be driven. The
        // path is read when the hook is called.
        streamsDialogs().openFile = [this](QWidget*, const QString&, const QString&) { return diamonds; };
        // This comes last because it needs the paths checked above. If one of its assertions
        // fails, GoogleTest skips the test body.
        storeValuesNoBoxShowsWhole();
    }
    void TearDown() override
    {
        // The openFile hook captures this fixture, so it must not outlive the test.
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // Moves the stored values off what the boxes show: a position a few metres off the
    // hundredths of a minute (51.029964, as a real calibration holds), numbers of nine digits,
    // and both calibration records told apart.
    void storeValuesNoBoxShowsWhole()
    {
        // The records read and packed again are the bytes read: what the test expects is built so.
        auto same = [](auto) {};
        // These four checks prove that unpacking and packing lose nothing in the records named.
        // Without them, a lossy pack function would look like a window writing the wrong bytes.
        ASSERT_EQ(withCalibration(test::readFile(cht), 2, same), test::readFile(cht));
        ASSERT_EQ(withPortfolioEntry(test::readFile(xrf), 1, same), test::readFile(xrf));
        ASSERT_EQ(withDiamond(test::readFile(diamonds), 1, same), test::readFile(diamonds));
        ASSERT_EQ(withPort(test::readFile(ports), 1, same), test::readFile(ports));
        QByteArray c = test::readFile(cht);
        for (int n : {1, 2})
            c = withCalibration(c, n, [n](ChartCalibration& r) {
                // As a worked size, 0.0000731 of a degree is about 0.0044 of a minute, less than
                // the 0.01 step a box shows. A window that wrote back its displayed text would
                // therefore lose it.
                r.upperLat += 0.0000731f;
                // This is the one shift that depends on n: 0.0000648 for record 1 and 0.0001296
                // for record 2. It shows which record a window really wrote.
                r.lowerLat += 0.0000648f * float(n);
                r.leftLon -= 0.0000517f;
                r.rightLon += 0.0000823f;
                r.issueDate = 3.2021f;
            });
        ASSERT_TRUE(test::writeFile(cht, c));
        // The program has to read the file again after the change on disk, or the windows would
        // start from the values loaded earlier. The portfolio and the diamonds are reread below
        // for the same reason.
        ASSERT_TRUE(ReadChartSettings());
        ASSERT_TRUE(test::writeFile(xrf, withPortfolioEntry(test::readFile(xrf), 1, [](PortfolioChart& p) {
            p.upperLat += 0.0000731f;
            p.lowerLat -= 0.0000871f;
            p.lowerLon -= 0.0000517f;
            p.upperLon += 0.0000823f;
        })));
        ReadChartPortfolio();
        ASSERT_TRUE(test::writeFile(diamonds, withDiamond(test::readFile(diamonds), 1, [](DiamondRecord& d) {
            d.Lat += 0.0000413f;
            d.Lon -= 0.0000389f;
            d.Sprange = 3.14159274f;
            d.SpRate[3] = 1.23456789f;
        })));
        LoadDiamonds();
        // Diamond is used from index 1, which matches record 1 of the file, so at least two
        // elements are needed before the cases read Diamond[1].
        ASSERT_GT(Diamond.size(), 1u);
        ASSERT_TRUE(test::writeFile(ports, withPort(test::readFile(ports), 1, [](PortRecord& p) {
            p.Lat += 0.0000413f;
            p.Lon -= 0.0000389f;
            p.Z0 = 2.71828183f;
        })));
    }

    // Opens a window as the program does, brought to the record it edits, and runs `inside`;
    // a window left open is closed without writing.
    template <class W>
    bool inWindow(const std::function<void()>& open, const std::function<void(W*)>& inside)
    {
        // Stays false if no window of type W appears. The result says that the window opened, not
        // that it wrote anything; the file comparison decides that.
        bool opened = false;
        withModals(open, [&](QWidget* w) {
            auto* x = qobject_cast<W*>(w);
            if (!x)
                return;
            opened = true;
            inside(x);
            if (x->isVisible()) {
                answer = true;
                // The call goes through QDialog, where done is public, so it compiles even if W
                // narrows the access. As done is virtual, an override in W still runs.
                static_cast<QDialog*>(x)->done(QDialog::Rejected);
            }
        });
        return opened;
    }
    void item(const char* name) { test::chooseMenuItem(*window, QString::fromLatin1(name)); }

    // Full paths of the four files. They are also the keys of the before and expected maps.
    QString cht, xrf, diamonds, ports;
};

// One box of one window changed and written; what the files then hold.
struct Row {
    // The window and box names serve only to label a failure; the change function decides what is
    // really driven.
    const char* window;
    const char* box;
    // Changes the box and writes; false when the window did not open.
    std::function<bool()> change;
    // The files expected from the files before.
    std::function<std::map<QString, QByteArray>(const std::map<QString, QByteArray>&)> expected;
};

} // namespace

TEST_F(UnchangedBoxesTest, ABoxTheUserDidNotChangeWritesBackTheStoredValueExactly)
{
    const QString typedDir = QStringLiteral("123");
    // The lambdas capture by reference, so they use the fixture's members and typedDir as they
    // stand when a case runs. Each expectation starts from a copy of all four files, so an
    // unwanted write to a file the case should leave alone also fails.
    const std::vector<Row> table = {
        {"Edit Chart Parameters", "ChartScale",
         [&] {
             return inWindow<FrmEditChart>([&] { item("mnuChartEdit"); }, [&](FrmEditChart* w) {
                 clickListRow(w->List1, 0);
                 typeOver(w->txtScale, QStringLiteral("25000"));
                 QTest::mouseClick(w->cmdAcceptChanges, Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             // Change writes the calibration shown into both records, and the scale into the
             // chart's portfolio entry.
             ChartCalibration shown = ChartCalibration::unpack(b.at(cht).left(ChartCalibration::RecordLength));
             shown.chartScale = 25000;
             std::map<QString, QByteArray> e = b;
             // Both halves come from record 1, so the second record's own lower latitude shift
             // must disappear.
             e[cht] = shown.pack() + shown.pack();
             e[xrf] = withPortfolioEntry(b.at(xrf), 1, [](PortfolioChart& p) { p.chartScale = 25000; });
             return e;
         }},
        {"Edit Cross Ref File", "Chart Name",
         [&] {
             return inWindow<FrmEditXrf>([&] { item("mnuXrfEdit"); }, [&](FrmEditXrf* w) {
                 clickListRow(w->List1, 0);
                 typeOver(w->txtChartName, QStringLiteral("Renamed Strait"));
                 QTest::mouseClick(w->cmdModify, Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             e[xrf] = withPortfolioEntry(b.at(xrf), 1, [](PortfolioChart& p) {
                 // The name is stored padded to 64 characters: "Renamed Strait" has 14, so 50
                 // spaces follow.
                 p.chartName = QStringLiteral("Renamed Strait").leftJustified(64, QLatin1Char(' '));
             });
             return e;
         }},
        {"Chart Boundaries", "Top Pixels",
         [&] {
             const bool applied = inWindow<FrmChartInfo>([&] { item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 typeOver(w->txtTopPix, QStringLiteral("1"));
                 QTest::mouseClick(w->cmdOK, Qt::LeftButton);
             });
             // The change is applied with OK in a first visit and saved from the menu in a second.
             // The && skips the second visit if the first window never opened.
             return applied && inWindow<FrmChartInfo>([&] { item("mnuChartBoundaries"); }, [&](FrmChartInfo* w) {
                 w->mnuSave->trigger();
                 QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             // Only record 1 may change here, unlike the Edit Chart case, where both records are
             // rewritten.
             e[cht] = withCalibration(b.at(cht), 1, [](ChartCalibration& c) { c.upperPixels = 1; });
             return e;
         }},
        {"Edit Tidal Diamonds", "Dir HW -6",
         [&] {
             return inWindow<FrmEditDiamond>([&] { item("mnuDiamondsEdit"); }, [&](FrmEditDiamond* w) {
                 w->openAction()->trigger();
                 clickListRow(w->diamondList(), 0);
                 // Boxes count from 0 but the expected field is Dir[1], so box 0 belongs to
                 // element 1.
                 typeOver(w->dirBox(0), typedDir);
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             e[diamonds] = withDiamond(b.at(diamonds), 1, [](DiamondRecord& d) { d.Dir[1] = 123; });
             return e;
         }},
        {"Tidal Diamond Data", "Latitude",
         [&] {
             // Puts the cursor exactly on diamond 1, so that the window opens on that record; the
             // currentRecord check below confirms it.
             pane->state.CursorLat = Diamond[1].Lat;
             pane->state.CursorLon = Diamond[1].Lon;
             return inWindow<FrmDiaInfo>([&] { parts.chartStreams.showDiamondInfo(); }, [&](FrmDiaInfo* w) {
                 EXPECT_EQ(w->currentRecord(), 1);
                 // The selected row decides what the text boxes edit: with row 3, box 0 takes the
                 // latitude, while the next case uses row 1 for the ranges.
                 clickListRow(w->dataList(), 3);
                 typeOver(w->text(0), QStringLiteral("50.47.00N"));
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             e[diamonds] = withDiamond(b.at(diamonds), 1, [](DiamondRecord& d) {
                 // The expected value comes from the program's own entry parser, so it has the
                 // same float rounding as a typed entry. 50 degrees 47 minutes is about 50.7833.
                 d.Lat = CheckLatitudeEntry(QStringLiteral("50.47.00N")).value;
             });
             return e;
         }},
        {"Tidal Diamond Data", "Np Range",
         [&] {
             pane->state.CursorLat = Diamond[1].Lat;
             pane->state.CursorLon = Diamond[1].Lon;
             return inWindow<FrmDiaInfo>([&] { parts.chartStreams.showDiamondInfo(); }, [&](FrmDiaInfo* w) {
                 clickListRow(w->dataList(), 1);
                 typeOver(w->text(1), QStringLiteral("1"));   // the neap range; the spring range stays
                 QTest::mouseClick(w->changeButton(), Qt::LeftButton);
             });
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             // Sprange must keep its stored 3.14159274 although it is edited alongside the changed
             // range.
             e[diamonds] = withDiamond(b.at(diamonds), 1, [](DiamondRecord& d) { d.Nprange = 1; });
             return e;
         }},
        {"Harmonic Constants", "M2g",
         [&] {
             // The tide window's Maintenance > Correct Port Constants (an item it keeps hidden).
             bool opened = false;
             // inWindow handles one window type, but this path passes through two. The handler
             // serves both: the tide window triggers the maintenance item, and the harmonic window
             // is then edited in the other branch.
             withModals([&] { item("mnuTidesCalculate"); }, [&](QWidget* w) {
                 if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                     if (QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile")))
                         maintain->trigger();
                     tides->close();
                 } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
                     // Set only in the harmonic window's branch, so reaching the tide window alone
                     // still counts as a failure to open.
                     opened = true;
                     // The row is looked up by the exact file name. The file is chosen first, then
                     // the port, then the box is typed in.
                     clickListRow(harm->fileList,
                              harm->fileList->row(harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly).value(0)));
                     clickListRow(harm->portlist, 0);
                     typeOver(harm->findChild<QLineEdit*>(QStringLiteral("txtm2g")), QStringLiteral("123"));
                     QTest::mouseClick(harm->chartok, Qt::LeftButton);
                     if (harm->isVisible())
                         static_cast<QDialog*>(harm)->done(QDialog::Rejected);
                 }
             });
             return opened;
         },
         [&](const std::map<QString, QByteArray>& b) {
             std::map<QString, QByteArray> e = b;
             e[ports] = withPort(b.at(ports), 1, [](PortRecord& p) {
                 p.M2g = 123;
                 p.UserDepth = 0; // no box holds it: Accept Changes stores 0
             });
             return e;
         }},
    };

    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back after the loops.
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        // Set before the windows of this round are opened, so that they are built and filled under
        // this locale. Seven rows in two locales give 14 cases.
        QLocale::setDefault(locale);
        for (const Row& row : table) {
            SCOPED_TRACE(std::string(row.window) + ", box " + row.box + ", " + locale.name().toStdString());
            std::map<QString, QByteArray> files;
            for (const QString& path : {cht, xrf, diamonds, ports})
                files[path] = test::readFile(path);
            // Cleared for each case, so a message found after the change belongs to this case.
            messages.clear();
            ASSERT_TRUE(row.change());
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
            for (const auto& [path, bytes] : row.expected(files)) {
                SCOPED_TRACE(path.toStdString());
                const QByteArray after = test::readFile(path);
                qsizetype differs = 0;
                // Finds the first differing byte for the failure text. The length test comes
                // first, so neither array is read past its end. If one file is a prefix of the
                // other, the count stops at the shorter length and the equality check still fails.
                while (differs < std::min(after.size(), bytes.size()) && after[differs] == bytes[differs])
                    ++differs;
                EXPECT_TRUE(after == bytes) << "the file differs from byte " << differs << " of " << bytes.size();
            }
            // Back to the files this case started from, for the next.
            for (const auto& [path, bytes] : files)
                ASSERT_TRUE(test::writeFile(path, bytes));
            // Restoring the files does not change what is already loaded. Without these reloads,
            // Diamond[1] could still hold the typed latitude when the next case places the cursor
            // by it.
            ASSERT_TRUE(ReadChartSettings());
            ReadChartPortfolio();
            LoadDiamonds();
        }
    }
    QLocale::setDefault(before);
}

} // namespace corvane
