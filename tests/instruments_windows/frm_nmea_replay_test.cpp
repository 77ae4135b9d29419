// The replay window, clicked and typed into, and the replay it starts.
#include "instruments/windows/frm_nmea_replay.h"
#include "service_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>
#include <gtest/gtest.h>

using namespace corvane::instruments;
using namespace corvane::instruments::test;

namespace {

struct ReplayWindowFixture : ServiceFixture {
    ReplayWindowFixture()
    {
        corvane::test::writeFile(tracks() + QStringLiteral("/Channel.Crossing.nmea"),
                                 (sentence("GPRMC,101500,A,5100.000,N,00130.000,E,5.0,45.0,140626,,") +
                                  QStringLiteral("\r\n"))
                                     .toLatin1());
        corvane::test::writeFile(tracks() + QStringLiteral("/Another.nmea"), QByteArray());
        corvane::test::writeFile(tracks() + QStringLiteral("/notes.txt"), QByteArray());
    }
};

TEST(FrmNMEAReplay, PickALogAndTheFastestSpeedThenReplayIt)
{
    ReplayWindowFixture f;
    FrmNMEAReplay w(f.tracks());
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Replay Log File"));
    ASSERT_EQ(w.trackFileBox->count(), 2);
    EXPECT_EQ(w.trackFileBox->item(1)->text(), QStringLiteral("Channel.Crossing.nmea"));
    EXPECT_EQ(w.HScroll1->value(), 40);

    const QRect row = w.trackFileBox->visualItemRect(w.trackFileBox->item(1));
    QTest::mouseClick(w.trackFileBox->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("Channel.Crossing")); // only the extension goes
    w.HScroll1->setFocus();
    for (int i = 0; i < 160; ++i)
        QTest::keyClick(w.HScroll1, Qt::Key_Right);
    EXPECT_EQ(w.HScroll1->value(), 5); // the right-hand end is the fastest
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(w.bOKClicked, -1);
    EXPECT_EQ(w.LogFileName, QStringLiteral("Channel.Crossing.nmea"));
    EXPECT_EQ(w.replayInterval(), 5);
    EXPECT_FALSE(w.isVisible());

    f.service->StartReplay(InstrumentService::ReplayMenu::Gps, w.txtFileName->text(), w.replayInterval());
    f.service->ReplayTick();
    EXPECT_NEAR(f.service->OwnBoatLatitude, 51.0, 1e-5);
    EXPECT_EQ(f.service->ReplayTimer.interval(), 5);
}

TEST(FrmNMEAReplay, TypedNamesAndRefusals)
{
    ReplayWindowFixture f;
    FrmNMEAReplay w(f.tracks());
    w.show();
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("No file name selected")});
    EXPECT_TRUE(w.isVisible());

    // The key filter drops the characters a file name cannot hold, the point among them.
    QTest::keyClicks(w.txtFileName, QStringLiteral("../my.log*"));
    EXPECT_EQ(w.txtFileName->text(), QStringLiteral("mylog"));

    // A pasted path is refused with a message; the window stays open.
    w.txtFileName->setText(QStringLiteral("../escape"));
    f.messages.clear();
    QTest::mouseClick(w.cmdOk, Qt::LeftButton);
    EXPECT_EQ(f.messages, QStringList{QStringLiteral("Error in Name")});
    EXPECT_EQ(w.bOKClicked, 0);
    EXPECT_TRUE(w.isVisible());

    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.bOKClicked, 0);
}

// The speed slider's keys move the handle the way they point on the screen: 150 ms (slowest)
// at the left, 5 ms (fastest) at the right. Each row starts from the 40 ms the window opens at.
TEST(FrmNMEAReplay, SpeedKeysMoveTheHandleTheWayTheyPoint)
{
    ReplayWindowFixture f;
    FrmNMEAReplay w(f.tracks());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Where the handle's middle is drawn, in the slider's pixels.
    const auto handleX = [&w] {
        QStyleOptionSlider option;
        option.initFrom(w.HScroll1);
        option.orientation = w.HScroll1->orientation();
        option.minimum = w.HScroll1->minimum();
        option.maximum = w.HScroll1->maximum();
        option.sliderPosition = w.HScroll1->sliderPosition();
        option.sliderValue = w.HScroll1->value();
        option.upsideDown = w.HScroll1->invertedAppearance();
        return w.HScroll1->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, w.HScroll1)
            .center()
            .x();
    };
    struct Row {
        Qt::Key key;
        int value;
        int way; // -1 the handle moves left, 1 right
    } rows[] = {
        {Qt::Key_Home, 150, -1}, // the left end, the slowest
        {Qt::Key_End, 5, 1},     // the right end, the fastest
        {Qt::Key_Left, 41, -1},
        {Qt::Key_Right, 39, 1},
    };
    for (const Row& r : rows) {
        w.HScroll1->setValue(40);
        const int before = handleX();
        w.HScroll1->setFocus();
        QTest::keyClick(w.HScroll1, r.key);
        EXPECT_EQ(w.HScroll1->value(), r.value) << int(r.key);
        EXPECT_EQ(handleX() > before ? 1 : -1, r.way) << int(r.key);
    }
}

} // namespace
