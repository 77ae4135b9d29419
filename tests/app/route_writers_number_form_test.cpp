// Every command that writes a route as GPX writes each position in the one number form: the
// single's value with nine decimals and "." ("0.978333414", "-2.700000048"), never the texts the
// waypoint file it was taken from gave it (" 0.9783334", " -2.7"). The route is made of two
// sample waypoints whose file writes them so, and each writer's file is read back as text.
#include "sample_program_fixture.h"

#include "routes/windows/frm_route_save.h"
#include "routes/windows/frm_route_way_points.h"
#include "menu_items.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>
#include <map>

namespace corvane {
namespace {

class RouteWritersNumberForm : public test::SampleProgramTest {
public:
    using SampleProgramTest::nextFile;
    using SampleProgramTest::parts;
    using SampleProgramTest::window;
    using SampleProgramTest::withModals;

    // Route > Create > By Waypoint List with Dungeness and Granvill Buoy added; `inside` then
    // works the window.
    void inWaypointList(const std::function<void(FrmRouteWayPoints&)>& inside)
    {
        withModals([&] { test::chooseMenuItem(*window, "mnuRouteWaypoints"); }, [&](QWidget* w) {
            auto* list = qobject_cast<FrmRouteWayPoints*>(w);
            if (!list)
                return;
            for (const char* name : {"Dungeness", "Granvill Buoy"}) {
                const QList<QListWidgetItem*> line = list->List1->findItems(QString::fromLatin1(name), Qt::MatchStartsWith);
                ASSERT_EQ(line.size(), 1) << name;
                QTest::mouseClick(list->List1->viewport(), Qt::LeftButton, {}, list->List1->visualItemRect(line.first()).center());
                QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
            }
            ASSERT_EQ(list->lstNewPoints->count(), 2);
            inside(*list);
            if (list->isVisible()) {
                answer = true;
                shut(list);
            }
        });
    }

    // The lat and lon texts of each point element of the file, by the point's name.
    static std::map<QString, std::pair<QString, QString>> positionTexts(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&f);
        std::map<QString, std::pair<QString, QString>> out;
        std::pair<QString, QString> at;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("rtept") || xml.name() == QLatin1String("wpt"))
                at = {xml.attributes().value(QLatin1String("lat")).toString(),
                      xml.attributes().value(QLatin1String("lon")).toString()};
            else if (xml.name() == QLatin1String("name"))
                out[xml.readElementText()] = at;
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return out;
    }
};

struct RouteWriter {
    const char* command;
    // Writes the route of the two waypoints to `path` as the command does.
    std::function<void(RouteWritersNumberForm&, const QString& path)> write;
};

} // namespace

TEST_F(RouteWritersNumberForm, EveryRouteWriterWritesPositionsInTheOneNumberForm)
{
    const std::vector<RouteWriter> writers = {
        {"By Waypoint List > Save",
         [](RouteWritersNumberForm& t, const QString& path) {
             t.nextFile = path;
             t.inWaypointList([](FrmRouteWayPoints& w) { QTest::mouseClick(w.cmdSave, Qt::LeftButton); });
         }},
        {"By Waypoint List > OK, then File > Route > Save Current Route",
         [](RouteWritersNumberForm& t, const QString& path) {
             t.inWaypointList([](FrmRouteWayPoints& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); });
             ASSERT_EQ(t.parts.routes.pointCount(), 2);
             t.nextFile = path;
             t.withModals([&] { test::chooseMenuItem(*t.window, "mnuSaveCurrentRoute"); }, [](QWidget* w) {
                 if (auto* save = qobject_cast<FrmRouteSave*>(w))
                     QTest::mouseClick(save->cmdOK, Qt::LeftButton);
             });
         }},
    };
    // The waypoint file's own texts for these points are " 0.9783334" and " -2.7".
    const std::map<QString, std::pair<QString, QString>> expected = {
        {QStringLiteral("Dungeness"), {QStringLiteral("50.900001526"), QStringLiteral("0.978333414")}},
        {QStringLiteral("Granvill Buoy"), {QStringLiteral("48.816669464"), QStringLiteral("-2.700000048")}},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const RouteWriter& writer : writers) {
            SCOPED_TRACE(std::string(writer.command) + ", " + locale.name().toStdString());
            const QString path = routesFolderIn(folders->documents()) + QStringLiteral("/Written ") +
                                 QString::number(qHash(QString::fromLatin1(writer.command) + locale.name())) + QStringLiteral(".gpx");
            writer.write(*this, path);
            ASSERT_TRUE(QFile::exists(path)) << messages.join(" | ").toStdString();
            EXPECT_EQ(positionTexts(path), expected) << test::readFile(path).toStdString();
        }
    }
    QLocale::setDefault(before);
}

} // namespace corvane
