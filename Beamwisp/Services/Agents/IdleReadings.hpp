#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Linux/Idle/InputIdleTime.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace beamwisp {

// Input idle times, in seconds, from `from` up to but not including `below`.
struct IdleRange {
    double from = -std::numeric_limits<double>::infinity();
    double below = std::numeric_limits<double>::infinity();

    bool contains(double seconds) const { return seconds >= from && seconds < below; }
    friend bool operator==(const IdleRange&, const IdleRange&) = default;
};

// The input idle time as a worker thread reads it for its owner, who wants to hear only of
// readings in a range, such as an idleness long enough to count as away. Each question to the
// desktop costs a round trip, so none is asked while no range is watched or sooner than a reading
// could land in it: idleness grows no faster than time, so a reading of 100 s waits 1,700 s for a
// range from 1,800 s. An unanswered question is asked again after a while, for a desktop whose
// service comes up late.
//
// Made anywhere, then used on one thread alone; the reader is made there at the first question.
class IdleReadings {
public:
    // Makes the reader on the reading thread: one of its own, with its own connections.
    using Maker = std::function<std::unique_ptr<InputIdleTime>()>;

    static constexpr double unansweredRetrySeconds = 300;

    // Without a maker nothing is ever read. The timing must outlive this.
    IdleReadings(Maker make, const SerialQueue::Timing& timing) : m_make(std::move(make)), m_timing(timing) {}

    // The range to hear of from now on, asked at the next read; none: nothing is asked.
    void watch(std::optional<IdleRange> range);
    // The idle time, when a question was due, the desktop answered and the answer is in the range.
    std::optional<double> read();

private:
    Maker m_make;
    const SerialQueue::Timing& m_timing;
    std::unique_ptr<InputIdleTime> m_reader;
    std::optional<IdleRange> m_range;
    double m_dueAt = -std::numeric_limits<double>::infinity();  // in the timing's seconds
};

}  // namespace beamwisp
