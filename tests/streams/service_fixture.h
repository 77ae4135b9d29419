#pragma once
// An <App> folder with a small reference ports file and a diamond file, loaded the way the
// main window's chart chain loads them.

#include "diamond_fixtures.h"
#include "foundation/config.h"
#include "foundation/messages.h"
#include "streams/diamonds.h"
#include "streams/stream_service.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace corvane::test {

// Two reference ports with semi-diurnal tides of different phase (record 1 "DOVER", record 2
// "CALAIS").
inline std::vector<RefPortRecord> referencePorts()
{
    auto port = [](const char* name, float z0, float m2, float m2g, float s2, float s2g) {
        RefPortRecord r;
        r.PortNumberText = QStringLiteral("00001");
        r.PortName = QString::fromLatin1(name).leftJustified(35, QLatin1Char(' '));
        r.Z0 = z0;
        r.M2Hm = m2;
        r.M2g = m2g;
        r.S2Hm = s2;
        r.S2g = s2g;
        r.K1Hm = 0.05f;
        r.K1g = 20;
        r.O1Hm = 0.05f;
        r.O1g = 200;
        r.MonthlyM2Hm.fill(m2);
        r.Lat = 51.1f;
        r.Lon = 1.3f;
        r.ZoneLetter = 'L';
        return r;
    };
    return {port("DOVER", 3.7f, 2.2f, 330, 0.7f, 20), port("CALAIS", 4.0f, 2.4f, 345, 0.75f, 35)};
}

class StreamServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        Config.TidalAreaName = QStringLiteral("Test Area");
        QDir().mkpath(folders.app() + QStringLiteral("/TS"));
        ASSERT_TRUE(writeRefPortFile(folders.app() + QStringLiteral("/Refports.hc"), referencePorts()));
        ResetStreamService();
    }
    void TearDown() override
    {
        setMessageHandler(m_old);
        Diamond.assign(1, DiamondRecord{});
        RefPortNumbers.clear();
        ResetStreamService();
    }
    // Writes the area's diamond file and runs the chart chain for a day.
    void loadArea(const std::vector<DiamondRecord>& records, int16_t day = 100, int16_t year = 2026)
    {
        ASSERT_TRUE(writeDiamondFile(AreaDiamondFilePath(), records));
        FindRefPorts();
        InitialiseTides(day, year);
        FillPortTideSummaries(-1, 0.0f);
        LoadDiamonds();
    }

    TempFolders folders{true};
    QStringList messages;

private:
    MessageHandler m_old;
};

} // namespace corvane::test
