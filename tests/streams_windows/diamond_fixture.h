#pragma once
// A small sea area for the diamond windows: a reference ports file with one port ("DOVER") and
// a diamond file, written into a temporary copy of the program folder, and the program-wide
// tables loaded from them as the main window's loading chain does.

#include "foundation/config.h"
#include "foundation/messages.h"
#include "foundation/program_clock.h"
#include "platform/folders.h"
#include "streams/diamond_file.h"
#include "streams/diamonds.h"
#include "streams/stream_results.h"
#include "streams/stream_service.h"
#include "support/test_support.h"
#include "tides/port_file.h"
#include "tides/reference_ports.h"

#include <QDir>
#include <QStringList>
#include <vector>

namespace corvane::test {

inline RefPortRecord sampleRefPort(const QString& name)
{
    RefPortRecord r;
    r.PortNumberText = QStringLiteral("1");
    r.PortName = name;
    r.Lat = 51.1f;
    r.Lon = 1.3f;
    r.ZoneLetter = 'L';
    r.Z0 = 3.7f;
    r.M2g = 330.0f;
    r.M2Hm = 2.2f;
    r.S2g = 20.0f;
    r.S2Hm = 0.7f;
    r.K1g = 10.0f;
    r.K1Hm = 0.07f;
    r.O1g = 190.0f;
    r.O1Hm = 0.05f;
    r.MonthlyM2Hm.fill(2.2f);
    return r;
}

// A diamond at (lat, lon) referred to port 1, with a stream that turns at high water.
inline DiamondRecord sampleDiamond(float chart, float number, float lat, float lon)
{
    DiamondRecord d;
    d.ChartNo = chart;
    d.DiamondNo = number;
    d.RefPortNo = 1;
    d.Sprange = 6.0f;
    d.Nprange = 3.2f;
    d.Lat = lat;
    d.Lon = lon;
    for (int s = 1; s <= 13; ++s) {
        d.Dir[s] = s <= 6 ? 225.0f : 45.0f;
        const float strength = static_cast<float>(6 - std::abs(s - (s <= 6 ? 3 : 10)) * 2) / 3.0f;
        d.SpRate[s] = std::round(strength * 10.0f) / 10.0f;
        d.NpRate[s] = std::round(strength * 5.0f) / 10.0f;
    }
    d.Dir[5] = 7.0f;
    d.SpRate[5] = 1.2f;
    d.NpRate[5] = 0.0f;
    return d;
}

class DiamondArea {
public:
    explicit DiamondArea(const std::vector<DiamondRecord>& records)
        : folders(true)
    {
        oldHandler = setMessageHandler([this](const QString& text, const QString&) { messages << text; });
        QDir().mkpath(folders.app() + QStringLiteral("/TS"));
        const std::vector<RefPortRecord> ports{sampleRefPort(QStringLiteral("DOVER"))};
        writeRefPortFile(folders.app() + QStringLiteral("/Refports.hc"), ports);
        writeRefPortFile(folders.app() + QStringLiteral("/TS/Refports.hc"), ports);
        savedConfig = Config;
        Config.TidalAreaName = QStringLiteral("Test Area");
        Config.PortsFileName = QStringLiteral("UK.hc");
        Config.HomePortIndex = 76;
        Config.SlackWaterThreshold = 0.8f;
        Config.PCClockSummerTime = 0;
        diamondPath = AreaDiamondFilePath();
        writeDiamondFile(diamondPath, records);
        SetProgramDate(345, 2026, 10.5f); // 11 Dec 2026, a Friday
        ResetStreamService();
        FindRefPorts();
        InitialiseTides(0, 0);
        FillPortTideSummaries(-1, ProgramHours);
        LoadDiamonds();
        int16_t n = 0;
        CalculateTidalStreams(n);
    }
    ~DiamondArea()
    {
        Config = savedConfig;
        Diamond.assign(1, DiamondRecord{});
        RefPortNumbers.assign(1, 0);
        ResetStreamService();
        setMessageHandler(oldHandler);
    }

    TempFolders folders;
    QString diamondPath;
    QStringList messages;

private:
    ConfigRecord savedConfig;
    MessageHandler oldHandler;
};

} // namespace corvane::test
