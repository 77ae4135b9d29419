// The windows that write tidal diamond records and port records, driven through the program as a
// person does: what each box may hold is what the file's reader accepts, a damaged file keeps
// what it holds when a record is written, a save with nothing to save writes nothing, and a
// window holding typed values asks before any way out closes it.
#include "sample_program_fixture.h"

#include "chart/dialogs/frm_load_chart.h"
#include "platform/folders.h"
#include "platform/load_problems.h"
#include "platform/number_text.h"
#include "platform/record_file.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/windows/frm_dia_info.h"
#include "streams/windows/frm_dia_rate.h"
#include "streams/windows/frm_edit_diamond.h"
#include "streams/windows/frm_merge_tidal_streams.h"
#include "streams/windows/frm_select_l25.h"
#include "streams/windows/streams_dialogs.h"
#include "streams/stream_export.h"
#include "chart_drawing.h"
#include "tides/port_file.h"
#include "tides/windows/frm_harm_edit.h"
#include "tidewindow/windows/frm_corvane_tides.h"
#include "menu_items.h"

#include <QAction>
#include <QToolButton>
#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QFileInfo>
#include <QPainter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <gtest/gtest.h>

namespace corvane {
namespace {

enum class Window { DiamondEditor, DiamondData, HarmonicEditor };

const char* windowName(Window w)
{
    switch (w) {
    case Window::DiamondEditor:
        return "Edit Tidal Diamonds";
    case Window::DiamondData:
        return "Tidal Diamond Data";
    case Window::HarmonicEditor:
        return "Harmonic Constants";
    }
    return "";
}

// Types `text` over what a box holds, as a person does: the text selected, then the keys.
void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

void clickRow(QListWidget* list, int row)
{
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

class StreamRecordsTest : public test::SampleProgramTest {
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        areaPath = AreaDiamondFilePath();
        portsPath = areaPortsFilePath(Config.PortsFileName);
        ASSERT_TRUE(QFile::exists(areaPath));
        ASSERT_TRUE(QFile::exists(portsPath));
        // The diamond editor's File > Open is answered with the area's own diamond file.
        streamsDialogs().openFile = [this](QWidget*, const QString&, const QString&) { return areaPath; };
        // The tools mode of the data window: the Tools menu shows.
        window->setItemVisible(QStringLiteral("mnuTools"), true);
        ASSERT_TRUE(window->ToolsMenuVisible());
        ASSERT_GT(Diamond.size(), 1u);
        shownDiamond = Diamond[1];
    }
    void TearDown() override
    {
        resetStreamsDialogs();
        SampleProgramTest::TearDown();
    }

    // Opens `which` the way the program does, brings it to the record it edits (the editors'
    // first record, the data window's diamond under the cursor), runs `inside` on it and closes
    // it if it is still open. False when the window never opened.
    bool inWindow(Window which, const std::function<void(QDialog*)>& inside)
    {
        bool opened = false;
        auto run = [&](QDialog* d) {
            opened = true;
            inside(d);
            if (d->isVisible()) {
                answer = true;
                d->done(QDialog::Rejected);
            }
        };
        switch (which) {
        case Window::DiamondEditor:
            withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* w) {
                if (auto* editor = qobject_cast<FrmEditDiamond*>(w)) {
                    editor->openAction()->trigger();
                    clickRow(editor->diamondList(), 0);
                    run(editor);
                }
            });
            break;
        case Window::DiamondData:
            // The chart's "Tidal Stream" command with the cursor on the diamond.
            pane->state.CursorLat = shownDiamond.Lat;
            pane->state.CursorLon = shownDiamond.Lon;
            withModals([&] { parts.chartStreams.showDiamondInfo(); }, [&](QWidget* w) {
                if (auto* data = qobject_cast<FrmDiaInfo*>(w))
                    run(data);
            });
            break;
        case Window::HarmonicEditor:
            // The tide window's Maintenance > Correct Port Constants (an item it keeps hidden).
            withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuTidesCalculate")); }, [&](QWidget* w) {
                if (auto* tides = qobject_cast<FrmCorvaneTides*>(w)) {
                    QAction* maintain = tides->findChild<QAction*>(QStringLiteral("mnumaintainfile"));
                    if (maintain)
                        maintain->trigger();
                    tides->close();
                } else if (auto* harm = qobject_cast<FrmHarmEdit*>(w)) {
                    clickRow(harm->fileList, harm->fileList->row(harm->fileList->findItems(Config.PortsFileName, Qt::MatchExactly).value(0)));
                    clickRow(harm->portlist, 0);
                    run(harm);
                }
            });
            break;
        }
        return opened;
    }

    QString fileOf(Window w) const { return w == Window::HarmonicEditor ? portsPath : areaPath; }

    QString areaPath, portsPath;
    DiamondRecord shownDiamond;
};

// ---- One range per stored field ---------------------------------------------------------

// A box of a window and the stored field it writes.
struct FieldRow {
    Window window;
    QString box;                      // how the refusal names the box
    int line;                         // the data window's data line (its edit row), else -1
    int editBox;                      // the data window's edit box 0..2, else -1
    std::function<QLineEdit*(QDialog*)> find;
    const FieldRange* field;          // nullptr: a position, checked as positions are
    QStringList outside;              // typed values just outside the range (or garbled)
    QString low, high;                // typed values at the ends of the range
    double lowValue, highValue;       // what each end stores
    std::function<double(const QByteArray&)> stored; // the field from the record's bytes
};

double diamondField(const QByteArray& record, int offset) { return RecordReader(record).f32(offset); }

std::vector<FieldRow> fieldRows()
{
    namespace o = diamond_offsets;
    using namespace diamond_fields;
    using namespace port_fields;
    auto ed = [](QLineEdit* (FrmEditDiamond::*box)() const) {
        return [box](QDialog* d) { return (static_cast<FrmEditDiamond*>(d)->*box)(); };
    };
    auto edSlot = [](QLineEdit* (FrmEditDiamond::*box)(int) const, int k) {
        return [box, k](QDialog* d) { return (static_cast<FrmEditDiamond*>(d)->*box)(k); };
    };
    auto data = [](int i) { return [i](QDialog* d) { return static_cast<FrmDiaInfo*>(d)->text(i); }; };
    auto harm = [](const char* name) {
        return [name](QDialog* d) { return d->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    };
    auto dia = [](int offset) { return [offset](const QByteArray& r) { return diamondField(r, offset); }; };
    auto port = [](int offset) { return [offset](const QByteArray& r) { return double(RecordReader(r).f32(offset)); }; };
    const QStringList count{QStringLiteral("10000000"), QStringLiteral("-1"), QStringLiteral("12a")};
    const QStringList direction{QStringLiteral("400"), QStringLiteral("360.5"), QStringLiteral("-1")};
    const QStringList rate{QStringLiteral("21"), QStringLiteral("-1")};
    const QStringList range{QStringLiteral("20.1"), QStringLiteral("-0.1")};
    const QStringList phase{QStringLiteral("400"), QStringLiteral("360.1"), QStringLiteral("-0.1")};
    const QStringList amplitude{QStringLiteral("20.1"), QStringLiteral("-0.1"), QStringLiteral("1.2.3")};
    constexpr int kOffLat = 40, kOffLon = 44, kOffZ0 = 49; // port record offsets
    const Window E = Window::DiamondEditor, D = Window::DiamondData, H = Window::HarmonicEditor;
    // A diamond's reference port is a record of the reference ports file: its range is the
    // ports the file holds (the sample's ten).
    static FieldRange refPorts = kRefPortNo;
    refPorts = refPortReferenceRange(refPortRecordCount(refPortsFilePath()));
    EXPECT_EQ(refPorts.hi, 10);
    return {
        // The diamond editor, record 1 of the area's diamond file. Its rate boxes take three
        // typed characters; a range of 0 is its own "not set" refusal, so its low end is 0.01.
        {E, "Chart", -1, -1, ed(&FrmEditDiamond::chartBox), &kChartNo, count, "0", "9999999", 0, 9999999, dia(o::ChartNo)},
        {E, "Diamond id", -1, -1, ed(&FrmEditDiamond::idBox), &kDiamondNo, count, "0", "9999999", 0, 9999999, dia(o::DiamondNo)},
        {E, "Dir HW -6", -1, -1, edSlot(&FrmEditDiamond::dirBox, 0), &kDirection, direction, "0", "360", 0, 360, dia(o::Dir + 4)},
        {E, "Dir HW +6", -1, -1, edSlot(&FrmEditDiamond::dirBox, 12), &kDirection, direction, "0", "360", 0, 360, dia(o::Dir + 52)},
        {E, "Sp Rate HW", -1, -1, edSlot(&FrmEditDiamond::spRateBox, 6), &kSpringRate, rate, "0", "20", 0, 20, dia(o::SpRate + 28)},
        {E, "Np Rate HW +6", -1, -1, edSlot(&FrmEditDiamond::npRateBox, 12), &kNeapRate, rate, "0", "20", 0, 20, dia(o::NpRate + 52)},
        {E, "Ref Port No", -1, -1, ed(&FrmEditDiamond::refPortBox), &refPorts,
         {QStringLiteral("11"), QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("-1")}, "1", "10", 1,
         10, dia(o::RefPortNo)},
        {E, "Spring Range", -1, -1, ed(&FrmEditDiamond::springRangeBox), &kSpringRange, range, "0.01", "20", 0.01f, 20, dia(o::Sprange)},
        {E, "Neap Range", -1, -1, ed(&FrmEditDiamond::neapRangeBox), &kNeapRange, range, "0.01", "20", 0.01f, 20, dia(o::Nprange)},
        {E, "Latitude", -1, -1, ed(&FrmEditDiamond::latBox), nullptr, {QStringLiteral("90.01.00N"), QStringLiteral("50.60.00N")},
         "90.00.00S", "90.00.00N", -90, 90, dia(o::Lat)},
        {E, "Longitude", -1, -1, ed(&FrmEditDiamond::lonBox), nullptr, {QStringLiteral("180.01.00E")}, "180.00.00W",
         "180.00.00E", -180, 180, dia(o::Lon)},
        // The diamond data window's edit row, the record of the diamond under the cursor. Its
        // boxes take no minus sign, so only the upper side is typed outside.
        {D, "Ref Port", 0, 0, data(0), &refPorts, {QStringLiteral("11"), QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("1.5")},
         "1", "10", 1, 10, dia(o::RefPortNo)},
        {D, "Sp Range", 1, 0, data(0), &kSpringRange, {QStringLiteral("20.1")}, "0", "20", 0, 20, dia(o::Sprange)},
        {D, "Np Range", 1, 1, data(1), &kNeapRange, {QStringLiteral("20.1"), QStringLiteral("2E1")}, "0", "20", 0, 20, dia(o::Nprange)},
        {D, "Chart No.", 2, 0, data(0), &kChartNo, {QStringLiteral("10000000")}, "0", "9999999", 0, 9999999, dia(o::ChartNo)},
        {D, "Dia No.", 2, 1, data(1), &kDiamondNo, {QStringLiteral("10000000")}, "0", "9999999", 0, 9999999, dia(o::DiamondNo)},
        {D, "Latitude", 3, 0, data(0), nullptr, {QStringLiteral("90.01.00N")}, "90.00.00S", "90.00.00N", -90, 90, dia(o::Lat)},
        {D, "Longitude", 3, 1, data(1), nullptr, {QStringLiteral("180.01.00E")}, "180.00.00W", "180.00.00E", -180, 180, dia(o::Lon)},
        {D, "HW -6 Dir", 6, 0, data(0), &kDirection, {QStringLiteral("400"), QStringLiteral("360.1")}, "0", "360", 0, 360, dia(o::Dir + 4)},
        {D, "HW  Dir", 12, 0, data(0), &kDirection, {QStringLiteral("400"), QStringLiteral("180N")}, "0", "360", 0, 360, dia(o::Dir + 28)},
        {D, "Sp Rate at HW +6", 18, 1, data(1), &kSpringRate, {QStringLiteral("20.1")}, "0", "20", 0, 20, dia(o::SpRate + 52)},
        {D, "Np Rate at HW -1", 11, 2, data(2), &kNeapRate, {QStringLiteral("20.1")}, "0", "20", 0, 20, dia(o::NpRate + 24)},
        // The harmonic constants editor, port 1 of the area's ports file.
        {H, "Timezone", -1, -1, harm("txtTimeZone"), &kZoneHours, {QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("5.5")},
         "-11", "11", -11, 11, [](const QByteArray& r) { return double(zoneHoursFromLetter(r.at(48))); }},
        {H, "Z0", -1, -1, harm("txtz0"), &kZ0, {QStringLiteral("30.1"), QStringLiteral("-30.1")}, "-30", "30", -30, 30, port(kOffZ0)},
        {H, "M2g", -1, -1, harm("txtm2g"), &kM2Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 4)},
        {H, "M2hm", -1, -1, harm("txtm2hm"), &kM2Amplitude, amplitude, "0", "20", 0, 20, port(kOffZ0 + 8)},
        {H, "S2g", -1, -1, harm("txts2g"), &kS2Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 12)},
        {H, "S2hm", -1, -1, harm("txts2hm"), &kS2Amplitude, amplitude, "0", "20", 0, 20, port(kOffZ0 + 16)},
        {H, "K1g", -1, -1, harm("txtk1g"), &kK1Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 20)},
        {H, "K1hm", -1, -1, harm("txtk1hm"), &kK1Amplitude, amplitude, "0", "20", 0, 20, port(kOffZ0 + 24)},
        {H, "O1g", -1, -1, harm("txto1g"), &kO1Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 28)},
        {H, "O1hm", -1, -1, harm("txto1hm"), &kO1Amplitude, amplitude, "0", "20", 0, 20, port(kOffZ0 + 32)},
        {H, "f4", -1, -1, harm("txtsf4"), &kF4Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 36)},
        {H, "F4", -1, -1, harm("txtlf4"), &kF4Factor, {QStringLiteral("1000.1"), QStringLiteral("-1000.1")}, "-1000", "1000", -1000, 1000,
         port(kOffZ0 + 40)},
        {H, "f6", -1, -1, harm("txtsf6"), &kF6Phase, phase, "0", "360", 0, 360, port(kOffZ0 + 44)},
        {H, "F6", -1, -1, harm("txtlf6"), &kF6Factor, {QStringLiteral("1000.1"), QStringLiteral("-1000.1")}, "-1000", "1000", -1000, 1000,
         port(kOffZ0 + 48)},
        {H, "Delta Z0 Jan.", -1, -1, harm("txtjandz0"), &kMonthlyLevel, {QStringLiteral("10.1"), QStringLiteral("-10.1")}, "-10", "10",
         -10, 10, port(101)},
        {H, "Delta Z0 Dec.", -1, -1, harm("txtdecdz0"), &kMonthlyLevel, {QStringLiteral("10.1")}, "-10", "10", -10, 10, port(101 + 44)},
        {H, "MHm2 Feb.", -1, -1, harm("txtfebm2"), &kMonthlyM2Amplitude, amplitude, "0", "20", 0, 20, port(149 + 4)},
        {H, "Latitude", -1, -1, harm("txtportlat"), nullptr, {QStringLiteral("90.01.00N"), QStringLiteral("52.60.00N")}, "90.00.00S",
         "90.00.00N", -90, 90, port(kOffLat)},
        {H, "Longitude", -1, -1, harm("txtportlong"), nullptr, {QStringLiteral("180.01.00W")}, "180.00.00W", "180.00.00E", -180, 180,
         port(kOffLon)},
    };
}

TEST_F(StreamRecordsTest, EveryStoredFieldAWindowWritesIsCheckedByItsOneRangeAndReadsBack)
{
    for (const FieldRow& row : fieldRows()) {
        SCOPED_TRACE(std::string(windowName(row.window)) + ", box " + row.box.toStdString());
        const QString path = fileOf(row.window);
        const QByteArray before = test::readFile(path);
        ASSERT_FALSE(before.isEmpty());
        const int length = row.window == Window::HarmonicEditor ? kPortRecordLength : kDiamondRecordLength;

        // Types `typed` into the row's box and presses the window's write button; gives the
        // record number the window writes.
        auto enter = [&](const QString& typed) {
            int record = 0;
            messages.clear();
            const bool opened = inWindow(row.window, [&](QDialog* d) {
                if (row.window == Window::DiamondData) {
                    auto* w = static_cast<FrmDiaInfo*>(d);
                    record = w->currentRecord();
                    clickRow(w->dataList(), row.line);
                    ASSERT_FALSE(w->editLabel(row.editBox)->text().isEmpty());
                } else {
                    record = 1;
                }
                QLineEdit* box = row.find(d);
                ASSERT_NE(box, nullptr);
                typeInto(box, typed);
                ASSERT_EQ(box->text(), typed) << "the box's keys do not take the text";
                QPushButton* write = row.window == Window::DiamondEditor ? static_cast<FrmEditDiamond*>(d)->changeButton()
                                   : row.window == Window::DiamondData  ? static_cast<FrmDiaInfo*>(d)->changeButton()
                                                                        : static_cast<FrmHarmEdit*>(d)->chartok;
                QTest::mouseClick(write, Qt::LeftButton);
            });
            EXPECT_TRUE(opened);
            return record;
        };

        for (const QString& typed : row.outside) {
            SCOPED_TRACE("typed " + typed.toStdString());
            enter(typed);
            EXPECT_TRUE(test::readFile(path) == before) << "the file was written";
            const QString named = row.box + QStringLiteral(" \"") + typed + QStringLiteral("\": ");
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.last().contains(named)) << messages.last().toStdString();
            if (row.field) {
                EXPECT_TRUE(messages.last().contains(row.field->wanted())) << messages.last().toStdString();
            }
        }
        for (const auto& [typed, value] : {std::pair{row.low, row.lowValue}, std::pair{row.high, row.highValue}}) {
            SCOPED_TRACE("typed " + typed.toStdString());
            const int record = enter(typed);
            ASSERT_GE(record, 1);
            for (const QString& m : messages)
                EXPECT_FALSE(m.contains(row.box + QStringLiteral(" \""))) << m.toStdString();
            const QByteArray after = test::readFile(path);
            ASSERT_EQ(after.size(), before.size());
            const qsizetype at = qsizetype(record - 1) * length;
            // Only the record written changed; its field holds the typed value, and the file's
            // reader takes the record.
            EXPECT_TRUE(after.left(at) == before.left(at)) << "a record before it changed";
            EXPECT_TRUE(after.mid(at + length) == before.mid(at + length)) << "a record after it changed";
            const QByteArray written = after.mid(at, length);
            EXPECT_FLOAT_EQ(float(row.stored(written)), float(value));
            if (row.window == Window::HarmonicEditor) {
                EXPECT_FALSE(parsePortFile(after, path).problems.recordIsBad(record))
                    << parsePortFile(after, path).problems.text().toStdString();
            } else {
                EXPECT_FALSE(parseDiamondTable(after, path).problems.recordIsBad(record))
                    << parseDiamondTable(after, path).problems.text().toStdString();
            }
            ASSERT_TRUE(test::writeFile(path, before));
            LoadDiamonds();
        }
    }
}

// ---- Rewriting a damaged diamond file -----------------------------------------------------

// A diamond file cut short ends in part of a record. Every command that writes one record keeps
// every other byte as read: the incomplete end stays at the end as it was, never made into a
// diamond (zero-padded) nor dropped.
TEST_F(StreamRecordsTest, WritingOneDiamondKeepsTheDamagedEndOfTheFileAsItWas)
{
    const QByteArray sound = test::readFile(areaPath);
    ASSERT_EQ(sound.size() % kDiamondRecordLength, 0);
    const qsizetype records = sound.size() / kDiamondRecordLength;
    auto record = [&](qsizetype n) { return sound.mid((n - 1) * kDiamondRecordLength, kDiamondRecordLength); };
    struct Case {
        const char* what;
        Window window;
        std::function<void(QDialog*)> act;
        std::function<QByteArray()> expectedRecords; // the whole records after the command
    };
    const int shownRecord = shownDiamond.RecordNo;
    ASSERT_GE(shownRecord, 1);
    auto without = [&](qsizetype n) { return sound.left((n - 1) * kDiamondRecordLength) + sound.mid(n * kDiamondRecordLength); };
    const std::vector<Case> cases = {
        {"data window, Delete Entry", Window::DiamondData,
         [](QDialog* d) { QTest::mouseClick(static_cast<FrmDiaInfo*>(d)->deleteButton(), Qt::LeftButton); },
         [&] { return without(shownRecord); }},
        {"data window, Change This Data", Window::DiamondData,
         [](QDialog* d) {
             auto* w = static_cast<FrmDiaInfo*>(d);
             clickRow(w->dataList(), 12);
             typeInto(w->text(0), QStringLiteral("181"));
             QTest::mouseClick(w->changeButton(), Qt::LeftButton);
         },
         [&] {
             QByteArray changed = sound;
             RecordWriter r(record(shownRecord));
             r.f32(diamond_offsets::Dir + 28, 181.0f);
             changed.replace((shownRecord - 1) * kDiamondRecordLength, kDiamondRecordLength, r.bytes());
             return changed;
         }},
        {"data window, File > Add Entry", Window::DiamondData,
         [](QDialog* d) { static_cast<FrmDiaInfo*>(d)->addEntryAction()->trigger(); },
         [&] {
             DiamondRecord placeholder;
             placeholder.ChartNo = 999;
             placeholder.DiamondNo = 190;
             placeholder.RefPortNo = 9;
             placeholder.Sprange = 3.9f;
             placeholder.Nprange = 1.9f;
             placeholder.Lat = 50.5f;
             return sound + packDiamondRecord(placeholder);
         }},
        {"diamond editor, Delete Entry", Window::DiamondEditor,
         [](QDialog* d) { QTest::mouseClick(static_cast<FrmEditDiamond*>(d)->deleteButton(), Qt::LeftButton); },
         [&] { return without(1); }},
        {"diamond editor, Change Selected", Window::DiamondEditor,
         [](QDialog* d) {
             auto* w = static_cast<FrmEditDiamond*>(d);
             typeInto(w->dirBox(3), QStringLiteral("90"));
             QTest::mouseClick(w->changeButton(), Qt::LeftButton);
         },
         [&] {
             QByteArray changed = sound;
             DiamondRecord d = unpackDiamondRecord(record(1));
             d.Dir[4] = 90.0f;
             // The editor writes the position as its boxes show it.
             d.Lat = CheckLatitudeEntry(FormatLatitude(d.Lat)).value;
             d.Lon = CheckLongitudeEntry(FormatLongitude(d.Lon)).value;
             changed.replace(0, kDiamondRecordLength, packDiamondRecord(d));
             return changed;
         }},
        {"diamond editor, Add an Entry", Window::DiamondEditor,
         [](QDialog* d) { QTest::mouseClick(static_cast<FrmEditDiamond*>(d)->addButton(), Qt::LeftButton); },
         [&] {
             DiamondRecord d = unpackDiamondRecord(record(1));
             d.Lat = CheckLatitudeEntry(FormatLatitude(d.Lat)).value;
             d.Lon = CheckLongitudeEntry(FormatLongitude(d.Lon)).value;
             return sound + packDiamondRecord(d);
         }},
    };
    // A tail long enough to be counted as a record by rounding, and a short one.
    for (const int tailLength : {150, 40}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", a tail of " + std::to_string(tailLength) + " bytes");
            const QByteArray tail = record(2).left(tailLength);
            ASSERT_TRUE(test::writeFile(areaPath, sound + tail));
            LoadDiamonds();
            messages.clear();
            ASSERT_TRUE(inWindow(c.window, c.act));
            const QByteArray after = test::readFile(areaPath);
            const QByteArray expected = c.expectedRecords();
            EXPECT_EQ(after.size(), expected.size() + tailLength);
            EXPECT_TRUE(after.left(expected.size()) == expected) << "the sound records are not kept as read";
            EXPECT_TRUE(after.right(tailLength) == tail) << "the damaged end is not kept as it was";
            // Loaded again, the damaged end is still reported and is no diamond.
            const DiamondTableLoad load = parseDiamondTable(after, areaPath);
            EXPECT_FALSE(load.problems.fileFault.isEmpty());
            for (size_t i = 1; i < load.diamonds.size(); ++i)
                EXPECT_LE(load.diamonds[i].RecordNo, expected.size() / kDiamondRecordLength);
        }
    }
    EXPECT_GT(records, 2);
    ASSERT_TRUE(test::writeFile(areaPath, sound));
}

// ---- Save Tidal Diamonds with nothing to save -------------------------------------------

// "Reference Port Tides" > "Calculate" in the data window when the reference port cannot be
// predicted (its ports file gone): the month says so under its heading and shows no day.
TEST_F(StreamRecordsTest, MonthTidesOfAPortWithNoPredictionSaySoAndShowNoDay)
{
    const QString refPorts = areaPortsFilePath(QStringLiteral("Refports.hc"));
    ASSERT_TRUE(QFile::exists(refPorts));
    ASSERT_TRUE(QFile::rename(refPorts, refPorts + QStringLiteral(".away")));
    QStringList month;
    ASSERT_TRUE(inWindow(Window::DiamondData, [&](QDialog* d) {
        auto* w = static_cast<FrmDiaInfo*>(d);
        QTest::mouseClick(w->monthsTidesButton(), Qt::LeftButton);
        month = w->tidesLines();
    }));
    ASSERT_EQ(month.size(), 3) << month.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(month[0], QStringLiteral("Monthly Tidal Height Times"));
    EXPECT_EQ(month[2], QStringLiteral("Tides not available: File not found: ") + refPorts);
}

// A reference port typed while the reference ports file cannot be read (gone, or holding no
// port): the diamond editor's Change Selected and the data window's Change This Data refuse it
// naming the file and why, never with a range of ports "from 1 to 0", and write nothing.
TEST_F(StreamRecordsTest, AReferencePortTypedWithoutAReadablePortsFileNamesTheFile)
{
    const QString ports = refPortsFilePath();
    const QByteArray sound = test::readFile(ports);
    ASSERT_FALSE(sound.isEmpty());
    const auto restore = qScopeGuard([&] { test::writeFile(ports, sound); });
    struct Case {
        const char* name;
        std::function<bool()> spoil;
        QString why;
    };
    const Case cases[] = {
        {"renamed", [&] { return QFile::rename(ports, ports + QStringLiteral(".away")); }, QStringLiteral(" cannot be read: it is missing")},
        {"empty", [&] { return test::writeFile(ports, QByteArray()); }, QStringLiteral(" holds no port")},
    };
    for (const Case& c : cases) {
        for (const Window which : {Window::DiamondEditor, Window::DiamondData}) {
            SCOPED_TRACE(std::string(c.name) + ", " + windowName(which));
            QFile::remove(ports + QStringLiteral(".away"));
            ASSERT_TRUE(test::writeFile(ports, sound));
            ASSERT_TRUE(c.spoil());
            const QByteArray before = test::readFile(areaPath);
            messages.clear();
            EXPECT_TRUE(inWindow(which, [&](QDialog* d) {
                QLineEdit* box = nullptr;
                QPushButton* write = nullptr;
                if (which == Window::DiamondEditor) {
                    box = static_cast<FrmEditDiamond*>(d)->refPortBox();
                    write = static_cast<FrmEditDiamond*>(d)->changeButton();
                } else {
                    auto* w = static_cast<FrmDiaInfo*>(d);
                    clickRow(w->dataList(), 0);
                    box = w->text(0);
                    write = w->changeButton();
                }
                typeInto(box, QStringLiteral("7"));
                messages.clear();
                QTest::mouseClick(write, Qt::LeftButton);
            }));
            EXPECT_TRUE(test::readFile(areaPath) == before) << "the diamond file was written";
            // The refusal, then what the window's closing says of the tides.
            ASSERT_FALSE(messages.isEmpty());
            const QString box = which == Window::DiamondEditor ? QStringLiteral("Ref Port No") : QStringLiteral("Ref Port");
            EXPECT_TRUE(messages[0].contains(box + QStringLiteral(" \"7\": the reference ports file ")
                                             + QDir::toNativeSeparators(ports) + c.why))
                << messages[0].toStdString();
            for (const QString& m : messages)
                EXPECT_FALSE(m.contains(QStringLiteral("from 1 to 0"))) << m.toStdString();
        }
    }
}

TEST_F(StreamRecordsTest, SaveTidalDiamondsWithNoDiamondsLoadedWritesNothing)
{
    const QString saved = joinPath(joinPath(appFolder(), QStringLiteral("TS")), Config.TidalAreaName.trimmed() + QStringLiteral("001.l25"));
    // An earlier save of the loaded diamonds.
    test::chooseMenuItem(*window, QStringLiteral("mnuSaveTidalDiamonds"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" Data records written to file ") + Config.TidalAreaName + QStringLiteral("001.l25")));
    const QByteArray earlier = test::readFile(saved);
    ASSERT_GT(earlier.size(), kDiamondRecordLength);

    // The area's diamond file gone: the area is loaded again without diamonds.
    ASSERT_TRUE(QFile::rename(areaPath, areaPath + QStringLiteral(".away")));
    LoadDiamonds();
    ASSERT_EQ(Diamond.size(), 1u);
    messages.clear();
    test::chooseMenuItem(*window, QStringLiteral("mnuSaveTidalDiamonds"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("No tidal diamonds"))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("Data records written"))) << messages[0].toStdString();
    EXPECT_TRUE(test::readFile(saved) == earlier) << "the earlier save was replaced";
    ASSERT_TRUE(QFile::rename(areaPath + QStringLiteral(".away"), areaPath));
}

// ---- Closing a window that holds typed values ---------------------------------------------

TEST_F(StreamRecordsTest, EveryWayOutOfAWindowHoldingTypedValuesAsksFirst)
{
    enum class Way { Exit, FileExit, Escape, CloseBox };
    struct Case {
        Window window;
        Way way;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Window::DiamondEditor, Way::Escape, "Esc"},
        {Window::DiamondEditor, Way::CloseBox, "close box"},
        {Window::DiamondData, Way::Exit, "OK"},
        {Window::DiamondData, Way::Escape, "Esc"},
        {Window::DiamondData, Way::CloseBox, "close box"},
        {Window::HarmonicEditor, Way::Exit, "Exit"},
        {Window::HarmonicEditor, Way::FileExit, "File > Exit"},
        {Window::HarmonicEditor, Way::Escape, "Esc"},
        {Window::HarmonicEditor, Way::CloseBox, "close box"},
    };
    auto typedBox = [](Window w, QDialog* d) -> QLineEdit* {
        switch (w) {
        case Window::DiamondEditor:
            return static_cast<FrmEditDiamond*>(d)->dirBox(2);
        case Window::DiamondData: {
            auto* data = static_cast<FrmDiaInfo*>(d);
            clickRow(data->dataList(), 12);
            return data->text(0);
        }
        case Window::HarmonicEditor:
            return d->findChild<QLineEdit*>(QStringLiteral("txtz0"));
        }
        return nullptr;
    };
    auto leave = [](Window w, Way way, QDialog* d) {
        switch (way) {
        case Way::Exit:
            QTest::mouseClick(w == Window::DiamondData ? static_cast<FrmDiaInfo*>(d)->okButton()
                                                       : static_cast<FrmHarmEdit*>(d)->Command2,
                              Qt::LeftButton);
            break;
        case Way::FileExit:
            static_cast<FrmHarmEdit*>(d)->mnuharmFileExit->trigger();
            break;
        case Way::Escape:
            // To the window: its number boxes drop Esc with a beep, as every key they do not take.
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            d->close();
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(windowName(c.window)) + ", " + c.what);
        const QString path = fileOf(c.window);
        const QByteArray before = test::readFile(path);
        bool stayed = false, closed = false, quietlyClosed = false;
        ASSERT_TRUE(inWindow(c.window, [&](QDialog* d) {
            QLineEdit* box = typedBox(c.window, d);
            ASSERT_NE(box, nullptr);
            // Nothing typed yet: the window goes without a question.
            questions.clear();
            typeInto(box, QStringLiteral("123"));
            // "No": the window stays with what was typed.
            answer = false;
            leave(c.window, c.way, d);
            stayed = d->isVisible() && box->text() == QStringLiteral("123") && questions.size() == 1;
            // "Yes": it closes and drops what was typed; the question is asked once.
            answer = true;
            leave(c.window, c.way, d);
            closed = !d->isVisible() && questions.size() == 2;
        }));
        EXPECT_TRUE(stayed) << questions.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(closed) << questions.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(test::readFile(path) == before) << "the file was written";
        // With nothing typed the same way out asks nothing.
        questions.clear();
        ASSERT_TRUE(inWindow(c.window, [&](QDialog* d) {
            QLineEdit* box = typedBox(c.window, d);
            ASSERT_NE(box, nullptr);
            leave(c.window, c.way, d);
            quietlyClosed = !d->isVisible();
        }));
        EXPECT_TRUE(quietlyClosed);
        EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('|')).toStdString();
    }
}

// ---- Nothing shown that is not current -----------------------------------------------------

// The texts drawn on the chart as it is drawn now (the stream labels among them).
QStringList chartTexts(ChartPane* pane) { return test::chartTexts(pane->oGdViewer()); }

// Tools > Streams to CSV that cannot write its first line (no TidalComponents folder): the
// export steps the working time to 00:00 as it starts, and its failure puts it back. The caption,
// the stream arrows on the chart and the ports' tides are those of the time the user set.
TEST_F(StreamRecordsTest, AFailedStreamExportLeavesTheWorkingTimeTheUserSet)
{
    ASSERT_FALSE(QFileInfo::exists(TidalComponentsFolder()));
    chooseWorkingTime(166, 2026, 10.0f); // 15 June 2026, 10:00
    window->UpdateCaption();
    window->RedrawViewer();
    pane->LocatePoint(shownDiamond.Lat, shownDiamond.Lon);
    const QString caption = window->windowTitle();
    const QStringList drawn = chartTexts(pane);
    ASSERT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const QString& t) { return t.contains(QLatin1Char('@')); }))
        << "no stream label on the chart: " << drawn.join(QLatin1Char('|')).toStdString();

    test::chooseMenuItem(*window, QStringLiteral("mnuStreamstoCSV"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error saving stream to text "))) << messages[0].toStdString();
    EXPECT_EQ(ProgramDayOfYear, 166);
    EXPECT_EQ(ProgramYear, 2026);
    EXPECT_EQ(ProgramHours, 10.0f);
    EXPECT_EQ(window->windowTitle().toStdString(), caption.toStdString());
    EXPECT_EQ(chartTexts(pane).join(QLatin1Char('|')).toStdString(), drawn.join(QLatin1Char('|')).toStdString());
    expectTidesAtWorkingTime("a failed stream export");
}

// F8 on a diamond file whose first record is empty (as Save Tidal Diamonds writes every file it
// saves), then F11: the empty record is said to be empty, no mark stands for it and the chart is
// not taken to 0,0. The next F11 shows the file's first diamond, marked.
TEST_F(StreamRecordsTest, AnEmptyRecordOfASecondDiamondFileIsNotShownAsAPlace)
{
    test::chooseMenuItem(*window, QStringLiteral("mnuSaveTidalDiamonds"));
    const QString saved = joinPath(joinPath(appFolder(), QStringLiteral("TS")),
                                   Config.TidalAreaName.trimmed() + QStringLiteral("001.l25"));
    const std::vector<DiamondRecord> records = readDiamondRecords(saved);
    ASSERT_GE(records.size(), 2u);
    ASSERT_TRUE(records[0].sameData(DiamondRecord{}));
    streamsDialogs().openFile = [&](QWidget*, const QString&, const QString&) { return saved; };
    withModals([&] { QTest::keyClick(window->chartWidget(), Qt::Key_F8); }, [](QWidget* w) {
        if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
            QTest::mouseClick(choice->loadButton(), Qt::LeftButton);
            QTest::mouseClick(choice->exitButton(), Qt::LeftButton);
        }
    });
    ASSERT_FALSE(pane->state.SecondDiamondFileName.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    pane->LocatePoint(shownDiamond.Lat, shownDiamond.Lon);
    const QPoint diamondOnScreen = viewerPoint(shownDiamond.Lat, shownDiamond.Lon);
    const int markBefore = pane->state.MarkedPointState;
    ASSERT_NE(markBefore, -1);

    QTest::keyClick(window->chartWidget(), Qt::Key_F11);
    EXPECT_EQ(pane->state.SecondDiamondIndex, 1);
    const QString panel = window->statusPanel(1)->text();
    EXPECT_EQ(panel.toStdString(), "No in File 1 : empty record, no position");
    EXPECT_FALSE(panel.contains(QStringLiteral("00.00.000N"))) << panel.toStdString();
    EXPECT_EQ(pane->state.MarkedPointState, markBefore) << "a mark shown for the empty record";
    EXPECT_EQ(viewerPoint(shownDiamond.Lat, shownDiamond.Lon), diamondOnScreen) << "the chart was moved";

    QTest::keyClick(window->chartWidget(), Qt::Key_F11);
    EXPECT_EQ(window->statusPanel(1)->text().toStdString(),
              (QStringLiteral("No in File 2 : ") + FormatLatitudePrecise(records[1].Lat) + QStringLiteral(", ")
               + FormatLongitudePrecise(records[1].Lon)).toStdString());
    EXPECT_EQ(pane->state.MarkedPointState, -1);
    EXPECT_EQ(pane->state.MarkedPointLat, records[1].Lat);
    EXPECT_TRUE(messages.filter(QStringLiteral("End of File")).isEmpty());
}

// ---- One reader of diamond files for every path ------------------------------------------

// A diamond file of three records and 98 bytes of a fourth, record 2's latitude not a number,
// read by every path that reads a diamond file: the area's own load (Change Chart, cancelled,
// loads the area again), the second file (F8, Load TidalStream, Exit, then F11 four times), the
// diamond editor (File > Open) and the merge (as either file). Each says what the one reader
// refused, in its words, and none shows record 2 as a place, marks it, lists it or carries it
// into its output; the incomplete end is no record anywhere. F12 before any F11 says there is
// no record to add.
TEST_F(StreamRecordsTest, EveryPathThatReadsADiamondFileRefusesWhatItsReaderRefuses)
{
    const QByteArray sound = test::readFile(areaPath);
    ASSERT_GE(sound.size(), 4 * kDiamondRecordLength);
    auto rec = [&](int n) { return sound.mid((n - 1) * kDiamondRecordLength, kDiamondRecordLength); };
    const DiamondRecord first = unpackDiamondRecord(rec(1), 1), third = unpackDiamondRecord(rec(3), 3);
    ASSERT_TRUE(inLoadedLatitudeBand(first.Lat) && inLoadedLatitudeBand(third.Lat));
    DiamondRecord second = unpackDiamondRecord(rec(2), 2);
    second.Lat = std::numeric_limits<float>::quiet_NaN();
    const QByteArray badRecord = packDiamondRecord(second);
    const QByteArray damaged = rec(1) + badRecord + rec(3) + rec(4).left(98);
    const QString ts = joinPath(appFolder(), QStringLiteral("TS"));
    const QString damagedPath = joinPath(ts, QStringLiteral("Damaged.l25"));
    // A diamond far from the others, for the merges' other file.
    DiamondRecord far = first;
    far.Lat = 56.0f;
    far.Lon = -5.0f;
    ASSERT_TRUE(writeDiamondFile(joinPath(ts, QStringLiteral("Far.l25")), {far}));
    const QString placeOf1 = FormatLatitudePrecise(first.Lat) + QStringLiteral(", ") + FormatLongitudePrecise(first.Lon);
    const QString placeOf3 = FormatLatitudePrecise(third.Lat) + QStringLiteral(", ") + FormatLongitudePrecise(third.Lon);
    const QString editorLine1 = numtext::singleLocaleText(first.ChartNo) + QLatin1Char('-') + numtext::singleLocaleText(first.DiamondNo) + QStringLiteral(": \t")
                              + FormatLatitude(first.Lat) + QLatin1Char(',') + FormatLongitude(first.Lon);
    const QString editorLine3 = numtext::singleLocaleText(third.ChartNo) + QLatin1Char('-') + numtext::singleLocaleText(third.DiamondNo) + QStringLiteral(": \t")
                              + FormatLatitude(third.Lat) + QLatin1Char(',') + FormatLongitude(third.Lon);

    // The whole records of a merge's output, each as its bytes.
    auto outputRecords = [&] {
        const QByteArray out = test::readFile(joinPath(ts, QStringLiteral("MergedTidalDiamonds.l25")));
        EXPECT_EQ(out.size() % kDiamondRecordLength, 0) << "the incomplete end was carried into the output";
        QList<QByteArray> records;
        for (qsizetype at = 0; at + kDiamondRecordLength <= out.size(); at += kDiamondRecordLength)
            records << out.mid(at, kDiamondRecordLength);
        return records;
    };
    auto merge = [&](const QString& mainFile, const QString& mergeFile) {
        withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuMergeDiamondFiles")); }, [&](QWidget* w) {
            if (auto* m = qobject_cast<FrmMergeTidalStreams*>(w)) {
                clickItem(m->mainList(), mainFile);
                clickItem(m->mergeList(), mergeFile);
                QTest::mouseClick(m->mergeButton(), Qt::LeftButton);
                shut(m);
            }
        });
    };

    // A file of record 1, record 2 refused and record 3 of zeros (the empty record a save
    // starts with, here after a refused one), then the same incomplete end.
    const QByteArray emptyAfterRefused = rec(1) + badRecord + QByteArray(kDiamondRecordLength, '\0') + rec(4).left(98);
    // A file holding no diamond at all but the refused one: record 1 of zeros, record 2 refused.
    const QByteArray noDiamond = QByteArray(kDiamondRecordLength, '\0') + badRecord + rec(4).left(98);
    ASSERT_TRUE(test::writeFile(joinPath(ts, QStringLiteral("Empty.l25")), QByteArray()));
    const QString mergedPath = joinPath(ts, QStringLiteral("MergedTidalDiamonds.l25"));

    struct Path {
        const char* what;
        QString file; // where the damaged bytes are put
        std::function<void()> read;
        QByteArray bytes = {}; // the damaged file's bytes, when not `damaged`
    };
    const std::vector<Path> paths = {
        {"the area's own load", areaPath,
         [&] {
             withModals([&] { window->clickButton(FrmChart::ToolbarId::Main,
                                                  window->button(FrmChart::ToolbarId::Main, QStringLiteral("OPENCHART"))->index); },
                        [](QWidget* w) {
                            if (qobject_cast<FrmLoadChart*>(w))
                                QTest::keyClick(w, Qt::Key_Escape);
                        });
             std::vector<int32_t> loaded;
             for (size_t i = 1; i < Diamond.size(); ++i)
                 loaded.push_back(Diamond[i].RecordNo);
             EXPECT_EQ(loaded, (std::vector<int32_t>{1, 3}));
         }},
        {"F8, then F11 four times", damagedPath,
         [&] {
             streamsDialogs().openFile = [&](QWidget*, const QString&, const QString&) { return damagedPath; };
             withModals([&] { QTest::keyClick(window->chartWidget(), Qt::Key_F8); }, [](QWidget* w) {
                 if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
                     QTest::mouseClick(choice->loadButton(), Qt::LeftButton);
                     QTest::mouseClick(choice->exitButton(), Qt::LeftButton);
                 }
             });
             ASSERT_EQ(pane->state.SecondDiamondFileName, QStringLiteral("Damaged.l25"));
             // F12 before any F11: nothing is added, and the key says why.
             const size_t before = Diamond.size();
             const qsizetype said = messages.size();
             QTest::keyClick(window->chartWidget(), Qt::Key_F12);
             EXPECT_EQ(Diamond.size(), before);
             ASSERT_EQ(messages.size(), said + 1);
             EXPECT_TRUE(messages.last().contains(QStringLiteral("no record to add"))) << messages.last().toStdString();
             QStringList panels;
             std::vector<float> marked;
             for (int press = 0; press < 4; ++press) {
                 pane->state.MarkedPointState = 0;
                 QTest::keyClick(window->chartWidget(), Qt::Key_F11);
                 panels << window->statusPanel(1)->text();
                 if (pane->state.MarkedPointState == -1)
                     marked.push_back(pane->state.MarkedPointLat);
             }
             EXPECT_EQ(panels, (QStringList{QStringLiteral("No in File 1 : ") + placeOf1, QStringLiteral("No in File 3 : ") + placeOf3,
                                            QStringLiteral("No in File 3 : ") + placeOf3, QStringLiteral("No in File 3 : ") + placeOf3}));
             EXPECT_EQ(marked, (std::vector<float>{first.Lat, third.Lat}));
             EXPECT_EQ(messages.filter(QStringLiteral("End of File")).size(), 2);
             // F12 now adds the diamond shown, record 3.
             QTest::keyClick(window->chartWidget(), Qt::Key_F12);
             ASSERT_EQ(Diamond.size(), before + 1);
             EXPECT_TRUE(Diamond.back().sameData(third));
         }},
        {"the diamond editor", damagedPath,
         [&] {
             streamsDialogs().openFile = [&](QWidget*, const QString&, const QString&) { return damagedPath; };
             withModals([&] { test::chooseMenuItem(*window, QStringLiteral("mnuDiamondsEdit")); }, [&](QWidget* w) {
                 if (auto* editor = qobject_cast<FrmEditDiamond*>(w)) {
                     editor->openAction()->trigger();
                     QStringList lines;
                     for (int i = 0; i < editor->diamondList()->count(); ++i)
                         lines << editor->diamondList()->item(i)->text();
                     EXPECT_EQ(lines, (QStringList{editorLine1, editorLine3}));
                     // The second line is record 3, shown as it is stored.
                     clickRow(editor->diamondList(), 1);
                     EXPECT_EQ(editor->selectedRecordNo(), 3);
                     EXPECT_EQ(editor->latBox()->text(), FormatLatitude(third.Lat));
                     EXPECT_EQ(test::readFile(damagedPath), damaged) << "reading the file changed it";
                     // Change Selected on that line writes record 3; the refused record 2 and
                     // the incomplete end stay as they were.
                     const qsizetype saidOnReading = messages.size();
                     typeInto(editor->dirBox(0), QStringLiteral("123"));
                     QTest::mouseClick(editor->changeButton(), Qt::LeftButton);
                     QByteArray changed = test::readFile(damagedPath);
                     ASSERT_EQ(changed.size(), damaged.size());
                     EXPECT_TRUE(changed.left(2 * kDiamondRecordLength) == damaged.left(2 * kDiamondRecordLength))
                         << "Change Selected on record 3's line wrote over record 1 or 2";
                     EXPECT_EQ(unpackDiamondRecord(changed.mid(2 * kDiamondRecordLength, kDiamondRecordLength), 3).Dir[1], 123.0f)
                         << "record 3 was not changed";
                     EXPECT_TRUE(changed.right(98) == damaged.right(98));
                     // Delete Entry on the same line takes record 3 out, and only it.
                     QTest::mouseClick(editor->deleteButton(), Qt::LeftButton);
                     const QByteArray deleted = test::readFile(damagedPath);
                     EXPECT_TRUE(deleted.left(2 * kDiamondRecordLength) == damaged.left(2 * kDiamondRecordLength))
                         << "Delete Entry on record 3's line took out another record";
                     EXPECT_EQ(deleted.size(), damaged.size() - kDiamondRecordLength);
                     // The list read again after the deletion names the refused record again: the
                     // reading this row counts is the first.
                     messages = messages.mid(0, saidOnReading);
                     shut(editor);
                 }
             });
         }},
        {"F8 on a file whose empty record follows a refused one, then F11 and F12", damagedPath,
         [&] {
             streamsDialogs().openFile = [&](QWidget*, const QString&, const QString&) { return damagedPath; };
             withModals([&] { QTest::keyClick(window->chartWidget(), Qt::Key_F8); }, [](QWidget* w) {
                 if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
                     QTest::mouseClick(choice->loadButton(), Qt::LeftButton);
                     QTest::mouseClick(choice->exitButton(), Qt::LeftButton);
                 }
             });
             ASSERT_EQ(pane->state.SecondDiamondFileName, QStringLiteral("Damaged.l25"));
             QTest::keyClick(window->chartWidget(), Qt::Key_F11);
             EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("No in File 1 : ") + placeOf1);
             // The empty record is named by its number in the file, 3, not by its place in the walk.
             QTest::keyClick(window->chartWidget(), Qt::Key_F11);
             EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("No in File 3 : empty record, no position"));
             const size_t before = Diamond.size();
             const qsizetype said = messages.size();
             QTest::keyClick(window->chartWidget(), Qt::Key_F12);
             EXPECT_EQ(Diamond.size(), before);
             ASSERT_EQ(messages.size(), said + 1);
             EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Diamond 3 of the second file is not copied")))
                 << messages.last().toStdString();
         },
         emptyAfterRefused},
        {"the merge, as the area to merge", damagedPath,
         [&] {
             merge(QStringLiteral("Far.l25"), QStringLiteral("Damaged.l25"));
             EXPECT_EQ(outputRecords(), (QList<QByteArray>{packDiamondRecord(far), rec(1), rec(3)}));
         }},
        {"the merge, as the main area", damagedPath,
         [&] {
             merge(QStringLiteral("Damaged.l25"), QStringLiteral("Far.l25"));
             EXPECT_EQ(outputRecords(), (QList<QByteArray>{rec(1), rec(3), packDiamondRecord(far)}));
         }},
        {"the merge with nothing to merge, the file holding no diamond but the refused one", damagedPath,
         [&] {
             QFile::remove(mergedPath);
             merge(QStringLiteral("Empty.l25"), QStringLiteral("Damaged.l25"));
             EXPECT_FALSE(QFile::exists(mergedPath)) << "a merge of no diamond wrote a file";
             EXPECT_EQ(messages.filter(QStringLiteral("there is nothing to merge")).size(), 1)
                 << messages.join(QStringLiteral(" | ")).toStdString();
         },
         noDiamond},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        ASSERT_TRUE(test::writeFile(path.file, path.bytes.isEmpty() ? damaged : path.bytes));
        messages.clear();
        path.read();
        // One message, naming the file, the refused record and the incomplete end.
        const QStringList said = messages.filter(QStringLiteral("Record 2: latitude is not a number"));
        EXPECT_EQ(said.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        for (const QString& text : said) {
            EXPECT_TRUE(text.contains(QStringLiteral("the incomplete last record (98 bytes) is not used"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path.file))) << text.toStdString();
        }
        ASSERT_TRUE(test::writeFile(path.file, path.file == areaPath ? sound : damaged));
    }
}

// The data window's edit row takes a rate in the person's own figures: "0,6" typed key by key in
// de_DE is 0.6 in the file (never 6), and the list then shows it as "0,6"; in en_GB, where "," is
// no decimal point, a "0,6" put into the box is refused with the box named, and nothing is written.
TEST_F(StreamRecordsTest, TheDataWindowsEditRowTakesARateInThePersonsFigures)
{
    struct Case {
        const char* locale;
        const char* typed;
        bool pasted; // put into the box from the clipboard, past the key filter
        std::optional<float> stored;
        const char* listed; // the rate as the slot's line then shows it
    };
    const Case cases[] = {
        {"de_DE", "0,6", false, 0.6f, "0,6"},
        {"de_DE", "0.6", false, 0.6f, "0,6"},
        {"en_GB", "0.6", false, 0.6f, "0.6"},
        {"en_GB", "0,6", true, std::nullopt, nullptr},
    };
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    const QByteArray file = test::readFile(areaPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"" + (c.pasted ? " pasted" : " typed"));
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        messages.clear();
        int32_t record = 0;
        QString line;
        EXPECT_TRUE(inWindow(Window::DiamondData, [&](QDialog* d) {
            auto* w = static_cast<FrmDiaInfo*>(d);
            record = w->currentRecord();
            clickRow(w->dataList(), 12); // HW
            ASSERT_EQ(w->editLabel(1)->text(), "Sp Rate");
            QLineEdit* box = w->text(1);
            if (c.pasted) {
                QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeInto(box, QString::fromLatin1(c.typed));
            }
            ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));
            QTest::mouseClick(w->changeButton(), Qt::LeftButton);
            line = w->dataList()->item(12)->text();
        }));
        ASSERT_GE(record, 1);
        if (c.stored) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(readDiamondRecords(areaPath).at(size_t(record - 1)).SpRate[7], *c.stored);
            EXPECT_TRUE(line.contains(QLatin1Char(' ') + QString::fromLatin1(c.listed) + QLatin1Char('\t'))) << line.toStdString();
        } else {
            EXPECT_TRUE(test::readFile(areaPath) == file) << "the file was written";
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.last().contains(QStringLiteral("Sp Rate at HW \"0,6\": "))) << messages.last().toStdString();
        }
        ASSERT_TRUE(test::writeFile(areaPath, file));
        LoadDiamonds();
    }
}

// Every figure the streams windows show is in the person's own figures: in de_DE no figure of
// the diamond data window (its stream, its lists, the edit row filled from the record), of the
// diamond editor (its boxes and list) or of the stream graph (title, scale, readout) is written
// with ".", so each line holds one decimal separator. A position keeps its own points.
TEST_F(StreamRecordsTest, TheStreamsWindowsShowEveryFigureInThePersonsFigures)
{
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A figure with a "." between digits, once the positions are taken out.
    auto dotted = [](QString text) {
        static const QRegularExpression position(QStringLiteral("\\d{1,3}\\.\\d{2}\\.\\d{2,3}[NSEW]"));
        static const QRegularExpression dot(QStringLiteral("\\d\\.\\d"));
        return text.remove(position).contains(dot);
    };
    QStringList seen;
    auto look = [&](const QString& where, const QStringList& lines) {
        for (const QString& line : lines) {
            seen << line;
            EXPECT_FALSE(dotted(line)) << where.toStdString() << ": " << line.toStdString();
        }
    };
    EXPECT_TRUE(inWindow(Window::DiamondData, [&](QDialog* d) {
        auto* w = static_cast<FrmDiaInfo*>(d);
        look(QStringLiteral("stream"), {w->rateText()});
        EXPECT_TRUE(w->rateText().startsWith(QStringLiteral("Tidal Stream = "))) << w->rateText().toStdString();
        look(QStringLiteral("data list"), w->dataLines());
        look(QStringLiteral("tides list"), w->tidesLines());
        look(QStringLiteral("rate box"), {w->rateBox()->text()});
        for (int line : {0, 1, 12, 18}) {
            clickRow(w->dataList(), line);
            look(QStringLiteral("edit row"), {w->text(0)->text(), w->text(1)->text(), w->text(2)->text()});
        }
        // A day line's graph.
        w->showGraph = [&](StreamRateGraphData& data) {
            // Shown as a plain window here, so the test's hands need not answer it.
            FrmDiaRate graph(data, w);
            graph.setModal(false);
            graph.show();
            look(QStringLiteral("graph title"), {graph.windowTitle()});
            StreamRateGraph* g = graph.graph();
            QTest::mouseMove(g, QPoint(g->width() / 3, g->height() / 2));
            QTest::mouseMove(g, QPoint(g->width() / 3 + 5, g->height() / 2));
            QTRY_VERIFY(g->cursorShown());
            look(QStringLiteral("graph scale"), g->rateLabels());
            look(QStringLiteral("graph readout"), {graph.readoutText()});
            EXPECT_TRUE(graph.readoutText().startsWith(QStringLiteral("Time: "))) << graph.readoutText().toStdString();
            graph.close();
        };
        bool graphShown = false;
        const auto shown = w->showGraph;
        w->showGraph = [&](StreamRateGraphData& data) {
            graphShown = true;
            shown(data);
        };
        clickRow(w->tidesList(), 2); // the working day's line
        EXPECT_TRUE(graphShown);
    }));
    EXPECT_TRUE(inWindow(Window::DiamondEditor, [&](QDialog* d) {
        auto* w = static_cast<FrmEditDiamond*>(d);
        QStringList boxes;
        for (QLineEdit* b : w->findChildren<QLineEdit*>())
            boxes << b->text();
        look(QStringLiteral("editor boxes"), boxes);
        QStringList listed;
        for (int i = 0; i < w->diamondList()->count(); ++i)
            listed << w->diamondList()->item(i)->text();
        look(QStringLiteral("editor list"), listed);
    }));
    // Figures with decimals were seen, and in the person's figures.
    EXPECT_FALSE(seen.filter(QRegularExpression(QStringLiteral("\\d,\\d"))).isEmpty());
}

// Only a record at 0,0 (latitude and longitude both nought) is an empty record: F11 shows a
// second file's diamond on the Greenwich meridian, or on the equator, where it lies, marked,
// as any other diamond.
TEST_F(StreamRecordsTest, ASecondFilesDiamondOnTheMeridianOrTheEquatorIsShownAsAPlace)
{
    const float lat = shownDiamond.Lat;
    DiamondRecord meridian = shownDiamond, equator = shownDiamond, empty;
    meridian.Lon = 0.0f;
    equator.Lat = 0.0f;
    const QString second = joinPath(joinPath(appFolder(), QStringLiteral("TS")), QStringLiteral("Second.l25"));
    ASSERT_TRUE(writeDiamondFile(second, {meridian, empty, equator}));
    streamsDialogs().openFile = [&](QWidget*, const QString&, const QString&) { return second; };
    withModals([&] { QTest::keyClick(window->chartWidget(), Qt::Key_F8); }, [](QWidget* w) {
        if (auto* choice = qobject_cast<FrmSelectL25*>(w)) {
            QTest::mouseClick(choice->loadButton(), Qt::LeftButton);
            QTest::mouseClick(choice->exitButton(), Qt::LeftButton);
        }
    });
    ASSERT_FALSE(pane->state.SecondDiamondFileName.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    struct Step {
        bool place;
        float lat, lon;
    };
    const Step steps[] = {{true, lat, 0.0f}, {false, 0.0f, 0.0f}, {true, 0.0f, shownDiamond.Lon}};
    int n = 0;
    for (const Step& step : steps) {
        ++n;
        SCOPED_TRACE("F11 number " + std::to_string(n));
        pane->state.MarkedPointState = 0;
        QTest::keyClick(window->chartWidget(), Qt::Key_F11);
        EXPECT_EQ(pane->state.SecondDiamondIndex, n);
        const QString panel = window->statusPanel(1)->text();
        if (step.place) {
            EXPECT_EQ(panel.toStdString(), (QStringLiteral("No in File %1 : ").arg(n) + FormatLatitudePrecise(step.lat)
                                            + QStringLiteral(", ") + FormatLongitudePrecise(step.lon))
                                               .toStdString());
            EXPECT_EQ(pane->state.MarkedPointState, -1) << "no mark on the diamond";
            EXPECT_EQ(pane->state.MarkedPointLat, step.lat);
            EXPECT_EQ(pane->state.MarkedPointLon, step.lon);
        } else {
            EXPECT_EQ(panel.toStdString(), QStringLiteral("No in File %1 : empty record, no position").arg(n).toStdString());
            EXPECT_EQ(pane->state.MarkedPointState, 0) << "a mark shown for the empty record";
        }
    }
    EXPECT_TRUE(messages.filter(QStringLiteral("End of File")).isEmpty());
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The data window's calculations work the tides out for other moments: the day's table every ten
// minutes of a day (its load, a day line's graph), a month of days (Monthly Report), another date
// (a day line of the month's report). Each leaves the program's tides at the working time the
// user set: the next diamond, stepped to with the arrow, shows the working time's high water,
// slot and range, as it does before any of them, and the ports' tides and the chart's arrows are
// those made fresh for the working time.
TEST_F(StreamRecordsTest, EveryCalculationOfTheDataWindowLeavesTheTidesAtTheWorkingTime)
{
    // A click on the day line of the day whose line starts so.
    const auto clickLine = [](FrmDiaInfo* w, const QString& day) {
        const QStringList lines = w->tidesLines();
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(day); });
        ASSERT_NE(at, lines.end()) << day.toStdString() << " in " << lines.join(QLatin1Char('|')).toStdString();
        clickRow(w->tidesList(), int(at - lines.begin()));
    };
    struct Path {
        const char* name;
        std::function<void(FrmDiaInfo*)> run;
    };
    const Path paths[] = {
        {"the working day's graph", [&](FrmDiaInfo* w) { clickLine(w, QStringLiteral("15 Dec 2026 ")); }},
        {"Monthly Report", [](FrmDiaInfo* w) { QTest::mouseClick(w->monthlyButton(), Qt::LeftButton); }},
        {"the reference port's month (Calculate)",
         [](FrmDiaInfo* w) { QTest::mouseClick(w->monthsTidesButton(), Qt::LeftButton); }},
        {"a graph of another date",
         [&](FrmDiaInfo* w) {
             QTest::mouseClick(w->monthlyButton(), Qt::LeftButton);
             clickLine(w, QStringLiteral("22 Dec 2026 "));
         }},
        {"the day's report again after another date's graph",
         [&](FrmDiaInfo* w) {
             QTest::mouseClick(w->monthlyButton(), Qt::LeftButton);
             clickLine(w, QStringLiteral("3 Dec 2026 "));
             QTest::mouseClick(w->optAbove(), Qt::LeftButton); // the report option: the window's load
         }},
        // The report stops at its first day when no threshold is typed and the person answers
        // No: the 1st's table has moved the tides to its last ten minutes by then.
        {"Monthly Report stopped by No to a threshold of zero",
         [this](FrmDiaInfo* w) {
             ASSERT_TRUE(w->optAbove()->isChecked());
             w->rateBox()->selectAll();
             QTest::keyClick(w->rateBox(), Qt::Key_Backspace);
             ASSERT_TRUE(w->rateBox()->text().isEmpty());
             const qsizetype asked = questions.size();
             answer = false;
             QTest::mouseClick(w->monthlyButton(), Qt::LeftButton);
             answer = true;
             ASSERT_EQ(questions.size(), asked + 1);
             EXPECT_TRUE(questions.back().contains(QStringLiteral("Continue with Zero as the threshold?"))) << questions.back().toStdString();
             EXPECT_TRUE(w->rateBox()->text().isEmpty());
         }},
    };
    chooseWorkingTime(349, 2026, 10.05f); // Tuesday 15 December 2026, 10:03
    window->UpdateCaption();
    ASSERT_GE(readDiamondRecords(areaPath).size(), 2u);
    // The next diamond as the arrow shows it straight after the window opens.
    QStringList atWorkingTime;
    EXPECT_TRUE(inWindow(Window::DiamondData, [&](QDialog* d) {
        QTest::mouseClick(static_cast<FrmDiaInfo*>(d)->upButton(), Qt::LeftButton);
        atWorkingTime = static_cast<FrmDiaInfo*>(d)->tidesLines();
    }));
    ASSERT_EQ(atWorkingTime.filter(QStringLiteral("HW Time")).size(), 1) << atWorkingTime.join(QLatin1Char('|')).toStdString();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        int graphs = 0;
        EXPECT_TRUE(inWindow(Window::DiamondData, [&](QDialog* d) {
            auto* w = static_cast<FrmDiaInfo*>(d);
            w->showGraph = [&](StreamRateGraphData&) { ++graphs; }; // Esc on the graph
            path.run(w);
            QTest::mouseClick(w->upButton(), Qt::LeftButton);
            EXPECT_EQ(w->tidesLines().join(QLatin1Char('|')).toStdString(), atWorkingTime.join(QLatin1Char('|')).toStdString());
            expectTidesAtWorkingTime(path.name);
        }));
        EXPECT_EQ(graphs, QString::fromLatin1(path.name).contains(QStringLiteral("graph")) ? 1 : 0);
    }
}

} // namespace
} // namespace corvane
