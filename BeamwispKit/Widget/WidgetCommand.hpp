#pragma once

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/UUID.hpp"

#include <cstddef>
#include <functional>

namespace beamwisp {

// The widget's request to start or stop the manual session, left for the application to take.
// Compared and hashed over all three fields.
struct WidgetCommand {
    UUID id;                // new for every command
    bool setAwake = false;  // true: keep the computer awake; false: stop
    Date issuedAt;

    // Whether the command may still be carried out at `date`: at most
    // WidgetShared::commandLifetime seconds old and at most one second ahead of `date` (clocks of
    // two processes may disagree that much), both ends included.
    bool isFresh(Date date) const;

    // The snapshot shows the requested state: the application runs and its manual session is on
    // exactly when the command asked for one. Never while the application is not running.
    bool isAcknowledged(const WidgetSnapshot& snapshot) const {
        return snapshot.appRunning && snapshot.manualActive == setAwake;
    }

    // {"id":"6F1A…","setAwake":true,"issuedAt":740000000.25}: the UUID in upper case, the date as
    // seconds since 2001 with its fraction. Throws JSONEncodingError for a date that is not finite.
    OrderedJSON toJSON() const;
    // Requires all three keys with their JSON types; the UUID is read in any case, other keys are
    // ignored. Throws JSONDecodingError.
    static WidgetCommand fromJSON(const OrderedJSON& json);

    friend bool operator==(const WidgetCommand&, const WidgetCommand&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::WidgetCommand> {
    std::size_t operator()(const beamwisp::WidgetCommand& command) const noexcept;
};
