#pragma once

#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

struct ActivityRecordKindCases {
    enum Case : std::uint8_t { started, ended, paused, resumed, span };
    static constexpr RawTextCase<Case> table[] = {
        {started, "started"}, {ended, "ended"}, {paused, "paused"}, {resumed, "resumed"}, {span, "span"},
    };
};

// One entry of the activity log: an event (a holder started or ended, keeping awake paused or
// resumed), or a span of awake time from `date` to `end` attributed to one holder kind. Compared
// and hashed over all five fields.
struct ActivityRecord {
    // Written as its case name.
    class Kind : public TextEnumeration<Kind, ActivityRecordKindCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    Date date;  // when the event happened; for a span, its start
    Kind kind = Kind::started;
    // Started and ended: the holder's label, first character upper-cased; paused: the pause
    // sentence; resumed: "Resumed"; span: empty.
    std::string detail;
    std::optional<HolderKind> holderKind;  // absent for paused and resumed
    std::optional<Date> end;               // a span's end; absent for every event

    // Every kind but span.
    bool isEvent() const { return kind != Kind::span; }
    // "Started: " or "Ended: " before the detail; the detail alone for the other kinds.
    std::string line() const;
    // The symbol image of the history row: by kind, and for started by holder kind.
    std::string_view symbol() const;

    // One line of a month file, without its line feed: compact JSON with the keys in byte order
    // ("date", "detail", "end", "holderKind", "kind"), dates as milliseconds since 1970 with the
    // fraction kept, "/" unescaped, absent values left out. Throws JSONEncodingError for a date
    // that is no finite number.
    std::string jsonLine() const;
    // Reads one such line leniently: "date" (a number), "detail" (a string) and "kind" (a known
    // case) are required, "holderKind" and "end" may be missing or null, other keys are ignored.
    // Absent for anything else, so one bad line costs only itself.
    static std::optional<ActivityRecord> fromJSONLine(std::string_view line);

    friend bool operator==(const ActivityRecord&, const ActivityRecord&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ActivityRecord::Kind> : beamwisp::TextEnumerationHash<beamwisp::ActivityRecord::Kind> {};

template <>
struct std::hash<beamwisp::ActivityRecord> {
    std::size_t operator()(const beamwisp::ActivityRecord& record) const noexcept;
};
