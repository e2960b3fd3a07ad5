#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <functional>
#include <optional>

// What adding or removing minutes does to the manual session.
namespace beamwisp::SessionAdjust {

// Start the manual session anew with a duration, stop it, or leave it. Compared by case and payload.
class Outcome {
public:
    enum class Kind { start, stop, unchanged };

    static Outcome start(AwakeDuration duration) { return Outcome(Kind::start, duration); }
    static Outcome stop() { return Outcome(Kind::stop, std::nullopt); }
    static Outcome unchanged() { return Outcome(Kind::unchanged, std::nullopt); }

    Kind kind() const { return m_kind; }
    // The payload of start; absent for the other cases.
    const std::optional<AwakeDuration>& duration() const { return m_duration; }

    friend bool operator==(const Outcome&, const Outcome&) = default;

private:
    Outcome(Kind kind, std::optional<AwakeDuration> duration) : m_kind(kind), m_duration(duration) {}

    Kind m_kind;
    std::optional<AwakeDuration> m_duration;
};

// `manual` is the manual session's holder (nullptr without one); only its expiry is read.
// No session: more minutes start one for that many minutes. An open-ended session: more minutes
// make it end that many minutes from now. A session with an end (one already past counts from
// now): the end moves by the minutes, and a new end less than 60 s after now stops it. Fewer
// minutes never start anything; 0 changes nothing. Any 64-bit count is safe: the arithmetic is
// in seconds as doubles, so the extremes give a far date or a stop, never an overflow.
Outcome adjust(const Holder* manual, long long minutes, Date now);

}  // namespace beamwisp::SessionAdjust

template <>
struct std::hash<beamwisp::SessionAdjust::Outcome> {
    std::size_t operator()(const beamwisp::SessionAdjust::Outcome& outcome) const noexcept;
};
