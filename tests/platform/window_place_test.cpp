#include "platform/gui/window_place.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace corvane;

namespace {

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A dialog of one short line and a tall part hidden until asked for, as the instrument windows'
// live text is.
struct PlacedWindow {
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();
    QLabel* line = new QLabel(QStringLiteral("Port 1"), window.get());
    QLabel* tall = new QLabel(QStringLiteral("live text"), window.get());

    PlacedWindow()
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(line);
        layout->addWidget(tall);
        tall->setMinimumHeight(freeArea().height() * 2 / 3);
        tall->hide();
    }

    void show()
    {
        window->show();
        static_cast<void>(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
};

struct PlaceCase {
    const char* name;
    // Builds and places the window, shows it and brings it to the state looked at.
    std::function<void(PlacedWindow&)> run;
    // Where its frame should be on the free area (an empty rectangle: only whole on it).
    std::function<void(const QRect& frame, const QRect& area)> expect;
};

void expectCentred(const QRect& frame, const QRect& area)
{
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
}

const PlaceCase kPlaceCases[] = {
    // Text put in after the window was placed, before it shows: centred at the size it shows at.
    {"CentredAtTheSizeItShows",
     [](PlacedWindow& w) {
         placeWindow(w.window.get());
         w.line->setText(QString(30, QLatin1Char('W')));
         w.show();
     },
     expectCentred},
    {"CentredAtTheTop",
     [](PlacedWindow& w) {
         placeWindow(w.window.get(), WindowPlacement::centredAtTop());
         w.show();
     },
     [](const QRect& frame, const QRect& area) {
         EXPECT_EQ(frame.top(), area.top());
         EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
     }},
    // Over an owner in the screen's bottom right corner: moved in as far as it takes.
    {"OverAnOwnerAtTheEdge",
     [](PlacedWindow& w) {
         placeWindow(w.window.get(), WindowPlacement::centredOver(QRect(freeArea().bottomRight(), QSize(200, 200))));
         w.show();
     },
     [](const QRect& frame, const QRect& area) {
         EXPECT_EQ(frame.right(), area.right());
         EXPECT_EQ(frame.bottom(), area.bottom());
     }},
    {"FillingTheFreeArea",
     [](PlacedWindow& w) {
         placeWindow(w.window.get(), WindowPlacement::filling());
         w.show();
     },
     [](const QRect& frame, const QRect& area) { EXPECT_EQ(frame, area); }},
    // Sized past the screen by its program: no larger than the free area.
    {"CappedAtTheFreeArea",
     [](PlacedWindow& w) {
         w.window->resize(freeArea().size() * 2);
         placeWindow(w.window.get());
         w.show();
     },
     [](const QRect& frame, const QRect& area) { EXPECT_EQ(frame, area); }},
    // A line wider than the screen: the window no wider than the free area, the line in a
    // scroll area.
    {"ScrollsWhatRunsPastTheScreen",
     [](PlacedWindow& w) {
         w.line->setText(QString(200, QLatin1Char('W')));
         placeWindow(w.window.get());
         w.show();
         auto* scroll = w.window->findChild<QScrollArea*>();
         ASSERT_NE(scroll, nullptr);
         EXPECT_TRUE(scroll->isAncestorOf(w.line));
         EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
     },
     expectCentred},
    // A part taller than the screen in a window no wider than it (as a long form on a short
    // laptop screen): the window no taller than the free area, its contents in a scroll area
    // that scrolls down to the buttons at its bottom, which then lie on the screen.
    {"ScrollsWhatRunsBelowTheScreen",
     [](PlacedWindow& w) {
         auto* ok = new QPushButton(QStringLiteral("OK"), w.window.get());
         w.window->layout()->addWidget(ok);
         w.tall->setMinimumHeight(freeArea().height() * 3 / 2);
         w.tall->show();
         placeWindow(w.window.get());
         w.show();
         auto* scroll = w.window->findChild<QScrollArea*>();
         ASSERT_NE(scroll, nullptr) << "no scroll area";
         EXPECT_TRUE(scroll->isAncestorOf(ok));
         EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
         EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
         scroll->ensureWidgetVisible(ok);
         QCoreApplication::processEvents();
         const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
         EXPECT_TRUE(freeArea().contains(button)) << "OK at " << button.y() << ", " << button.height() << " high";
     },
     expectCentred},
    // Placed at the bottom of the screen, it grows downwards when its tall part shows.
    {"KeptOnTheScreenWhenItGrows",
     [](PlacedWindow& w) {
         placeWindow(w.window.get(), WindowPlacement::centredOver(QRect(freeArea().bottomLeft(), QSize(1, 1))));
         w.show();
         const int before = w.window->frameGeometry().height();
         w.tall->show();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
         QCoreApplication::processEvents();
         ASSERT_GT(w.window->frameGeometry().height(), before);
     },
     [](const QRect&, const QRect&) {}},
};

class WindowPlaceTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTable, LiesWholeOnTheScreenWhereAsked)
{
    PlacedWindow w;
    GetParam().run(w);
    if (HasFatalFailure())
        return;
    const QRect frame = w.window->frameGeometry();
    const QRect area = freeArea();
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();
    GetParam().expect(frame, area);
}

INSTANTIATE_TEST_SUITE_P(Placements, WindowPlaceTable, ::testing::ValuesIn(kPlaceCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
