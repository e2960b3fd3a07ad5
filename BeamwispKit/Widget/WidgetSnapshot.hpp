#pragma once

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// The keep-awake state as the application publishes it for the widget, which runs in another
// process and sees nothing else. Compared and hashed over all eight fields, in order.
struct WidgetSnapshot {
    struct StatusCases {
        enum Case : std::uint8_t { idle, awake, automatic, paused };
        static constexpr RawTextCase<Case> table[] = {
            {idle, "idle"},
            {awake, "awake"},
            {automatic, "automatic"},
            {paused, "paused"},
        };
    };
    // The main state the widget shows; stored by raw text. awake means a manual session is among
    // the holders, automatic that only automatic holders keep the computer awake.
    class Status : public TextEnumeration<Status, StatusCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    bool appRunning = false;  // false only in notRunning()
    Status status = Status::idle;
    bool manualActive = false;  // a manual session is among the holders
    std::optional<Date> manualStart;
    std::optional<Date> manualEnd;            // absent for a session that runs until stopped, or none
    std::optional<std::string> primaryLabel;  // the first holder's label
    std::int64_t moreHolders = 0;             // holders besides the first
    std::optional<std::string> pauseTitle;    // "Paused: low battery", … while paused

    // What a widget shows when the application is not running or has published nothing.
    static WidgetSnapshot notRunning() { return {}; }

    // The snapshot of a state. The manual session is the first holder of kind manual; the pause
    // title leaves out the battery percent.
    static WidgetSnapshot from(const KeepAwakeState& state);

    bool isAwake() const { return status == Status::awake || status == Status::automatic; }

    // The snapshot as it reads at `date` once a timed manual session is over (its end itself
    // counts as over): the session and the first holder's label are gone, and the state falls
    // back to what else held the computer. Unchanged before the end, or without one.
    WidgetSnapshot projected(Date date) const;

    // The dates the widget's timeline needs: `date`, then the end of a timed manual session when
    // that is strictly later. So the widget changes when the session ends without a new write.
    std::vector<Date> timelineDates(Date date) const;

    // An object with the eight fields under their names, dates as seconds since 2001 with their
    // fraction, absent ones left out. Throws JSONEncodingError for a date that is not finite.
    OrderedJSON toJSON() const;
    // Requires "appRunning", "status", "manualActive" and "moreHolders" with their JSON types and
    // a status text of one of the four cases; a missing or null optional reads as absent, other
    // keys are ignored. Throws JSONDecodingError.
    static WidgetSnapshot fromJSON(const OrderedJSON& json);

    friend bool operator==(const WidgetSnapshot&, const WidgetSnapshot&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WidgetSnapshot::Status> : beamwisp::TextEnumerationHash<beamwisp::WidgetSnapshot::Status> {};

template <>
struct std::hash<beamwisp::WidgetSnapshot> {
    std::size_t operator()(const beamwisp::WidgetSnapshot& snapshot) const noexcept;
};
