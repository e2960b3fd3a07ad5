/*
 * Keeps the centre's snapshot in step with the machine for the signals its rules use. rewire
 * compares the signals needed now with those installed, removes and installs the difference, then
 * brings the folder stream and the signal poll into line. Observed signals are read on the main
 * thread when a notice comes, while polls and folder listings work on two worker queues and hand
 * their results back through onMain. Those results carry a generation number, and one that no
 * longer matches is dropped. The centre is set by rewire and cleared by detach, and work that
 * arrives without one does nothing.
 */
#include "Beamwisp/Services/Automation/AutomationSources.hpp"

#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "BeamwispKit/Automation/FolderListing.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace beamwisp {

namespace {

// The signals the signal poll reads, in the order it reads them.
constexpr SystemSignal polled[] = {SystemSignal::camera, SystemSignal::microphone, SystemSignal::audio,
                                   SystemSignal::cpu,    SystemSignal::bluetooth,  SystemSignal::vpn};

// Keeps the signals that the signal poll handles: {power, cpu, vpn} gives {cpu, vpn}.
SystemSignals polledAmong(const SystemSignals& signals) {
    SystemSignals chosen;
    for (const SystemSignal signal : polled) {
        if (signals.contains(signal)) chosen.insert(signal);
    }
    return chosen;
}

// set_difference needs both sets to iterate in the same sorted order. With {power, wifi} and
// {wifi, cpu} the result is {power}; with the arguments swapped it is {cpu}.
SystemSignals difference(const SystemSignals& from, const SystemSignals& without) {
    SystemSignals left;
    std::ranges::set_difference(from, without, std::inserter(left, left.end()));
    return left;
}

// Looks at the item itself and not through a symbolic link, so a link whose target is gone still
// exists. The error code keeps a failed lookup from throwing.
bool pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

// Members are built in the order the class declares them, so both polls are handed m_readQueue
// before it is constructed; their constructors must do no more than keep the reference.
AutomationSources::AutomationSources(Surroundings surroundings)
    : m_clock(surroundings.clock),
      m_mainQueue(surroundings.mainQueue),
      m_probes(surroundings.probes),
      m_processPoll(m_readQueue, PollThrottle(pollBase, pollMaximum, slowRead)),
      m_signalPoll(m_readQueue, PollThrottle(pollBase, pollMaximum, slowRead)),
      m_readQueue(surroundings.appID + ".automation-reads", surroundings.readTiming),
      m_folderQueue(surroundings.appID + ".folders") {}

AutomationSources::~AutomationSources() = default;

// Wraps work so that it may be called late. The weak pointer is checked before anything reads
// through `this`, which may be gone by then. The lock is let go at once, so the check holds only
// because the work and the destruction both happen on the main thread.
std::function<void()> AutomationSources::weakly(std::function<void(AutomationSources&)> work) {
    return [alive = std::weak_ptr<const bool>(m_alive), this, work = std::move(work)] {
        if (alive.lock() && m_center) work(*this);
    };
}

// The worker queues call this as well. Whether the sources still exist and have a centre is
// decided when the work runs, not when it is queued.
void AutomationSources::onMain(std::function<void(AutomationSources&)> work) {
    m_mainQueue.async(weakly(std::move(work)));
}

void AutomationSources::evaluate() {
    if (m_center) m_center->evaluate();
}

// An equal value costs no evaluation. The first reads during installation pass false for
// `evaluate`, so they fill the snapshot silently.
template <typename Value>
void AutomationSources::store(Value& field, Value value, bool evaluate) {
    if (field == value) return;
    field = std::move(value);
    if (evaluate) this->evaluate();
}

void AutomationSources::detach(AutomationCenter& center) {
    // A centre that has since been replaced by another rewire must not take down the sources of
    // its successor.
    if (m_center != &center) return;
    m_center = nullptr;
    // Every source and read in flight goes with the centre.
    m_power.reset();
    m_wifi.reset();
    m_displays.reset();
    m_apps.reset();
    m_volumes.reset();
    m_calendar.reset();
    m_folderStream.reset();
    m_processPoll.stop();
    m_signalPoll.stop();
    // Listings and item descriptions still on the folder queue carry the old number, so they stay
    // without effect even if a centre is attached again before they arrive.
    ++m_folderGeneration;
    // With these sets empty, the next rewire finds nothing installed and sets everything up anew.
    m_active.clear();
    m_polledSignals.clear();
    m_streamPaths.clear();
}

// Rewiring.

void AutomationSources::rewire(AutomationCenter& center) {
    // Set first, because the removers and readers below reach the snapshot through it.
    m_center = &center;
    AutomationState& state = center.state();
    state.syncFolderTrackers();
    const SystemSignals needed = state.signals();
    // With {power, wifi} active and {wifi, cpu} needed, power is removed and cpu installed, while
    // the Wi-Fi observation runs on undisturbed.
    for (const SystemSignal signal : difference(m_active, needed)) removeSources(signal);
    for (const SystemSignal signal : difference(needed, m_active)) installSources(signal);
    // Must come before syncPolledSignals, which picks the polled signals out of m_active.
    m_active = needed;
    syncFolderStream();
    syncPolledSignals();
}

// Observes first and reads afterwards, so a change between the two still brings a notice. The
// order also matters to the readers: readWiFi does nothing without its handle while the signal
// isn't in m_active yet.
void AutomationSources::installSources(SystemSignal signal) {
    // Turns a reader into a notice callback that evaluates when the value changed.
    const auto reader = [this](void (AutomationSources::*read)(bool)) {
        return weakly([read](AutomationSources& sources) { (sources.*read)(true); });
    };
    switch (signal) {
    case SystemSignal::power:
        m_power = m_probes.observePower(reader(&AutomationSources::readPower));
        readPower(false);
        break;
    case SystemSignal::wifi:
        m_wifi = m_probes.observeWiFi(reader(&AutomationSources::readWiFi));
        readWiFi(false);
        break;
    case SystemSignal::displays:
        m_displays = m_probes.observeDisplays(reader(&AutomationSources::readDisplays));
        readDisplays(false);
        break;
    case SystemSignal::apps:
        m_apps = m_probes.observeApps(reader(&AutomationSources::readApps));
        readApps(false);
        break;
    case SystemSignal::processes:
        m_processPoll.restart([this](std::uint64_t generation) {
            readProcesses(generation);
            return true;
        });
        break;
    case SystemSignal::volumes:
        m_volumes = m_probes.observeVolumes(reader(&AutomationSources::readVolumes));
        readVolumes(false);
        break;
    case SystemSignal::calendar:
        // The evaluation pass reads it.
        m_calendar = m_probes.calendar(weakly([](AutomationSources& sources) { sources.evaluate(); }));
        break;
    default:
        // The folder stream and the signal poll follow after all signals are in place.
        break;
    }
}

// Besides ending the source, this puts most fields back to their resting value, so that a signal
// nobody follows leaves no stale reading behind.
void AutomationSources::removeSources(SystemSignal signal) {
    SystemSnapshot& snapshot = m_center->snapshot();
    switch (signal) {
    case SystemSignal::power:
        // The power source stays as last read.
        m_power.reset();
        break;
    case SystemSignal::wifi:
        m_wifi.reset();
        snapshot.wifiSSID.reset();
        break;
    case SystemSignal::displays:
        m_displays.reset();
        snapshot.externalDisplay = false;
        break;
    case SystemSignal::apps:
        // The applications stay as last read.
        m_apps.reset();
        break;
    case SystemSignal::processes:
        m_processPoll.stop();
        snapshot.processNames = {};
        break;
    case SystemSignal::volumes:
        m_volumes.reset();
        snapshot.volumes.clear();
        break;
    case SystemSignal::cpu:
        // Ticks from before the pause would otherwise begin the next span, and the first
        // percentage would cover the whole time the signal was off.
        m_lastCPU.reset();
        snapshot.cpu.reset();
        break;
    case SystemSignal::camera: snapshot.cameraInUse = false; break;
    case SystemSignal::microphone: snapshot.microphoneInUse = false; break;
    case SystemSignal::audio: snapshot.audioPlaying = false; break;
    case SystemSignal::vpn: snapshot.vpnConnected = false; break;
    case SystemSignal::bluetooth: snapshot.bluetoothDevices.clear(); break;
    case SystemSignal::calendar:
        m_calendar.reset();
        snapshot.inCalendarEvent = false;
        break;
    default: break;
    }
}

// Readers of told changes.

void AutomationSources::readPower(bool evaluate) {
    store(m_center->snapshot().onACPower, !m_probes.onBattery(), evaluate);
}

void AutomationSources::readDisplays(bool evaluate) {
    store(m_center->snapshot().externalDisplay, m_probes.externalDisplayConnected(), evaluate);
}

void AutomationSources::readVolumes(bool evaluate) {
    store(m_center->snapshot().volumes, m_probes.mountedVolumes(), evaluate);
}

// For a caller outside, which may hold a centre these sources no longer serve.
void AutomationSources::readWiFi(AutomationCenter& center, bool evaluate) {
    if (m_center != &center) return;
    readWiFi(evaluate);
}

void AutomationSources::readWiFi(bool evaluate) {
    // While being installed, Wi-Fi has its handle but is not in m_active yet, so either one is
    // enough to go on.
    if (!m_active.contains(SystemSignal::wifi) && !m_wifi) return;
    std::optional<std::string> name = m_wifi ? m_probes.wifiNetworkName() : std::nullopt;
    store(m_center->snapshot().wifiSSID, std::move(name), evaluate);
}

// Compares both parts before storing, so a change of the list and the front application together
// leads to one evaluation.
void AutomationSources::readApps(bool evaluate) {
    RunningAppsReading apps = m_probes.runningApps();
    SystemSnapshot& snapshot = m_center->snapshot();
    if (apps.running == snapshot.runningApps && apps.frontmost == snapshot.frontmostApp) return;
    snapshot.runningApps = std::move(apps.running);
    snapshot.frontmostApp = std::move(apps.frontmost);
    if (evaluate) this->evaluate();
}

// The process poll.

void AutomationSources::readProcesses(std::uint64_t generation) {
    TextSet names = m_probes.processNames();
    // The generation is part of the comparison because removal empties the snapshot's names: after
    // a restart the same names have to be sent once more.
    if (m_sentProcessNames && m_sentProcessNames->first == generation && m_sentProcessNames->second == names) return;
    m_sentProcessNames.emplace(generation, names);
    onMain([generation, names = std::move(names)](AutomationSources& sources) mutable {
        // The poll may have been stopped or restarted while this was waiting for the main thread.
        if (generation != sources.m_processPoll.generation()) return;
        sources.store(sources.m_center->snapshot().processNames, std::move(names), true);
    });
}

// The signal poll.

void AutomationSources::readSignals(const SystemSignals& signals, std::uint64_t generation) {
    SignalReading reading = m_probes.capture(signals, m_clock.now());
    // The same values at another time are no news.
    SignalReading values = reading;
    // Only the copy kept for comparison loses its time. The reading that is sent keeps it, as the
    // processor history files each percentage under that time.
    values.at = {};
    if (m_sentReading && m_sentReading->first == generation && m_sentReading->second == values) return;
    m_sentReading.emplace(generation, std::move(values));
    onMain([generation, reading = std::move(reading)](AutomationSources& sources) {
        if (generation == sources.m_signalPoll.generation()) sources.applyReading(reading);
    });
}

// Builds the next snapshot in a copy and stores it whole, so several changed signals cause a
// single evaluation. A value absent from the reading leaves its field as it was.
void AutomationSources::applyReading(const SignalReading& reading) {
    SystemSnapshot& snapshot = m_center->snapshot();
    SystemSnapshot next = snapshot;
    const auto take = [this](SystemSignal signal, auto& field, const auto& value) {
        if (m_active.contains(signal) && value) field = *value;
    };
    take(SystemSignal::camera, next.cameraInUse, reading.camera);
    take(SystemSignal::microphone, next.microphoneInUse, reading.microphone);
    take(SystemSignal::audio, next.audioPlaying, reading.audio);
    take(SystemSignal::bluetooth, next.bluetoothDevices, reading.bluetooth);
    take(SystemSignal::vpn, next.vpnConnected, reading.vpn);
    // Handled apart from the others, since a percentage needs two readings: the first sets
    // m_lastCPU, the second adds a value for the span between them, and so on.
    if (m_active.contains(SystemSignal::cpu) && reading.cpu) {
        // The first ticks after installation are only the start of the next span.
        if (m_lastCPU) next.cpu.add(CPUTicks::busyPercent(*m_lastCPU, *reading.cpu), reading.at);
        m_lastCPU = reading.cpu;
    }
    store(snapshot, std::move(next), true);
}

// Leaves a running poll alone when only other signals changed; a restart begins a new generation
// and throws away a read in flight.
void AutomationSources::syncPolledSignals() {
    const SystemSignals signals = polledAmong(m_active);
    if (signals == m_polledSignals) return;
    m_polledSignals = signals;
    restartSignalPoll();
}

// Does nothing unless Bluetooth is among the active signals, even if other polled signals are.
void AutomationSources::restartSignalPoll(AutomationCenter& center) {
    if (m_center != &center || !m_active.contains(SystemSignal::bluetooth)) return;
    restartSignalPoll();
}

void AutomationSources::restartSignalPoll() {
    if (m_polledSignals.empty()) {
        m_signalPoll.stop();
        return;
    }
    // The set is copied into the poll because the read queue must not look at m_polledSignals,
    // which the main thread changes.
    m_signalPoll.restart([this, signals = m_polledSignals](std::uint64_t generation) {
        readSignals(signals, generation);
        return true;
    });
}

// The folder stream.

void AutomationSources::syncFolderStream() {
    const std::set<std::string> paths = m_center->state().watchedFolderPaths();
    if (paths == m_streamPaths) return;
    // The old stream ends before the new listing starts, and the new one opens only in
    // seedFolders, once the baseline is in the state.
    m_folderStream.reset();
    m_streamPaths = paths;
    // Counted up before the check for no paths, so a listing of the former folders is dropped even
    // when none are left to follow.
    const std::uint64_t generation = ++m_folderGeneration;
    if (paths.empty()) return;
    m_folderQueue.async([this, paths, generation] {
        Listing listing;
        for (const std::string& path : paths) listing.emplace_back(path, FolderListing::items(path));
        onMain([listing = std::move(listing), generation](AutomationSources& sources) {
            sources.seedFolders(listing, generation);
        });
    });
}

// Back on the main thread with the listing. The number differs if the folders changed or the
// centre was detached meanwhile, and then neither baseline nor stream is wanted.
void AutomationSources::seedFolders(const Listing& listing, std::uint64_t generation) {
    if (generation != m_folderGeneration) return;
    AutomationState& state = m_center->state();
    // What is there already is the baseline, not activity.
    for (const auto& [folder, items] : listing) {
        for (const FolderItem& item : items) state.seedFolder(folder, item.path, item.size, item.isDirectory);
    }
    m_folderStream = m_probes.observeFolders(m_streamPaths, [this, generation](std::vector<std::string> paths) {
        folderChanges(std::move(paths), generation);
    });
    evaluate();
}

// The changed items are described on the folder queue, off the main thread.
void AutomationSources::folderChanges(std::vector<std::string> paths, std::uint64_t generation) {
    if (generation != m_folderGeneration) return;
    m_folderQueue.async([this, paths = std::move(paths), generation] {
        std::vector<FolderItem> items = FolderListing::items(paths);
        onMain([items = std::move(items), generation](AutomationSources& sources) {
            // Checked a second time, because the folders may have changed while the items were
            // being described.
            if (generation == sources.m_folderGeneration) sources.folderEvents(items);
        });
    });
}

void AutomationSources::folderEvents(const std::vector<FolderItem>& items) {
    // One time for the whole batch, so items told together count as changed together.
    const Date now = m_clock.now();
    AutomationState& state = m_center->state();
    for (const FolderItem& item : items) state.folderEvent(item.path, item.exists, item.size, item.isDirectory, now);
    // Runs after the events, so it works on a state that already knows this batch.
    state.dropMissingPartials(pathExists);
    evaluate();
}

}  // namespace beamwisp
