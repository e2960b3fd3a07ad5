#pragma once

#include "Linux/DBus/Bus.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The applications that run, by desktop-file id, as the user's systemd manager knows them.
// Desktops start each application in a unit of its own, named by convention
// "app-[<launcher>-]<id>-<random>.scope" or "app-[<launcher>-]<id>[@<random>].service", with
// the dashes of the id escaped ("\x2d"). The manager's UnitNew and UnitRemoved signals stand for
// a launch and an exit; they count only from the connection that owns the manager's name. The
// bus is driven by the main loop, which `onChange` runs on. Main thread only.
class RunningApplications {
public:
    static constexpr const char* managerName = "org.freedesktop.systemd1";
    static constexpr const char* managerPath = "/org/freedesktop/systemd1";
    static constexpr const char* managerInterface = "org.freedesktop.systemd1.Manager";

    // The session bus, which must outlive this.
    explicit RunningApplications(Bus& sessionBus);
    ~RunningApplications();
    RunningApplications(const RunningApplications&) = delete;
    RunningApplications& operator=(const RunningApplications&) = delete;

    // Told after each launch or exit of an application unit.
    std::function<void()> onChange;

    // Asks the manager to tell of its units, subscribes and lists the application units that are
    // loaded and not inactive. A manager that doesn't answer is no error: nothing runs then.
    void start();
    void stop();

    // The ids of the applications that run.
    std::set<std::string> running() const;
    // The id of each running instance (one per unit, so an application run twice comes twice), in
    // the order of the units' names.
    std::vector<std::string> instances() const;
    // The same, asked of the manager once, without following it (for a menu about to open).
    static std::vector<std::string> instances(Bus& sessionBus);

    // The desktop-file id a unit name carries by the convention; absent for any other unit.
    static std::optional<std::string> applicationID(std::string_view unitName);
    // The application whose unit holds the process, from <proc>/<pid>/cgroup; absent when the
    // process is gone or is in no application's unit.
    static std::optional<std::string> applicationOfProcess(std::int32_t pid,
                                                           const std::filesystem::path& procRoot = "/proc");

private:
    // Adds the application units that are loaded and not inactive to `units` (unit name → id).
    static void listUnits(Bus& bus, std::map<std::string, std::string>& units);
    void unitNew(Message& message);
    void unitRemoved(Message& message);

    Bus& m_bus;
    std::vector<BusSlot> m_subscriptions;
    std::map<std::string, std::string> m_units;  // unit name → application id
    bool m_subscribed = false;
};

}  // namespace beamwisp
