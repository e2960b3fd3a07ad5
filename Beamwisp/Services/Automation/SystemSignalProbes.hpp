#pragma once

#include "Beamwisp/Services/Automation/SignalProbes.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Signals/CPULoadReader.hpp"
#include "Linux/Signals/CalendarStore.hpp"
#include "Linux/Signals/DeviceProbes.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class ActiveWindowWatch;
class RunningApplications;

// The machine's own readings for the automation sources: the power supply and UPower, the
// Wi-Fi network from NetworkManager, display connectors and block devices from kernel events,
// the mount table, running applications from the user's systemd manager with the X11 active
// window in front, the calendar store, inotify for folders, and /proc and /sys for the polls.
// A bus or display that is missing leaves its readings empty.
class SystemSignalProbes final : public SignalProbes {
public:
    struct Surroundings {
        EventLoop& loop;
        WallClock& clock;
        Bus* systemBus = nullptr;   // driven by the loop
        Bus* sessionBus = nullptr;  // driven by the loop
        std::optional<std::string> x11Display{};
        std::function<std::unique_ptr<CalendarStore>()> calendarStore{};  // absent: no calendar
        DeviceProbes::Roots roots{};
        std::filesystem::path mountInfo = "/proc/self/mountinfo";
    };

    explicit SystemSignalProbes(Surroundings surroundings);
    ~SystemSignalProbes() override;

    Observing observePower(Changed changed) override;
    bool onBattery() override;
    Observing observeWiFi(Changed changed) override;
    std::optional<std::string> wifiNetworkName() override;
    Observing observeDisplays(Changed changed) override;
    bool externalDisplayConnected() override;
    Observing observeApps(Changed changed) override;
    RunningAppsReading runningApps() override;
    Observing observeVolumes(Changed changed) override;
    std::vector<MountedVolume> mountedVolumes() override;
    std::unique_ptr<CalendarMonitoring> calendar(Changed changed) override;
    Observing observeFolders(const std::set<std::string>& folders, FolderChanges changed) override;
    TextSet processNames() override;
    SignalReading capture(const SystemSignals& signals, Date now) override;

private:
    class Apps;

    Surroundings m_surroundings;
    DeviceProbes m_devices;
    CPULoadReader m_cpu;
    Apps* m_apps = nullptr;  // while the applications are observed
    // The read thread's own connection, for Bluetooth; opened on first use there.
    std::optional<Bus> m_readBus;
};

}  // namespace beamwisp
