#pragma once

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace beamwisp {

// One entry of the keep-awake controller's event log. Compared and hashed over all three fields.
struct KeepAwakeEvent {
    struct KindCases {
        enum Case : std::uint8_t {
            started,
            changed,
            stopped,
            expired,
            holderAdded,
            holderRemoved,
            stoppedEverything,
            paused,
            resumed,
            displayChanged,
        };
        static constexpr RawTextCase<Case> table[] = {
            {started, "started"},
            {changed, "changed"},
            {stopped, "stopped"},
            {expired, "expired"},
            {holderAdded, "holderAdded"},
            {holderRemoved, "holderRemoved"},
            {stoppedEverything, "stoppedEverything"},
            {paused, "paused"},
            {resumed, "resumed"},
            {displayChanged, "displayChanged"},
        };
    };
    // Stored by raw text, the case name.
    class Kind : public TextEnumeration<Kind, KindCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    Date date;
    Kind kind;
    std::string detail;  // the human-readable line

    // {"date":…,"kind":"started","detail":"Session for 1 hour"}; the date in the enclosing document's form.
    OrderedJSON toJSON(JSONDateForm dateForm) const;
    // All three keys are required; throws JSONDecodingError (dataCorrupted for an unknown kind text).
    static KeepAwakeEvent fromJSON(const OrderedJSON& json, JSONDateForm dateForm);

    friend bool operator==(const KeepAwakeEvent&, const KeepAwakeEvent&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::KeepAwakeEvent::Kind> : beamwisp::TextEnumerationHash<beamwisp::KeepAwakeEvent::Kind> {};

template <>
struct std::hash<beamwisp::KeepAwakeEvent> {
    std::size_t operator()(const beamwisp::KeepAwakeEvent& event) const noexcept;
};
