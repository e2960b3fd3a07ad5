#pragma once

#include "Beamwisp/Services/Automation/AutomationSignalSources.hpp"
#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "Linux/Signals/SignalReading.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace beamwisp {

// The running applications by desktop-file id, and the one in front (absent when none is, or
// when the desktop cannot tell).
struct RunningAppsReading {
    TextSet running;
    std::optional<std::string> frontmost;

    friend bool operator==(const RunningAppsReading&, const RunningAppsReading&) = default;
};

// What the automation sources read the machine through. Change notices are told on the main
// thread, and stop when their observation goes. The main-thread readings are quick; the process
// table and the polled probes are read only on a worker thread, one read at a time.
class SignalProbes {
public:
    // A subscription to change notices; letting it go ends them.
    class Observation {
    public:
        virtual ~Observation() = default;
    };
    using Observing = std::unique_ptr<Observation>;
    using Changed = std::function<void()>;
    using FolderChanges = std::function<void(std::vector<std::string> changedPaths)>;

    virtual ~SignalProbes() = default;

    // Main thread.
    virtual Observing observePower(Changed changed) = 0;
    virtual bool onBattery() = 0;
    virtual Observing observeWiFi(Changed changed) = 0;
    virtual std::optional<std::string> wifiNetworkName() = 0;
    virtual Observing observeDisplays(Changed changed) = 0;
    virtual bool externalDisplayConnected() = 0;
    virtual Observing observeApps(Changed changed) = 0;
    virtual RunningAppsReading runningApps() = 0;
    // Mounts, unmounts and renames alike.
    virtual Observing observeVolumes(Changed changed) = 0;
    virtual std::vector<MountedVolume> mountedVolumes() = 0;
    // A started monitor, loaded for now; a change of the store reaches `changed` after the
    // monitor has loaded again.
    virtual std::unique_ptr<CalendarMonitoring> calendar(Changed changed) = 0;
    // The paths of items that changed under the folders, gathered over a short while.
    virtual Observing observeFolders(const std::set<std::string>& folders, FolderChanges changed) = 0;

    // Worker thread only.
    // The key (ProcessMatch::key) of every running process's name.
    virtual TextSet processNames() = 0;
    virtual SignalReading capture(const SystemSignals& signals, Date now) = 0;
};

}  // namespace beamwisp
