#pragma once

#include "Linux/DBus/Bus.hpp"

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// One running copy per user session. The first copy owns the application's name on the session
// bus and serves org.freedesktop.Application there; a later copy finds the name taken and hands
// its "beamwisp:" URLs to the first through Open (none when it was launched without any, as
// Activate hands over), then leaves. ActivateAction carries out the
// desktop entry's actions (keep-awake, stop, toggle) as the URLs that do the same, and refuses any
// other name with org.freedesktop.DBus.Error.InvalidArgs.
class SingleInstance {
public:
    static constexpr const char* applicationInterface = "org.freedesktop.Application";
    enum class Outcome { first, forwarded, failed };

    // The object path of a bus name: "org.beamwisp.Beamwisp" is "/org/beamwisp/Beamwisp".
    static std::string objectPath(const std::string& busName);

    // Takes `busName` on `bus` for this copy, or hands `urls` to the copy that holds it. `open`
    // receives the URLs that later copies hand over (an empty list from a launch without any) and
    // those of the actions; it runs on the bus's thread.
    static Outcome claim(Bus& bus, const std::string& busName, const std::vector<std::string>& urls,
                         std::function<void(const std::vector<std::string>&)> open, BusSlot& served);
};

}  // namespace beamwisp
