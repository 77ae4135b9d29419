#pragma once
// The passage calculation in the program: its results store as the main window's commands and
// the chart's keys touch it, the main window as the passage windows see it, and the windows of
// the Route menu (route calculation, last results, calculation history). ProgramPassageGps
// gives the passage windows the GPS of the instruments.

#include "app/windows/shell_seams.h"
#include "chart/windows/chart_seams.h"
#include "passage/windows/passage_main_window.h"
#include "passage/windows/passage_window_seams.h"

#include <QPointer>

namespace corvane {

class FrmChart;
class PassageService;
class PassageStreams;
class RouteService;
namespace instruments {
class InstrumentService;
class SerialLibrary;
}

class ProgramPassage final : public ShellPassage, public ChartPassage, public PassageMainWindow {
public:
    ProgramPassage(PassageService& passage, RouteService& route, PassageStreams& streams);
    // The main window the passage windows are shown over and report to.
    void attach(FrmChart* window);
    // The GPS readout of the route calculation (may stay unset: no readout) and the wind entry
    // (unset while the program has none: "Wind" is disabled).
    void setGps(PassageGps* gps) { m_gps = gps; }
    void setWind(PassageWind* wind) { m_wind = wind; }
    PassageWind* wind() const { return m_wind; }
    // The program's true wind direction (TrueWindDirection), which the route calculation's
    // "Tack ?" starts from; unset: 0.
    void setTrueWindDirection(const float* direction) { m_trueWindDirection = direction; }
    float trueWindDirection() const { return m_trueWindDirection ? *m_trueWindDirection : 0.0f; }

    // The Route menu's windows, modal over the main window.
    void showCalcRoute();
    // "No Results to display" while the store holds no calculation's lines, or holds those of a
    // calculation whose inputs are no longer in force (which then goes everywhere it shows).
    void showLastResults();
    void showHistory();

    // ShellPassage
    void SetUseLeewayInCalc(int16_t useLeeway) override;
    void ClearComputedTrack() override;
    void DropRouteResults() override;
    bool ResultsOutdated() override { return m_passage.ResultsOutdated(); }
    void SetResultsKind(int16_t kind) override;

    // ChartPassage
    bool RouteCalcRunning() const override;
    void ClearComputedResults() override;
    void ResetPassageState() override;
    void ResetWorkingTime() override;
    bool ComputedTrackShown() const override;

    // PassageMainWindow
    void UpdateStatusBar() override;
    void UpdateCaption() override;
    void SetCaptionStatusText(const QString& text) override;
    void UpdateRouteCombo() override;
    void ClearRouteList() override;
    void AddRouteListLine(const QString& line) override;
    void InsertRouteListLine(int position, const QString& line) override;
    void RemoveRouteListLine(int position) override;
    void SelectRouteListLine(int position) override;
    void SetRouteListText(const QString& text) override;
    int RouteListCount() const override;
    void SetResultsMenuEnabled(bool enabled) override;
    void SetClockTimerEnabled(bool enabled) override;
    void DividersOff() override;
    void DropCalculationResults() override { ClearComputedResults(); }
    void AnimateMenusEnable() override;
    void RedrawChart() override;
    void RefreshTides() override;
    void RefreshCursorReadout() override;

private:
    PassageService& m_passage;
    RouteService& m_route;
    PassageStreams& m_streams;
    PassageGps* m_gps = nullptr;
    PassageWind* m_wind = nullptr;
    const float* m_trueWindDirection = nullptr;
    QPointer<FrmChart> m_window;
};

// The GPS of the instruments as the passage windows use it.
class ProgramPassageGps final : public PassageGps {
public:
    ProgramPassageGps(instruments::InstrumentService& service, instruments::SerialLibrary& serial)
        : m_service(service), m_serial(serial)
    {
    }
    bool gpsOn() const override;
    bool ownBoatFix(float& lat, float& lon, std::optional<float>& speed, std::optional<float>& course) const override;
    void watchFix(QObject* window, std::function<void()> changed) override;
    QString gpsPositionText() const override;
    QString gpsHeadingText() const override;
    void showSingleWaypointUpload(QWidget* parent, std::function<UploadDestination()> destination) override;

private:
    instruments::InstrumentService& m_service;
    instruments::SerialLibrary& m_serial;
};

} // namespace corvane
