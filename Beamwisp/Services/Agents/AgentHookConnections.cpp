/*
 * Takes status checks and hook edits to a worker queue and brings their results back to the main
 * thread as published state. The connect, disconnect and undo calls each wrap one installer call
 * as an operation for perform, which marks the target busy, queues the call and delivers the
 * outcome through onMain. A refresh uses the same queue, so it sees the edits queued before it.
 * Published members change on the main thread, while the worker uses its own copy of the
 * installer. Showing the backups bypasses the queue and touches the disk on the calling thread.
 */
#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"

#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/PrivateFolder.hpp"

#include <exception>
#include <system_error>
#include <variant>

namespace beamwisp {

namespace {

// The error's text for the user: an installer's sentence as it stands, else what the error says.
std::string textOf(const std::exception_ptr& error) {
    // The pointer must hold an exception, as rethrowing a null one is undefined; perform passes
    // only what it caught.
    try {
        std::rethrow_exception(error);
    } catch (const AgentHookError& refused) {
        // Handlers are matched from the top, so with this one first the installer's own sentence
        // is preferred to what().
        return refused.message;
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

}  // namespace

AgentHookConnections::AgentHookConnections(AgentHookInstaller installer, Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_installer(std::move(installer)),
      m_surroundings(surroundings),
      m_queue(std::string(appIdentifier()) + ".agent-hooks") {}

AgentHookConnections::~AgentHookConnections() { *m_self = nullptr; }

AgentHookInstaller AgentHookConnections::installer(const std::filesystem::path& home,
                                                   const std::filesystem::path& dataFolder, std::string tool,
                                                   TimeZone timeZone) {
    AgentHookInstaller made(home, dataFolder / backupsFolderName, std::move(tool), std::move(timeZone));
    made.setKeepBackups(AgentHookInstaller::defaultKeepBackups);
    return made;
}

std::filesystem::path AgentHookConnections::toolPath(const std::filesystem::path& program,
                                                     const std::filesystem::path& buildProgram,
                                                     const std::filesystem::path& buildTool) {
    std::error_code ignored;
    // Compares the files themselves, not the spelling of the paths, so a symbolic link to the
    // build program still counts. A path that cannot be checked gives false and leads to the
    // sibling below: /opt/app/main gives /opt/app/beamwisp.
    if (!buildProgram.empty() && std::filesystem::equivalent(program, buildProgram, ignored)) return buildTool;
    return program.parent_path() / "beamwisp";
}

void AgentHookConnections::onMain(std::function<void(AgentHookConnections&)> done) {
    // The weak pointer fails to lock once the controller's members are gone, and the pointer
    // inside is null from the moment its destructor runs. Work that finishes while the queue winds
    // down is therefore dropped too.
    m_surroundings.mainQueue.async([self = std::weak_ptr(m_self), done = std::move(done)] {
        const auto alive = self.lock();
        if (alive && *alive) done(**alive);
    });
}

void AgentHookConnections::refresh() {
    // The worker touches only the installer's copy; onMain decides on the main thread whether the
    // controller still exists.
    m_queue.async([this, installer = m_installer] {
        // Collected in full before it is handed over, so listeners get one change for all targets
        // and never a half-read map.
        std::map<std::string, AgentHookStatus> statuses;
        for (const AgentHookTarget& target : AgentHookTarget::all())
            statuses.emplace(target.id, installer.status(target));
        onMain([statuses = std::move(statuses)](AgentHookConnections& connections) mutable {
            connections.setStatuses(std::move(statuses));
        });
    });
}

void AgentHookConnections::connect(const AgentHookTarget& target) {
    perform(target, [](const AgentHookInstaller& installer, const AgentHookTarget& on, Date at) {
        return installer.connect(on, at);
    });
}

void AgentHookConnections::disconnect(const AgentHookTarget& target) {
    perform(target, [](const AgentHookInstaller& installer, const AgentHookTarget& on, Date at) {
        return installer.disconnect(on, at);
    });
}

void AgentHookConnections::undoLastChange() {
    if (!m_lastChange) return;
    // A change stores only the agent's id, so the target has to be looked up again before perform
    // can mark it busy.
    const auto target = AgentHookTarget::named(m_lastChange->agentID);
    if (!target) return;
    // The change is copied into the operation, so a different last change published before the
    // worker gets here does not alter what is undone. What the undo returns becomes the last
    // change in turn.
    perform(*target, [change = *m_lastChange](const AgentHookInstaller& installer, const AgentHookTarget&, Date at) {
        return installer.undo(change, at);
    });
}

void AgentHookConnections::perform(const AgentHookTarget& target, Operation operation) {
    // Both the insertion here and the removal in the delivered result happen on the main thread,
    // so the set needs no lock. A target stays busy from the request until its result arrives, not
    // merely while the worker runs; other targets can queue meanwhile.
    if (m_working.contains(target.id)) return;
    m_working.insert(target.id);
    Q_EMIT workingChanged();
    setLastError(std::nullopt);
    m_queue.async([this, installer = m_installer, target, operation = std::move(operation)] {
        // Starts out as a null exception pointer, but one of the two branches below replaces it
        // before it is read.
        std::variant<std::exception_ptr, AgentHookChange> result;
        try {
            result = operation(installer, target, m_surroundings.clock.now());
        } catch (...) {
            result = std::current_exception();
        }
        // Read after the operation whether it succeeded or threw, so the published status
        // describes the files as they are now.
        AgentHookStatus status = installer.status(target);
        onMain([target, status = std::move(status), result = std::move(result)](AgentHookConnections& connections) {
            // Released before the result is published, so a listener that reacts to the new change
            // or error can already start another operation on this target.
            connections.m_working.erase(target.id);
            Q_EMIT connections.workingChanged();
            connections.m_statuses.insert_or_assign(target.id, status);
            Q_EMIT connections.statusesChanged();
            if (const auto* change = std::get_if<AgentHookChange>(&result)) {
                connections.setLastChange(*change);
            } else {
                // The last change is left standing on failure, so an earlier successful edit can
                // still be undone.
                connections.setLastError(
                    AgentHookFailure{target.id, failurePrefix + textOf(std::get<std::exception_ptr>(result))});
            }
        });
    });
}

void AgentHookConnections::revealBackups(const std::optional<AgentHookChange>& change) {
    std::error_code ignored;
    // With an error code, a missing or unreadable backup gives false instead of throwing, and the
    // folder is opened instead.
    if (change && change->backup && std::filesystem::is_regular_file(*change->backup, ignored)) {
        m_surroundings.files.showItem(*change->backup);
        return;
    }
    const std::filesystem::path& folder = m_installer.backups();
    try {
        PrivateFolder::ensure(folder);
    } catch (const std::exception&) {
        // Whatever exists is shown even when the folder cannot be made.
    }
    m_surroundings.files.openFolder(folder);
}

void AgentHookConnections::dismissResult() {
    // This also drops the change that undoLastChange works from, so nothing can be undone after a
    // dismissal.
    setLastChange(std::nullopt);
    setLastError(std::nullopt);
}

void AgentHookConnections::setStatuses(std::map<std::string, AgentHookStatus> statuses) {
    if (statuses == m_statuses) return;
    m_statuses = std::move(statuses);
    Q_EMIT statusesChanged();
}

void AgentHookConnections::setLastChange(std::optional<AgentHookChange> change) {
    if (change == m_lastChange) return;
    m_lastChange = std::move(change);
    Q_EMIT lastChangeChanged();
}

void AgentHookConnections::setLastError(std::optional<AgentHookFailure> failure) {
    if (failure == m_lastError) return;
    m_lastError = std::move(failure);
    Q_EMIT lastErrorChanged();
}

}  // namespace beamwisp
