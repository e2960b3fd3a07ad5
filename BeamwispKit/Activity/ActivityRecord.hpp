#pragma once

#include "BeamwispKit/KeepAwake/HolderKind.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace beamwisp {

struct ActivityRecordKindCases {
    enum Case : std::uint8_t { started, ended, paused, resumed, span };
    static constexpr RawTextCase<Case> table[] = {
        {started, "started"}, {ended, "ended"}, {paused, "paused"}, {resumed, "resumed"}, {span, "span"},
    };
};

// One entry of the activity log: an event, or a span from `date` to `end`.
struct ActivityRecord {
    // Written as its case name.
    class Kind : public TextEnumeration<Kind, ActivityRecordKindCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    Date date;  // when the event happened or the span began
    Kind kind = Kind::started;
    std::string detail;  // the holder label or the event text
    std::optional<HolderKind> holderKind;
    std::optional<Date> end;

    friend bool operator==(const ActivityRecord&, const ActivityRecord&) = default;
};

}  // namespace beamwisp
