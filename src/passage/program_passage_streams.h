#pragma once
// The passage calculation's stream look-up over the program's streams service: the stream of
// the nearest diamond within reach at a place and time (what CalculateStreamAtPosition answers),
// and the reference ports' tides put back afterwards (InitialiseTides, FillPortTideSummaries).
//
// A passage asks for the stream tens of thousands of times, at the same few moments again and
// again (each pass of a leg steps through the same times; a departure sweep revisits the same
// minutes). The tide moment of every reference port depends only on the minute of the day, so
// by default the moments of each minute asked for are worked out once (an hour of minutes at a
// time) by the streams service itself, and kept; a look-up is then the nearest-diamond search
// and the diamond's stream, the same bits as CalculateStreamAtPosition gives. The kept days carry
// what they were made from, the diamond table's generation and the reference ports' tide inputs
// (refTideInputsKey: summer time, the ports the diamonds name, the ports' constants), compared at
// every look-up: a change of any of them, by whichever window, forgets them, so the object lives
// as long as the program and still gives what a fresh one would. A look-up asks the disk
// nothing: the files are looked at where a calculation begins (lookAtFiles).

#include "passage/passage_streams.h"

#include <memory>

namespace corvane {

class ProgramPassageStreams final : public PassageStreams {
public:
    // cacheMoments false: every look-up goes through CalculateStreamAtPosition.
    explicit ProgramPassageStreams(bool cacheMoments = true);
    ~ProgramPassageStreams() override;
    ProgramPassageStreams(const ProgramPassageStreams&) = delete;
    ProgramPassageStreams& operator=(const ProgramPassageStreams&) = delete;

    bool streamAt(float lat, float lon, float hours, int16_t dayOfYear, int16_t year, float& rate, float& direction,
                  QString* label) override;
    // The area's diamond file and the reference ports file as they stand (LookAtStreamFiles).
    void lookAtFiles() override;
    // InitialiseTides for the day when the tides are for another day, then the summaries at
    // `hours` of the working day.
    void restoreTides(float hours, int16_t dayOfYear, int16_t year) override;
    // The tides of the working date, with the summaries at the working time
    // (TidesAtWorkingTime): a calculation may have left them on another day.
    void restoreWorkingDate() override;
    std::vector<ReferencePortTides> referencePortTides() override;

private:
    struct Cache;
    std::unique_ptr<Cache> m_cache; // null when look-ups are not cached
};

} // namespace corvane
