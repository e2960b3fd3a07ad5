#pragma once

#include "Beamwisp/Services/Automation/AutomationSignalSources.hpp"
#include "Beamwisp/Services/Automation/SignalProbes.hpp"
#include "Beamwisp/Services/Loop/PollChain.hpp"
#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Automation/CPUTicks.hpp"
#include "BeamwispKit/Automation/FolderItem.hpp"
#include "Foundation/MainQueue.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace beamwisp {

// Fills the automation centre's snapshot from the machine, reading only what the rules need.
// Signals whose changes are told (power, Wi-Fi, displays, applications, volumes, calendar) are
// observed; process names and the six polled signals (camera, microphone, audio, CPU, Bluetooth,
// VPN) are read by chains of one-shot polls, each armed only once the previous read is done;
// watched folders are listed once as a baseline and then followed by a file-event stream. Each
// reader writes only its own snapshot fields and evaluates only when it changed one.
//
// Process and signal reads run and are timed on the read queue, folder listings on the folder
// queue; they touch only what was captured when they were handed over, the clock's time and what
// the read queue keeps for itself, and come back to the main thread as values, a poll's only when
// it differs from the one it sent before, so an idle poll leaves the main thread asleep. A result
// of an older generation is dropped there and its chain arms nothing. Main thread only otherwise.
class AutomationSources final : public AutomationSignalSources {
public:
    // A poll waits 5 s; after a read of 1 s or more it waits twice as long, up to 60 s.
    static constexpr double pollBase = 5;
    static constexpr double pollMaximum = 60;
    static constexpr double slowRead = 1;

    struct Surroundings {
        WallClock& clock;  // its time is read on the read queue too
        MainQueue& mainQueue;
        SignalProbes& probes;  // outlives the sources
        std::string appID;     // names the worker threads
        // What the polls' waits are counted in, on the read queue.
        SerialQueue::Timing& readTiming = SerialQueue::monotonic();
    };

    explicit AutomationSources(Surroundings surroundings);
    ~AutomationSources() override;
    AutomationSources(const AutomationSources&) = delete;
    AutomationSources& operator=(const AutomationSources&) = delete;

    void rewire(AutomationCenter& center) override;
    const SystemSignals& active() const override { return m_active; }
    const std::set<std::string>& streamPaths() const override { return m_streamPaths; }
    CalendarMonitoring* calendar() override { return m_calendar.get(); }
    void readWiFi(AutomationCenter& center, bool evaluate) override;
    void restartSignalPoll(AutomationCenter& center) override;
    void detach(AutomationCenter& center) override;

    // For tests: the worker threads, and the pacing of the two polls.
    SerialQueue& readQueue() { return m_readQueue; }
    SerialQueue& folderQueue() { return m_folderQueue; }
    const PollThrottle& processThrottle() const { return m_processPoll.throttle(); }
    const PollThrottle& pollThrottle() const { return m_signalPoll.throttle(); }
    bool isFollowingFolders() const { return static_cast<bool>(m_folderStream); }

private:
    using Listing = std::vector<std::pair<std::string, std::vector<FolderItem>>>;

    void installSources(SystemSignal signal);
    void removeSources(SystemSignal signal);
    void readPower(bool evaluate);
    void readDisplays(bool evaluate);
    void readVolumes(bool evaluate);
    void readApps(bool evaluate);
    void readWiFi(bool evaluate);

    // On the read queue.
    void readProcesses(std::uint64_t generation);
    void readSignals(const SystemSignals& signals, std::uint64_t generation);

    void syncPolledSignals();
    void restartSignalPoll();
    void applyReading(const SignalReading& reading);

    void syncFolderStream();
    void seedFolders(const Listing& listing, std::uint64_t generation);
    void folderChanges(std::vector<std::string> paths, std::uint64_t generation);
    void folderEvents(const std::vector<FolderItem>& items);

    // Stores `value` in the snapshot's field when it differs; evaluates then when asked.
    template <typename Value>
    void store(Value& field, Value value, bool evaluate);
    void evaluate();
    // `work` on the main thread, unless these sources are gone or detached by then.
    void onMain(std::function<void(AutomationSources&)> work);
    std::function<void()> weakly(std::function<void(AutomationSources&)> work);

    WallClock& m_clock;
    MainQueue& m_mainQueue;
    SignalProbes& m_probes;
    AutomationCenter* m_center = nullptr;

    SystemSignals m_active;
    SystemSignals m_polledSignals;
    SignalProbes::Observing m_power;
    SignalProbes::Observing m_wifi;
    SignalProbes::Observing m_displays;
    SignalProbes::Observing m_apps;
    SignalProbes::Observing m_volumes;
    std::unique_ptr<CalendarMonitoring> m_calendar;

    // The polls, on the read queue. Each remembers there what it last sent, with its generation.
    PollChain m_processPoll;
    std::optional<std::pair<std::uint64_t, TextSet>> m_sentProcessNames;
    PollChain m_signalPoll;
    std::optional<std::pair<std::uint64_t, SignalReading>> m_sentReading;
    std::optional<CPUTicks> m_lastCPU;

    SignalProbes::Observing m_folderStream;
    std::set<std::string> m_streamPaths;
    std::uint64_t m_folderGeneration = 0;

    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    // Last, so they finish their work while everything it reaches still exists.
    SerialQueue m_readQueue;
    SerialQueue m_folderQueue;
};

}  // namespace beamwisp
