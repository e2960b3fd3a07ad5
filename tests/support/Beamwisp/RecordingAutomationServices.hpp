#pragma once

#include "Beamwisp/Services/Agents/AgentEventServices.hpp"
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"
#include "Beamwisp/Services/Automation/AutomationSignalSources.hpp"
#include "Beamwisp/Services/Automation/HUDPresenting.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Recording stand-ins for what the automation centre hands work to.
namespace beamwisp::test {

class RecordingCalendar final : public CalendarMonitoring {
public:
    std::optional<Date> loadedAt() const override { return loaded; }
    void reload(Date now) override {
        reloads.push_back(now);
        loaded = now;
    }
    const std::vector<CalendarInterval>& events() const override { return intervals; }

    std::optional<Date> loaded;
    std::vector<CalendarInterval> intervals;
    std::vector<Date> reloads;
};

// Installs exactly what the state asks for, as the real sources end up doing.
class RecordingSignalSources final : public AutomationSignalSources {
public:
    void rewire(AutomationCenter& center) override {
        ++rewires;
        center.state().syncFolderTrackers();
        signals = center.state().signals();
        paths = center.state().watchedFolderPaths();
    }
    const SystemSignals& active() const override { return signals; }
    const std::set<std::string>& streamPaths() const override { return paths; }
    CalendarMonitoring* calendar() override { return calendarMonitor; }
    void readWiFi(AutomationCenter&, bool evaluate) override {
        calls.push_back(evaluate ? "read wifi, evaluate" : "read wifi");
    }
    void restartSignalPoll(AutomationCenter&) override { calls.push_back("restart signal poll"); }
    void detach(AutomationCenter&) override { calls.push_back("detach"); }

    int rewires = 0;
    std::vector<std::string> calls;  // other than rewiring, in the order they came
    SystemSignals signals;
    std::set<std::string> paths;
    CalendarMonitoring* calendarMonitor = nullptr;
};

// The heads-up displays shown, one line each ("eye | Keeping Awake | While make runs", with
// " | anchored" when placed near a point), and how long each stays.
class RecordingHUD final : public HUDPresenting {
public:
    void show(const std::string& symbol, const std::string& title, const std::string& detail, double duration,
              std::optional<HUDAnchor> near) override {
        shown.push_back(symbol + " | " + title + " | " + detail + (near ? " | anchored" : ""));
        durations.push_back(duration);
    }
    std::vector<std::string> shown;
    std::vector<double> durations;
};

class RecordingAgentServices final : public AgentEventServices {
public:
    void addUsageLimitRun(const std::string& message) override {
        calls.push_back("usage-limit run");
        messages.push_back(message);
    }
    void handle(const AgentHookEvent& event) override {
        calls.push_back("hook event");
        events.push_back(event);
    }

    std::vector<std::string> calls;  // in the order they came
    std::vector<std::string> messages;
    std::vector<AgentHookEvent> events;
};

}  // namespace beamwisp::test
