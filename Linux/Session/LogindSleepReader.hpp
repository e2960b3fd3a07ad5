#pragma once

#include "BeamwispKit/AwakeReport/SystemAssertion.hpp"
#include "Foundation/PropertyList.hpp"
#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// What logind knows of who keeps the computer awake and what may still put it to sleep: the
// inhibitor locks, the scheduled shut-down and the lid switch's action. Each answer is read
// afresh; a logind that doesn't answer reads as nothing. The connection is opened on first use
// and again after it broke. One thread.
class LogindSleepReader {
public:
    using Connect = std::function<tl::expected<Bus, DBusError>()>;

    // One lock as ListInhibitors gives it.
    struct Inhibitor {
        std::string what, who, why, mode;
        std::uint32_t uid = 0, pid = 0;
        friend bool operator==(const Inhibitor&, const Inhibitor&) = default;
    };
    // The shut-down that logind has been asked to carry out later.
    struct ScheduledShutdown {
        std::string type;  // "poweroff", "reboot", "halt", …
        std::uint64_t usec = 0;
        friend bool operator==(const ScheduledShutdown&, const ScheduledShutdown&) = default;
    };

    // At most this many locks are read; logind lists few.
    static constexpr std::size_t maximumInhibitors = 1024;

    explicit LogindSleepReader(Connect connect = Bus::openSystem, Bus::Timeout timeout = std::chrono::seconds(2));

    // Every lock held; empty when logind doesn't answer.
    std::vector<Inhibitor> inhibitors();
    // Absent when none is scheduled or logind doesn't answer.
    std::optional<ScheduledShutdown> scheduledShutdown();
    // HandleLidSwitch ("suspend", "ignore", …); absent when logind doesn't answer.
    std::optional<std::string> lidSwitchAction();

    // The blocking locks as power assertions by owning process, in logind's order: a lock on
    // "sleep" prevents all sleep, one on "idle" idle sleep; delay locks and locks on neither are
    // left out. `who` is the process name, `why` the assertion's name; no creation date.
    static SystemAssertion::Table assertionTable(const std::vector<Inhibitor>& inhibitors);
    // The scheduled shut-down as a power event ("eventtype" and "time"): "poweroff" and "halt"
    // shut down, "reboot" restarts; any other type, or a time of 0, is no event.
    static std::vector<PropertyListValue::Dictionary> powerEvents(const std::optional<ScheduledShutdown>& shutdown);
    // Whether a lid action puts the computer to sleep: suspend, hibernate or both.
    static bool isSleepAction(std::string_view action);

private:
    // The open connection, opened now if need be; nullptr when logind's bus can't be reached.
    Bus* bus();

    Connect m_connect;
    Bus::Timeout m_timeout;
    std::optional<Bus> m_bus;
};

}  // namespace beamwisp
