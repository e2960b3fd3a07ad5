/*
 * Reads the machine for the automation sources through the message buses, kernel events, the mount
 * table and the process file system. Each observe method builds a watcher, starts it and returns a
 * handle that owns it, so dropping the handle ends the notices. Most readings are taken afresh and
 * need no handle, but the running applications come from the live observation and are empty
 * without it. processNames and capture belong to the worker thread, and capture opens a bus
 * connection of its own there.
 */
#include "Beamwisp/Services/Automation/SystemSignalProbes.hpp"

#include "BeamwispKit/Automation/ProcessMatch.hpp"
#include "Foundation/Log.hpp"
#include "Linux/Desktop/ActiveWindowWatch.hpp"
#include "Linux/Files/FolderEventStream.hpp"
#include "Linux/Power/PowerSourceWatcher.hpp"
#include "Linux/Power/UeventMonitor.hpp"
#include "Linux/Processes/ProcessTable.hpp"
#include "Linux/Signals/CalendarMonitor.hpp"
#include "Linux/Signals/MountedVolumes.hpp"
#include "Linux/Signals/WiFiMonitor.hpp"
#include "Linux/Systemd/RunningApplications.hpp"
#include "Linux/Volumes/MountWatch.hpp"
#include "Linux/Volumes/VolumeTable.hpp"

#include <chrono>
#include <tuple>
#include <utility>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;

// Limits the query for the network name, which is made on the main thread.
constexpr Bus::Timeout wifiTimeout = 2s;

const Logger& automationLog() {
    static const Logger logger("automation");
    return logger;
}

// Keeps whatever makes the notices; they end when it goes.
template <typename... Parts>
class Holding final : public SignalProbes::Observation {
public:
    explicit Holding(Parts... parts) : m_parts(std::move(parts)...) {}

private:
    std::tuple<Parts...> m_parts;
};

// Parts may be null, and with no parts at all the handle itself is still not null. A caller can
// therefore tell "observed, but without notices" from "not observed".
template <typename... Parts>
SignalProbes::Observing holding(Parts... parts) {
    return std::make_unique<Holding<Parts...>>(std::move(parts)...);
}

// Kernel events of one subsystem; nothing when the kernel's broadcast can't be listened to.
std::unique_ptr<UeventMonitor> kernelEvents(EventLoop& loop, const char* subsystem, SignalProbes::Changed changed) {
    // The event's content is ignored: it only says that something changed, and the receiver reads
    // the current state itself.
    auto monitor = UeventMonitor::open(loop, subsystem, [changed = std::move(changed)](const Uevent&) { changed(); });
    return monitor ? std::move(*monitor) : nullptr;
}

// Where no calendar store is offered: nothing to read.
class NoCalendarStore final : public CalendarStore {
public:
    bool isAvailable() const override { return false; }
    std::vector<CalendarInterval> events(Date, Date) override { return {}; }
    std::shared_ptr<void> observe(std::function<void()>) override { return nullptr; }
};

// The calendar monitor as the automation centre reads it.
class CalendarProbe final : public CalendarMonitoring {
public:
    // The clock is captured by reference and must outlive the probe.
    CalendarProbe(std::unique_ptr<CalendarStore> store, WallClock& clock, SignalProbes::Changed changed)
        : m_monitor(std::move(store), [&clock] { return clock.now(); }) {
        // Set before start, so that a notice from the running monitor never meets an empty
        // callback.
        m_monitor.onChange = std::move(changed);
        m_monitor.start();
    }
    std::optional<Date> loadedAt() const override { return m_monitor.loadedAt(); }
    void reload(Date now) override { m_monitor.reload(now); }
    const std::vector<CalendarInterval>& events() const override { return m_monitor.events(); }

private:
    CalendarMonitor m_monitor;
};

}  // namespace

// The applications of the user's manager, and the window in front where there is an X11 display.
class SystemSignalProbes::Apps final : public SignalProbes::Observation {
public:
    // Either half may be missing: without a session bus the list stays empty, without an X11
    // display no application is in front.
    Apps(SystemSignalProbes& probes, Changed changed) : m_probes(probes) {
        const Surroundings& surroundings = probes.m_surroundings;
        if (surroundings.sessionBus) {
            m_running = std::make_unique<RunningApplications>(*surroundings.sessionBus);
            m_running->onChange = changed;
            m_running->start();
        }
        if (surroundings.x11Display)
            m_window = ActiveWindowWatch::open(surroundings.loop, *surroundings.x11Display, changed);
        // Lets runningApps find this object. There may be only one at a time, since the destructor
        // clears the pointer whichever object it names.
        m_probes.m_apps = this;
    }
    ~Apps() override { m_probes.m_apps = nullptr; }

    RunningAppsReading read() const {
        RunningAppsReading apps;
        if (m_running) {
            for (const std::string& id : m_running->running()) apps.running.insert(id);
        }
        // The window gives a process, and the process file system then gives its application; if
        // either step finds nothing, frontmost stays absent.
        if (const auto pid = m_window ? m_window->activeProcess() : std::nullopt) {
            apps.frontmost = RunningApplications::applicationOfProcess(*pid, m_probes.m_surroundings.roots.proc);
        }
        return apps;
    }

private:
    SystemSignalProbes& m_probes;
    std::unique_ptr<RunningApplications> m_running;
    std::unique_ptr<ActiveWindowWatch> m_window;
};

// The device and processor readers take their roots from m_surroundings, so it has to be
// initialised before them.
SystemSignalProbes::SystemSignalProbes(Surroundings surroundings)
    : m_surroundings(std::move(surroundings)),
      m_devices(m_surroundings.roots),
      m_cpu(m_surroundings.roots.proc) {}

SystemSignalProbes::~SystemSignalProbes() = default;

SignalProbes::Observing SystemSignalProbes::observePower(Changed changed) {
    auto watcher =
        std::make_unique<PowerSourceWatcher>(m_surroundings.loop, m_surroundings.systemBus, std::move(changed));
    watcher->start();
    return holding(std::move(watcher));
}

// Asks for the current reading directly, so it works whether or not power is being observed.
bool SystemSignalProbes::onBattery() { return PowerSourceWatcher::currentReading().onBattery; }

SignalProbes::Observing SystemSignalProbes::observeWiFi(Changed changed) {
    // Still a handle that isn't null, so the sources treat Wi-Fi as observed and go on to read a
    // name, which is absent without the bus.
    if (!m_surroundings.systemBus) return holding();
    auto monitor = std::make_unique<WiFiMonitor>(*m_surroundings.systemBus);
    monitor->onChange = std::move(changed);
    monitor->start();
    return holding(std::move(monitor));
}

std::optional<std::string> SystemSignalProbes::wifiNetworkName() {
    if (!m_surroundings.systemBus) return std::nullopt;
    return WiFiMonitor::currentNetworkName(*m_surroundings.systemBus, wifiTimeout);
}

SignalProbes::Observing SystemSignalProbes::observeDisplays(Changed changed) {
    // The kernel reports a display being plugged in or out as an event of its graphics subsystem,
    // drm.
    return holding(kernelEvents(m_surroundings.loop, "drm", std::move(changed)));
}

bool SystemSignalProbes::externalDisplayConnected() { return m_devices.externalDisplayConnected(); }

SignalProbes::Observing SystemSignalProbes::observeApps(Changed changed) {
    return std::make_unique<Apps>(*this, std::move(changed));
}

// The observation has to be made before the first read; without one the reading is empty.
RunningAppsReading SystemSignalProbes::runningApps() { return m_apps ? m_apps->read() : RunningAppsReading{}; }

// Mounts and unmounts from the mount table; a label that changes from the block device's event.
SignalProbes::Observing SystemSignalProbes::observeVolumes(Changed changed) {
    // The callback is copied here because it is needed twice; the kernel events below take the
    // original.
    auto mounts =
        MountWatch::start(m_surroundings.loop, m_surroundings.mountInfo, changed, MountWatch::Tell::everyChange);
    return holding(mounts ? std::move(*mounts) : nullptr,
                   kernelEvents(m_surroundings.loop, "block", std::move(changed)));
}

std::vector<MountedVolume> SystemSignalProbes::mountedVolumes() {
    // Uses the same mount table that observeVolumes watches, so a notice and the reading after it
    // speak of the same mounts.
    VolumeTable::Roots roots;
    roots.mountInfo = m_surroundings.mountInfo;
    return MountedVolumes::current(VolumeTable(roots), m_surroundings.roots.sys);
}

std::unique_ptr<CalendarMonitoring> SystemSignalProbes::calendar(Changed changed) {
    // There may be no factory, or it may return nothing. Both end in the empty store, so the
    // caller gets a monitor in any case.
    std::unique_ptr<CalendarStore> store = m_surroundings.calendarStore ? m_surroundings.calendarStore() : nullptr;
    if (!store) store = std::make_unique<NoCalendarStore>();
    return std::make_unique<CalendarProbe>(std::move(store), m_surroundings.clock, std::move(changed));
}

SignalProbes::Observing SystemSignalProbes::observeFolders(const std::set<std::string>& folders,
                                                           FolderChanges changed) {
    auto stream = std::make_unique<FolderEventStream>(
        m_surroundings.loop, std::vector<std::string>(folders.begin(), folders.end()), std::move(changed),
        [](const FolderEventStream::Problem& problem) {
            // A problem with the stream is only logged; the receiver of the changes isn't told.
            automationLog().error("{}", {LogValue::publicText(problem.description())});
        });
    stream->start();
    return holding(std::move(stream));
}

TextSet SystemSignalProbes::processNames() {
    TextSet keys;
    // Names become keys in a set, so several processes with the same key count once.
    for (const std::string& name : ProcessTable(m_surroundings.roots.proc).runningProcessNames()) {
        keys.insert(ProcessMatch::key(name));
    }
    return keys;
}

SignalReading SystemSignalProbes::capture(const SystemSignals& signals, Date now) {
    // The connection is opened at the first read that needs Bluetooth and then kept, apart from
    // the one the main thread uses. If opening fails, m_readBus stays empty, this reading goes
    // ahead without a bus, and the next one tries again.
    if (signals.contains(SystemSignal::bluetooth) && !m_readBus && m_surroundings.systemBus) {
        if (auto bus = Bus::openSystem()) m_readBus = std::move(*bus);
    }
    return SignalReading::capture(signals, m_cpu, m_devices, m_readBus ? &*m_readBus : nullptr, now);
}

}  // namespace beamwisp
