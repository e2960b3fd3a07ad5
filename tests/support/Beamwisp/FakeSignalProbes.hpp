#pragma once

#include "Beamwisp/Services/Automation/SignalProbes.hpp"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace beamwisp::test {

// The machine as a test sets it. Main-thread readings are plain fields; the two worker-thread
// reads take what the test set under a lock, and count, after running what the test gives them to
// do meanwhile (duringRead). Every observation is listed while it
// lasts, under its signal's name, and the test tells a change through it.
class FakeSignalProbes final : public SignalProbes {
public:
    // The calendar monitor handed out, while it exists.
    class Calendar final : public CalendarMonitoring {
    public:
        Calendar(FakeSignalProbes& probes, Changed changed) : m_probes(probes), changed(std::move(changed)) {
            m_probes.calendarMonitor = this;
        }
        ~Calendar() override { m_probes.calendarMonitor = nullptr; }
        std::optional<Date> loadedAt() const override { return loaded; }
        void reload(Date now) override {
            reloads.push_back(now);
            loaded = now;
        }
        const std::vector<CalendarInterval>& events() const override { return intervals; }

        FakeSignalProbes& m_probes;
        Changed changed;
        std::optional<Date> loaded;
        std::vector<CalendarInterval> intervals;
        std::vector<Date> reloads;
    };

    // Main thread.
    bool battery = true;
    std::optional<std::string> network;
    bool external = false;
    RunningAppsReading apps;
    std::vector<MountedVolume> volumes;
    Calendar* calendarMonitor = nullptr;
    std::set<std::string> followedFolders;  // of the folder stream while it lasts
    FolderChanges folderChanges;
    std::vector<std::string> log;  // "observe power", "stop power", … in order
    int mainReads = 0;             // readings of the told signals

    bool observing(const std::string& signal) const { return m_observers.contains(signal); }
    // The signal's observer hears of a change.
    void tell(const std::string& signal) {
        const auto found = m_observers.find(signal);
        if (found == m_observers.end()) throw std::logic_error("nothing observes " + signal);
        const Changed changed = found->second;
        changed();
    }

    Observing observePower(Changed changed) override { return observe("power", std::move(changed)); }
    bool onBattery() override { return ++mainReads, battery; }
    Observing observeWiFi(Changed changed) override { return observe("wifi", std::move(changed)); }
    std::optional<std::string> wifiNetworkName() override { return ++mainReads, network; }
    Observing observeDisplays(Changed changed) override { return observe("displays", std::move(changed)); }
    bool externalDisplayConnected() override { return ++mainReads, external; }
    Observing observeApps(Changed changed) override { return observe("apps", std::move(changed)); }
    RunningAppsReading runningApps() override { return ++mainReads, apps; }
    Observing observeVolumes(Changed changed) override { return observe("volumes", std::move(changed)); }
    std::vector<MountedVolume> mountedVolumes() override { return ++mainReads, volumes; }
    std::unique_ptr<CalendarMonitoring> calendar(Changed changed) override {
        log.push_back("observe calendar");
        auto monitor = std::make_unique<Calendar>(*this, std::move(changed));
        return monitor;
    }
    Observing observeFolders(const std::set<std::string>& folders, FolderChanges changed) override {
        followedFolders = folders;
        folderChanges = std::move(changed);
        log.push_back("follow folders");
        return std::make_unique<Ending>([this] {
            followedFolders.clear();
            folderChanges = nullptr;
            log.push_back("stop folders");
        });
    }

    // Worker thread.
    void setProcesses(TextSet names) {
        std::lock_guard lock(m_mutex);
        m_processes = std::move(names);
    }
    // The next captures answer this, at the time they are given.
    void setReading(SignalReading reading) {
        std::lock_guard lock(m_mutex);
        m_reading = std::move(reading);
    }
    // Runs inside each worker-thread read, before it answers: time passing, or a wait.
    void setDuringRead(std::function<void()> during) {
        std::lock_guard lock(m_mutex);
        m_duringRead = std::move(during);
    }
    int processReads() const {
        std::lock_guard lock(m_mutex);
        return m_processReads;
    }
    std::vector<SystemSignals> captures() const {
        std::lock_guard lock(m_mutex);
        return m_captures;
    }
    TextSet processNames() override {
        duringRead();
        std::lock_guard lock(m_mutex);
        ++m_processReads;
        return m_processes;
    }
    SignalReading capture(const SystemSignals& signals, Date now) override {
        duringRead();
        std::lock_guard lock(m_mutex);
        m_captures.push_back(signals);
        SignalReading reading = m_reading;
        reading.at = now;
        return reading;
    }

private:
    class Ending final : public Observation {
    public:
        explicit Ending(std::function<void()> end) : m_end(std::move(end)) {}
        ~Ending() override { m_end(); }

    private:
        std::function<void()> m_end;
    };

    void duringRead() {
        std::function<void()> during;
        {
            std::lock_guard lock(m_mutex);
            during = m_duringRead;
        }
        if (during) during();
    }

    Observing observe(const std::string& signal, Changed changed) {
        if (m_observers.contains(signal)) throw std::logic_error(signal + " is observed twice");
        m_observers.emplace(signal, std::move(changed));
        log.push_back("observe " + signal);
        return std::make_unique<Ending>([this, signal] {
            m_observers.erase(signal);
            log.push_back("stop " + signal);
        });
    }

    std::map<std::string, Changed> m_observers;
    mutable std::mutex m_mutex;
    TextSet m_processes;
    SignalReading m_reading;
    int m_processReads = 0;
    std::vector<SystemSignals> m_captures;
    std::function<void()> m_duringRead;
};

}  // namespace beamwisp::test
