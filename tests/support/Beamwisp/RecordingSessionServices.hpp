#pragma once

#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Services/Sessions/HookRunning.hpp"
#include "Beamwisp/Services/Sessions/WakeScheduling.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Recording stand-ins for what the session services ask of the computer: wakes from sleep, the
// user's hooks and the file manager.
namespace beamwisp::test {

// Keeps the wakes it was asked for, accepting them or, as a program without CAP_WAKE_ALARM
// hears, refusing them.
class FakeWakes final : public WakeScheduling {
public:
    bool requestWake(const std::string& runID, Date at) override {
        requests.emplace_back(runID, at);
        if (!accepts) return false;
        held[runID] = at;
        return true;
    }
    void cancelWake(const std::string& runID) override {
        cancels.push_back(runID);
        held.erase(runID);
    }

    bool accepts = true;
    std::vector<std::pair<std::string, Date>> requests;
    std::vector<std::string> cancels;
    std::map<std::string, Date> held;
};

// Keeps every hook it is asked to run; none of them runs.
class RecordingRunner final : public HookRunning {
public:
    struct Run {
        EndHook kind;
        std::string value;
        std::string reason;
        std::optional<HookRunning::Environment> environment;
    };
    void runHook(EndHook kind, const std::string& value, const std::string& reason,
                 std::optional<HookRunning::Environment> environment, Completion completion) override {
        runs.push_back({kind, value, reason, std::move(environment)});
        if (completion) completion();
    }
    std::vector<std::string> events() const {
        std::vector<std::string> events;
        for (const auto& run : runs) events.push_back(run.environment ? run.environment->at("BEAMWISP_EVENT") : "");
        return events;
    }
    std::vector<Run> runs;
};

// What the file manager was asked to show.
class RecordingFiles final : public FileManagerActions {
public:
    void showItem(const std::filesystem::path& file) override { shown.push_back(file); }
    void openFolder(const std::filesystem::path& folder) override { opened.push_back(folder); }
    std::vector<std::filesystem::path> shown;
    std::vector<std::filesystem::path> opened;
};

}  // namespace beamwisp::test
