#pragma once

#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Agents/AgentHookInstaller.hpp"
#include "Foundation/MainQueue.hpp"

#include <QObject>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace beamwisp {

// The most recent failed hook operation, of any target.
struct AgentHookFailure {
    std::string agent;    // the hook target's id
    std::string message;  // the whole sentence shown: "Nothing was changed. " and the reason

    friend bool operator==(const AgentHookFailure&, const AgentHookFailure&) = default;
};

// The application's side of the hook installer: every status check and every edit runs on one
// worker thread, one at a time, at most one operation per hook target; the results come back to
// the main thread as the published statuses, the targets at work, the last change and the last
// failure. Each of those notifies only when its value changes.
//
// Main thread only. Work still queued when the controller goes runs, and its result is dropped.
class AgentHookConnections final : public QObject {
    Q_OBJECT

public:
    // Runs on the worker thread with the installer, the target and the date of that moment.
    using Operation = std::function<AgentHookChange(const AgentHookInstaller&, const AgentHookTarget&, Date)>;

    struct Surroundings {
        WallClock& clock;  // read on the worker thread
        MainQueue& mainQueue;
        FileManagerActions& files;
    };

    static constexpr const char* failurePrefix = "Nothing was changed. ";
    static constexpr const char* backupsFolderName = "Agent Hook Backups";

    // Reads and writes nothing until asked.
    AgentHookConnections(AgentHookInstaller installer, Surroundings surroundings, QObject* parent = nullptr);
    ~AgentHookConnections() override;

    // The installer for the user's home, with its backups in `dataFolder` (the program's own folder
    // of the user's data) and hooks that run `tool`.
    static AgentHookInstaller installer(const std::filesystem::path& home, const std::filesystem::path& dataFolder,
                                        std::string tool, TimeZone timeZone);
    // The `beamwisp` program of this copy: beside `program` (this program's own executable), or,
    // when this program is the one the build tree made, the build tree's tool.
    static std::filesystem::path toolPath(const std::filesystem::path& program,
                                          const std::filesystem::path& buildProgram,
                                          const std::filesystem::path& buildTool);

    const std::map<std::string, AgentHookStatus>& statuses() const { return m_statuses; }
    const std::set<std::string>& working() const { return m_working; }
    const std::optional<AgentHookChange>& lastChange() const { return m_lastChange; }
    const std::optional<AgentHookFailure>& lastError() const { return m_lastError; }

    // Reads every target's status again.
    void refresh();
    void connect(const AgentHookTarget& target);
    void disconnect(const AgentHookTarget& target);
    // Undoes lastChange; nothing without one or for an agent not catalogued.
    void undoLastChange();
    // Runs `operation` for the target, unless one runs for it already: a second request is dropped.
    void perform(const AgentHookTarget& target, Operation operation);
    // Shows the change's backup when there is one and it exists; otherwise opens the backups
    // folder, made first (mode 0700) when missing.
    void revealBackups(const std::optional<AgentHookChange>& change);
    void dismissResult();

    // The worker's queue; tests drain it by hand.
    SerialQueue& queue() { return m_queue; }

Q_SIGNALS:
    void statusesChanged();
    void workingChanged();
    void lastChangeChanged();
    void lastErrorChanged();

private:
    // Runs `done` on the main thread with this controller, while it exists.
    void onMain(std::function<void(AgentHookConnections&)> done);
    void setStatuses(std::map<std::string, AgentHookStatus> statuses);
    void setLastChange(std::optional<AgentHookChange> change);
    void setLastError(std::optional<AgentHookFailure> failure);

    AgentHookInstaller m_installer;
    Surroundings m_surroundings;
    std::map<std::string, AgentHookStatus> m_statuses;
    std::set<std::string> m_working;
    std::optional<AgentHookChange> m_lastChange;
    std::optional<AgentHookFailure> m_lastError;
    std::shared_ptr<AgentHookConnections*> m_self = std::make_shared<AgentHookConnections*>(this);
    SerialQueue m_queue;  // last: its thread ends before the rest goes
};

}  // namespace beamwisp
