// The boat's polars in the running program: Wind > "Wind Conditions" opens the wind entry
// window, whose "Display Polar Plot" and "Edit Polar Plot" open the polar diagram viewer and the
// polar editor over the chosen set-up; the editor changes the user's own copy of the polar
// database, never the one installed with the program.
#include "app/sample_program_fixture.h"
#include "polars/polar_test_db.h"
#include "polars/windows/frm_edit_plot.h"
#include "polars/windows/frm_polar_plot.h"
#include "polars/windows/frm_wind.h"
#include "polars/windows/polar_drawing.h"
#include "polars/windows/polar_picture.h"
#include "menu_items.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMouseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>

using namespace corvane;

namespace {

class PolarsWiringTest : public test::SampleProgramTest {
protected:
    QString userCopy() const { return folders->appData() + "/CorvaneVexa/Polars.db"; }
    QString shipped() const { return folders->app() + "/Polars.db"; }
    // Wind > "Wind Conditions"; `withWind` drives the wind entry window, `withPolar` each polar
    // window it opens. Both windows are left with their close box.
    void windConditions(const std::function<void(FrmWind&)>& withWind, const std::function<void(QWidget*)>& withPolar)
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuWindEnter"); }, [&](QWidget* w) {
            if (auto* wind = qobject_cast<FrmWind*>(w)) {
                withWind(*wind);
                wind->close();
            } else if (qobject_cast<FrmPolarPlot*>(w) || qobject_cast<FrmEditPlot*>(w)) {
                withPolar(w);
                w->close();
            }
        });
    }
};

} // namespace

TEST_F(PolarsWiringTest, TheViewerOpensOverTheChosenSetUpAndHandsItsBoatSpeedBack)
{
    ASSERT_TRUE(window->item("mnuWindEnter")->isEnabled());
    QString handedBack;
    bool viewerOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Reefed");
            EXPECT_EQ(wind.lblBoat->text(), "Reefed");
            QTest::mouseClick(wind.Command1, Qt::LeftButton); // "Display Polar Plot"
            handedBack = wind.txtResult->text();
        },
        [&](QWidget* w) {
            auto* viewer = qobject_cast<FrmPolarPlot*>(w);
            ASSERT_NE(viewer, nullptr);
            viewerOpened = true;
            EXPECT_EQ(viewer->windowTitle(), "Polar Plot");
            // The diagram of the chosen set-up's table: its curves are drawn.
            EXPECT_FALSE(viewer->drawnCurves().empty());
            QTest::mouseClick(viewer->Picture1, Qt::LeftButton, {}, viewer->Picture1->toPixels({62, 0}).toPoint());
            EXPECT_EQ(viewer->txtEstBoatSpeed->text(), "6.2");
        });
    EXPECT_TRUE(viewerOpened);
    EXPECT_EQ(handedBack, "6.2");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(PolarsWiringTest, TheEditorChangesTheUsersCopyNotTheInstalledDatabase)
{
    const std::optional<double> before = test::polarCell(shipped(), "Full Sail", 90, 18);
    ASSERT_TRUE(before.has_value());
    bool editorOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            wind.mnuEditPolar->trigger(); // "Edit Polar Plot"
        },
        [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditPlot*>(w);
            ASSERT_NE(editor, nullptr);
            editorOpened = true;
            QTest::mouseClick(editor->optWindPlot[9], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[9]->height() / 2));
            editor->txtAngle->setText("90");
            editor->txtBoatSpeed2->setText("7.2");
            QTest::mouseClick(editor->cmdChangeData2, Qt::LeftButton);
        });
    EXPECT_TRUE(editorOpened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    ASSERT_TRUE(QFile::exists(userCopy()));
    EXPECT_DOUBLE_EQ(test::polarCell(userCopy(), "Full Sail", 90, 18).value_or(-1), 7.2);
    EXPECT_EQ(test::polarCell(shipped(), "Full Sail", 90, 18), before);
}

namespace {

struct RefusedBox {
    const char* what;
    int box;          // 0 (30 degrees) .. 30 (180 degrees)
    const char* text; // typed or pasted over the box's speed
    bool paste;
    const char* message;
};

const RefusedBox kRefusedBoxes[] = {
    {"first box emptied", 0, "", false, "Empty Data field\n30° box: enter the boat speed in knots"},
    {"35 degree box emptied", 1, "", false, "Empty Data field\n35° box: enter the boat speed in knots"},
    {"999 at 40 degrees", 2, "999", false,
     "Invalid Data\n40° box: 999 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"999 in the last box", 30, "999", false,
     "Invalid Data\n180° box: 999 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"abc in the middle box", 15, "abc", true,
     "Invalid Data\n105° box: abc is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"abc in the first box", 0, "abc", true,
     "Invalid Data\n30° box: abc is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"minus 1 in the last box", 30, "-1", true,
     "Invalid Data\n180° box: -1 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"minus 1 at 90 degrees", 12, "-1", true,
     "Invalid Data\n90° box: -1 is no boat speed: a number of knots up to 100, \".\" as the decimal point"},
    {"0 at 130 degrees", 20, "0", false, "Invalid Data (Zero Entry)\n130° box: the boat speed must be above 0 knots"},
};

class RefusedPolarBox : public PolarsWiringTest, public ::testing::WithParamInterface<RefusedBox> {};

} // namespace

// Accept Change with one box of the 10 kn column that cannot be stored, the others as the column
// was read: the refusal keeps its first words, names the box by its angle and says why, the
// focus goes to that box, and the user's polar is left byte for byte as it was. A text the
// box's keys let through is typed; one they drop is pasted, as a person gets it there.
TEST_P(RefusedPolarBox, AcceptChangeNamesTheBoxAndGivesItTheFocus)
{
    const RefusedBox& row = GetParam();
    const int angle = 30 + 5 * row.box;
    bool edited = false;
    QByteArray before;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            wind.mnuEditPolar->trigger(); // Edit > "Edit Polar Plot"
        },
        [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditPlot*>(w);
            ASSERT_NE(editor, nullptr);
            edited = true;
            QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
            ASSERT_EQ(editor->optWindPlot[5]->text(), "10kn (White)");
            QLineEdit* box = editor->txtEditSpeed[size_t(row.box)];
            ASSERT_EQ(editor->Label3[size_t(row.box)]->text(), QString::number(angle));
            before = test::readFile(userCopy());
            ASSERT_FALSE(before.isEmpty());
            // The box's text chosen and typed over, or the text pasted over it.
            QTest::mouseClick(box, Qt::LeftButton);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            if (row.paste) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(row.text));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(box, QString::fromLatin1(row.text));
            }
            ASSERT_EQ(box->text(), QString::fromLatin1(row.text));
            editor->Command1->setFocus(); // away from the box, as the click takes it
            messages.clear();
            QTest::mouseClick(editor->Command1, Qt::LeftButton); // "Accept Change"
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(row.message)});
            const QWidget* focus = editor->focusWidget();
            const auto* button = qobject_cast<const QPushButton*>(focus);
            EXPECT_EQ(focus, box) << "the refused box has no focus; it is on "
                                  << (button ? button->text().toStdString() : focus ? focus->metaObject()->className() : "nothing");
            EXPECT_EQ(box->text(), QString::fromLatin1(row.text)) << "the refused text was taken out of its box";
            // The window is let go without writing: the close asks, No keeps the polar.
            answer = false;
            editor->close();
            answer = true;
        });
    EXPECT_TRUE(edited);
    EXPECT_TRUE(test::readFile(userCopy()) == before) << "a refused column changed the user's polar";
}

INSTANTIATE_TEST_SUITE_P(Boxes, RefusedPolarBox, ::testing::ValuesIn(kRefusedBoxes), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

namespace {

// True when a pixel within a pixel of `at` has exactly the colour.
bool colourAt(const QImage& image, QPointF at, const QColor& colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p).rgb() == colour.rgb())
                return true;
        }
    return false;
}

} // namespace

// The editor as the person used it: the 10 kn (white) column chosen, a wind angle chosen on the
// diagram (which draws its speed-against-wind-speed graph), then one cell of that angle changed by
// angle, by wind speed or in its box of the column followed by Accept Change; the column's first
// angle (30 degrees) among them. After each the user's polar holds the new speed, the box of its
// angle shows it, the white curve of the speed-against-angle graph passes through it, not through
// the speed it replaced, and the speed-against-wind-speed graph is the graph of what is stored
// (as choosing the angle again draws it), not the one before the change; Accept Change keeps it.
TEST_F(PolarsWiringTest, EveryChangeInTheEditorShowsAndStaysWhatIsStored)
{
    const QColor white(255, 255, 255);
    bool opened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            wind.mnuEditPolar->trigger();
        },
        [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditPlot*>(w);
            ASSERT_NE(editor, nullptr);
            opened = true;
            QTest::mouseClick(editor->optWindPlot[5], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[5]->height() / 2));
            ASSERT_EQ(editor->optWindPlot[5]->text(), "10kn (White)");
            // A left click on the diagram at the angle chooses it and draws its wind-speed graph.
            const auto chooseAngle = [&](int angle) {
                const double t = angle * M_PI / 180.0;
                const QPointF unit(40 * std::sin(t), -40 * std::cos(t));
                QTest::mouseClick(editor->Picture1, Qt::LeftButton, {}, editor->Picture1->toPixels(unit).toPoint());
                EXPECT_EQ(editor->SelectedWindAngle(), float(angle));
            };
            const auto windGraphAsDrawnAfresh = [&](int angle) {
                chooseAngle(angle);
                return editor->pctGraph2->keptImage();
            };
            enum How { ByAngle, ByWindSpeed, ByBoxAndAccept };
            struct Change {
                const char* what;
                int angle;
                How how;
            };
            const Change changes[] = {
                {"by angle, the first angle", 30, ByAngle},
                {"by wind speed, the first angle", 30, ByWindSpeed},
                {"in its box and Accept Change, the first angle", 30, ByBoxAndAccept},
                {"by angle", 45, ByAngle},
                {"by wind speed", 90, ByWindSpeed},
                {"in its box and Accept Change", 120, ByBoxAndAccept},
            };
            for (const Change& c : changes) {
                SCOPED_TRACE(c.what);
                const std::optional<double> old = test::polarCell(userCopy(), "Full Sail", c.angle, 10);
                ASSERT_TRUE(old.has_value());
                // Two knots off what the table held, so the graph's old point lies clear of the new one.
                const double speed = *old > 4 ? *old - 2 : *old + 2;
                const QString typed = QString::number(speed, 'f', 1);
                const double stored = typed.toDouble();
                const size_t box = size_t((c.angle - 30) / 5);
                chooseAngle(c.angle);
                const QImage windBefore = editor->pctGraph2->keptImage();
                switch (c.how) {
                case ByAngle:
                    editor->txtAngle->setText(QString::number(c.angle));
                    editor->txtBoatSpeed2->setText(typed);
                    QTest::mouseClick(editor->cmdChangeData2, Qt::LeftButton);
                    break;
                case ByWindSpeed:
                    editor->txtWindSpeed1->setText("10");
                    editor->txtBoatSpeed1->setText(typed);
                    QTest::mouseClick(editor->cmdChange1, Qt::LeftButton);
                    break;
                case ByBoxAndAccept:
                    test::retype(editor->txtEditSpeed[box], typed);
                    QTest::mouseClick(editor->Command1, Qt::LeftButton);
                    break;
                }
                EXPECT_DOUBLE_EQ(test::polarCell(userCopy(), "Full Sail", c.angle, 10).value_or(-1), stored);
                EXPECT_EQ(editor->txtEditSpeed[box]->text(), typed);
                const QImage graph = editor->pctSpeedVsAngle->keptImage();
                EXPECT_TRUE(colourAt(graph, editor->pctSpeedVsAngle->toPixels({double(c.angle), stored}), white));
                EXPECT_FALSE(colourAt(graph, editor->pctSpeedVsAngle->toPixels({double(c.angle), *old}), white));
                const QImage windAfter = editor->pctGraph2->keptImage();
                EXPECT_TRUE(windAfter != windBefore) << "the wind-speed graph was not drawn again";
                EXPECT_TRUE(windAfter == windGraphAsDrawnAfresh(c.angle)) << "the wind-speed graph is not what is stored";
                if (c.how == ByBoxAndAccept)
                    continue;
                QTest::mouseClick(editor->Command1, Qt::LeftButton);
                EXPECT_DOUBLE_EQ(test::polarCell(userCopy(), "Full Sail", c.angle, 10).value_or(-1), stored);
                EXPECT_EQ(editor->txtEditSpeed[box]->text(), typed);
                EXPECT_TRUE(editor->pctGraph2->keptImage() == windGraphAsDrawnAfresh(c.angle)) << "after Accept Change";
            }
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(PolarsWiringTest, WithoutAPolarDatabaseNeitherPolarWindowOpens)
{
    ASSERT_TRUE(QFile::remove(shipped()));
    bool polarOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            EXPECT_EQ(wind.lstSetUps->count(), 0);
            QTest::mouseClick(wind.Command1, Qt::LeftButton);
            wind.mnuEditPolar->trigger();
        },
        [&](QWidget*) { polarOpened = true; });
    EXPECT_FALSE(polarOpened);
    // The missing database is said, by its path, as the list shows empty, and again by each
    // command that needs a set-up: there is none to select.
    const QString missing = "The polar database " + QDir::toNativeSeparators(shipped()) + " is missing.";
    const QString noSetUp = missing + "\r\nThere is no set up to select: the boat speed cannot be estimated.";
    EXPECT_EQ(messages, (QStringList{missing, noSetUp, noSetUp}));
}

namespace {

// The whole of a label's text fits its contents, and the label lies inside `outer` (its frame's
// contents or the window).
void expectWhole(const QLabel* label, const QRect& outer, const std::string& what)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect text = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text());
    int widest = text.width();
    for (const QString& line : label->text().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    EXPECT_LE(widest, label->contentsRect().width())
        << what << ": " << label->text().toStdString();
    EXPECT_LE(text.height(), label->contentsRect().height()) << what << ": " << label->text().toStdString();
    EXPECT_TRUE(outer.contains(label->geometry())) << what;
}

// The texts a picture paints lie inside it and apart.
void expectApart(const std::vector<PolarPaintedText>& texts, const PolarPicture* picture, const std::string& what)
{
    ASSERT_FALSE(texts.empty()) << what;
    const QRectF inside(QPointF(0, 0), QSizeF(picture->size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(inside.contains(texts[i].rect)) << what << ": " << texts[i].text.toStdString();
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << what << ": " << texts[i].text.toStdString() << " over " << texts[j].text.toStdString();
    }
}

void movePointer(PolarPicture* picture, QPointF unit)
{
    const QPointF p = picture->toPixels(unit);
    QMouseEvent e(QEvent::MouseMove, p, picture->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &e);
}

// The frame's contents below its caption, in the frame's own coordinates.
QRect belowCaption(const QGroupBox* frame) { return frame->contentsRect(); }

} // namespace

// The editor as it is used: a wind chosen, the diagram clicked at several angles. Every title and
// readout shows its whole text inside its frame, below the frame's caption, and the texts the
// pictures paint (the angle labels, the scale labels) lie inside them and apart.
TEST_F(PolarsWiringTest, TheEditorShowsEveryTextWholeAfterClicksOnTheDiagram)
{
    bool opened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            wind.mnuEditPolar->trigger();
        },
        [&](QWidget* w) {
            auto* editor = qobject_cast<FrmEditPlot*>(w);
            ASSERT_NE(editor, nullptr);
            opened = true;
            QTest::mouseClick(editor->optWindPlot[7], Qt::LeftButton, {}, QPoint(6, editor->optWindPlot[7]->height() / 2));
            for (const double angle : {35.0, 90.0, 135.0, 180.0}) {
                SCOPED_TRACE("clicked at " + std::to_string(angle));
                const double t = angle * M_PI / 180.0;
                const QPointF unit(55 * std::sin(t), -55 * std::cos(t));
                QTest::mouseClick(editor->Picture1, Qt::LeftButton, {}, editor->Picture1->toPixels(unit).toPoint());
                movePointer(editor->Picture1, unit);
                EXPECT_EQ(editor->lblAngletoWind->text(),
                          QString("Boat Speed vs Wind Speed at Wind Angle of %1°").arg(angle == 35.0 ? 35 : int(angle)));
                expectWhole(editor->lblAngletoWind, editor->lblAngletoWind->parentWidget()->rect(), "graph title");
                expectWhole(editor->lblBoatSpeedvsWindAngle, editor->lblBoatSpeedvsWindAngle->parentWidget()->rect(),
                            "angle graph title");
                EXPECT_TRUE(editor->lblPolarCursor->text().startsWith("Boat Speed=5.5 kn"))
                    << editor->lblPolarCursor->text().toStdString();
                expectWhole(editor->lblPolarCursor, belowCaption(editor->frmPolarCursor), "diagram readout");
            }
            // The readouts of the graphs at their longest.
            movePointer(editor->pctGraph2, {29.9, 0.1});
            expectWhole(editor->lblWindMousePos1, belowCaption(editor->frmGraph2Mouse), "wind graph readout");
            movePointer(editor->pctSpeedVsAngle, {179.6, 0.1});
            expectWhole(editor->lblWindAngle, belowCaption(editor->frmSpeedvsAngleMouse), "angle graph readout");

            const auto fm = [](const PolarPicture* p) { return QFontMetricsF(p->font(), p); };
            const auto rect = [](const PolarPicture* p) { return QRectF(QPointF(0, 0), QSizeF(p->size())); };
            expectApart(PolarGridLabels(rect(editor->Picture1), fm(editor->Picture1)), editor->Picture1, "diagram");
            expectApart(SpeedVsWindScaleLabels(rect(editor->pctWindSpeedScale), fm(editor->pctWindSpeedScale)),
                        editor->pctWindSpeedScale, "wind speed scale");
            expectApart(SpeedVsAngleScaleLabels(rect(editor->pctWindAngleScale), fm(editor->pctWindAngleScale)),
                        editor->pctWindAngleScale, "angle scale");
        });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The viewer's readouts whole (the graph's at its longest too), below their frames' captions,
// and its painted labels inside its pictures and apart.
TEST_F(PolarsWiringTest, TheViewerShowsItsReadoutsWhole)
{
    bool opened = false;
    windConditions(
        [&](FrmWind& wind) {
            clickItem(wind.lstSetUps, "Full Sail");
            QTest::mouseClick(wind.Command1, Qt::LeftButton);
        },
        [&](QWidget* w) {
            auto* viewer = qobject_cast<FrmPolarPlot*>(w);
            ASSERT_NE(viewer, nullptr);
            opened = true;
            QTest::mouseClick(viewer->optWindPlot[11], Qt::LeftButton, {}, QPoint(6, viewer->optWindPlot[11]->height() / 2));
            for (const QPointF at : {QPointF(44, 4.4), QPointF(179.6, 0.1)}) {
                movePointer(viewer->pctSpeedVsAngle, at);
                EXPECT_TRUE(viewer->lblWindAngle->text().startsWith("Cursor Position - Angle Axis "));
                expectWhole(viewer->lblWindAngle, belowCaption(viewer->frmSpeedvsAngleMouse), "graph readout");
            }
            EXPECT_TRUE(viewer->lblWindAngle->text().endsWith("°  Boat Axis = 0.1")) << viewer->lblWindAngle->text().toStdString();
            movePointer(viewer->Picture1, {60, 40});
            expectWhole(viewer->lblPolarCursor, belowCaption(viewer->frmPolarCursor), "diagram readout");
            expectWhole(viewer->lblBoatSpeedvsWindAngle, viewer->rect(), "graph caption");
            for (QWidget* a : std::initializer_list<QWidget*>{viewer->frmPolarCursor, viewer->Picture1, viewer->Frame1,
                                                               viewer->frmSpeedvsAngleMouse, viewer->pctSpeedVsAngle,
                                                               viewer->pctWindAngleScale, viewer->lblBoatSpeedvsWindAngle,
                                                               viewer->txtEstBoatSpeed})
                for (QWidget* b : std::initializer_list<QWidget*>{viewer->Label2, viewer->Frame1, viewer->pctWindAngleScale})
                    if (a != b) {
                        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                            << a->metaObject()->className() << " over " << b->metaObject()->className();
                    }
            const auto fm = [](const PolarPicture* p) { return QFontMetricsF(p->font(), p); };
            const auto rect = [](const PolarPicture* p) { return QRectF(QPointF(0, 0), QSizeF(p->size())); };
            expectApart(PolarGridLabels(rect(viewer->Picture1), fm(viewer->Picture1)), viewer->Picture1, "diagram");
            expectApart(SpeedVsAngleScaleLabels(rect(viewer->pctWindAngleScale), fm(viewer->pctWindAngleScale)),
                        viewer->pctWindAngleScale, "angle scale");
        });
    EXPECT_TRUE(opened);
}

namespace {

// The user's copy of the polar database replaced by 2,000 random bytes before the program starts.
class UnreadablePolarsTest : public PolarsWiringTest {
protected:
    void beforeProgramStarts() override
    {
        QDir().mkpath(QFileInfo(userCopy()).absolutePath());
        QByteArray noise(2000, '\0');
        uint32_t x = 2463534242u; // a fixed xorshift run: the same bytes every time
        for (char& c : noise) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x & 0xff);
        }
        ASSERT_TRUE(test::writeFile(userCopy(), noise));
        bytes = noise;
    }
    QByteArray bytes;
};

} // namespace

// A polar database that is no database: Wind > "Wind Conditions" says, naming the file by its
// path, that it cannot be read, when the empty set-up list shows; each command that needs a set-up
// says so again instead of "Select a set up" (there is none to select); the file is left byte for
// byte as it was, after the start and after the window.
TEST_F(UnreadablePolarsTest, AnUnreadablePolarDatabaseIsSaidByNameAndLeftAsItIs)
{
    EXPECT_EQ(test::readFile(userCopy()), bytes) << "the start changed the polar database";
    const QString named = QStringLiteral("The polar database %1 cannot be read").arg(QDir::toNativeSeparators(userCopy()));
    QStringList atOpen, commands;
    bool polarOpened = false;
    windConditions(
        [&](FrmWind& wind) {
            atOpen = messages;
            messages.clear();
            EXPECT_EQ(wind.lstSetUps->count(), 0);
            wind.txtWindSpeed->setText(QStringLiteral("10"));
            wind.txtWindDir->setText(QStringLiteral("90"));
            wind.txtHeading->setText(QStringLiteral("45"));
            QTest::mouseClick(wind.cmdCalc, Qt::LeftButton); // "Estimate Boat Speed"
            QTest::mouseClick(wind.Command1, Qt::LeftButton); // "Display Polar Plot"
            wind.mnuEditPolar->trigger();
            commands = messages;
        },
        [&](QWidget*) { polarOpened = true; });
    EXPECT_FALSE(polarOpened);
    ASSERT_EQ(atOpen.size(), 1) << atOpen.join(" | ").toStdString();
    EXPECT_TRUE(atOpen[0].startsWith(named)) << atOpen[0].toStdString();
    ASSERT_EQ(commands.size(), 3) << commands.join(" | ").toStdString();
    for (const QString& said : commands) {
        EXPECT_TRUE(said.startsWith(named)) << said.toStdString();
        EXPECT_TRUE(said.contains("There is no set up to select")) << said.toStdString();
        EXPECT_FALSE(said.startsWith("Select a set up"));
    }
    EXPECT_EQ(test::readFile(userCopy()), bytes) << "the window changed the polar database";
}
