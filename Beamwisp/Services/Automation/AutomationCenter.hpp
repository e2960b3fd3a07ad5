#pragma once

#include "Beamwisp/Services/Agents/AgentEventServices.hpp"
#include "Beamwisp/Services/Automation/AutomationSignalSources.hpp"
#include "Beamwisp/Services/Automation/HUDPresenting.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/RemoteControl/CommandLineControl.hpp"
#include "Beamwisp/Services/RemoteControl/RemoteControlServer.hpp"
#include "BeamwispKit/Automation/AutomationState.hpp"
#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "BeamwispKit/Remote/RemoteResponse.hpp"
#include "BeamwispKit/Remote/RemoteServerState.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/MainQueue.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/PropertyList.hpp"
#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Processes/PIDExitWatcher.hpp"

#include <tl/expected.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// Drives automatic mode in the running application: keeps the rules' evaluation state and a
// snapshot of the machine, turns them into automatic holders of the keep-awake model, and re-arms
// one wake for the next moment the answer can change. It also runs the control socket and answers
// its requests, and keeps the computer awake while a chosen process runs.
//
// Main thread only. Callbacks that outlive a call (the socket's handler, the model's removal
// callback, the defaults observer, wakes and exit watches) find the centre gone and do nothing.
class AutomationCenter {
public:
    // Where the control socket listens, on the application's main loop.
    struct ControlSocket {
        std::string folder;
        // The socket's path, or why it has none.
        tl::expected<std::string, RemoteServerState> path;
        RemoteControlServer::Options options{};
    };

    // What the centre works with besides the model and the defaults. Each must outlive it.
    struct Surroundings {
        WallClock& clock;
        MainQueue& mainQueue;
        EventLoop& loop;                               // for process exits and the control socket
        AutomationSignalSources* sources = nullptr;    // absent: no signal is read
        AgentEventServices* agents = nullptr;          // absent: agent events are only answered
        CommandLineControl* commandLine = nullptr;     // absent: the server's state is only logged
        HUDPresenting* hud = nullptr;                  // absent: nothing is shown
        std::optional<ControlSocket> controlSocket{};  // absent: no control socket
    };

    // How an automatic pass waits for the moment it is due, so that moment has surely passed.
    static constexpr double deadlineDelay = 0.1;
    // A calendar loaded this long ago is loaded again before it is read.
    static constexpr double calendarReloadAge = 43200;
    static constexpr const char* shuttingDown = "Beamwisp is shutting down.";
    // How long the heads-up display of a process watch stays (seconds).
    static constexpr double processHUDDuration = 1.2;

    // Installs nothing: the state has no rules and automatic mode on, the snapshot is empty.
    AutomationCenter(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings);
    ~AutomationCenter();
    AutomationCenter(const AutomationCenter&) = delete;
    AutomationCenter& operator=(const AutomationCenter&) = delete;

    // The centre started last while it exists, for the menus that add one-off holders.
    static AutomationCenter* current();

    // Registers automatic mode's default, follows defaults changes and the model's removals of
    // automatic holders, starts the control socket and loads the configuration. Once only.
    void start();
    // At termination: closes the control socket and stops the wake and the defaults observer.
    // Signal sources stay until the process ends.
    void stop();

    // Loads the stored configuration and automatic switch. Without `force`, unchanged stored bytes
    // and switch only update the configured flag; a change counts as the user's edit, whose
    // passing holders run no end actions.
    void reconfigure(bool force);
    // One evaluation pass: the automatic holders are synced into the model's controller, which
    // refreshes when they changed; then the sources are rewired if needed and the wake re-armed.
    void evaluate();
    // Brings the signal sources in line with the state; not re-entrant, never evaluates.
    void rewire();

    // The user ended an automatic holder: its reason is dismissed (a lease released, a process
    // watch ended) and the rules evaluated again. Other holders are not the centre's.
    void holderRemoved(std::string_view id);
    // Keeps the computer awake while the process runs, and says so in a heads-up display; false,
    // with nothing changed but the display saying so, when it has already ended.
    bool keepAwakeWhilePIDRuns(std::int32_t pid, const std::string& name);

    // One control-socket request, carried out on the model; the reply carries the status after it.
    RemoteResponse handleRemoteRequest(const RemoteRequest& request);
    // The handler that the control socket calls: the centre's while it exists, afterwards a
    // refusal saying the application is shutting down.
    RemoteControlServer::Handler requestHandler();

    // An id trimmed of white space and line breaks; absent when empty or longer than 128 characters.
    static std::optional<std::string> normalizedLeaseID(const std::optional<std::string>& id);

    AutomationState& state() { return m_state; }
    const AutomationState& state() const { return m_state; }
    SystemSnapshot& snapshot() { return m_snapshot; }
    KeepAwakeModel& model() { return m_model; }
    bool isStarted() const { return m_started; }
    // The date the deadline wake is armed for; absent without one.
    std::optional<Date> deadline() const { return m_deadlineDate; }
    const RemoteControlServer* server() const { return m_server.get(); }
    bool isWatchingProcess(std::int32_t pid) const { return m_pidWatcher.isWatching(pid); }

private:
    void startServer();
    void observeAccess();
    void scheduleDeadline(Date now);
    void pidExited(std::int32_t pid);
    void showHUD(const std::string& symbol, const std::string& title, const std::string& detail);
    CalendarMonitoring* calendarMonitor() const;
    // `work` on the centre, unless it is gone by the time it runs.
    std::function<void()> weakly(void (AutomationCenter::*work)());

    // The commands of the control socket.
    RemoteResponse statusReply() const;
    RemoteResponse start(const RemoteRequest& request, Date now);
    RemoteResponse stopSession(Date now);
    RemoteResponse extend(const RemoteRequest& request);
    RemoteResponse acquireLease(const RemoteRequest& request, Date now);
    RemoteResponse heartbeatLease(const RemoteRequest& request, Date now);
    RemoteResponse releaseLease(const RemoteRequest& request);
    RemoteResponse agentEvent(const RemoteRequest& request, Date now);

    KeepAwakeModel& m_model;
    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    AutomationState m_state;
    SystemSnapshot m_snapshot;
    std::optional<Data> m_lastConfigData;
    bool m_started = false;
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    // Observers of the location and Bluetooth permissions.
    std::vector<NotificationCenter::Token> m_accessObservers;
    std::unique_ptr<WallClock::Wake> m_deadlineWake;
    std::optional<Date> m_deadlineDate;
    PIDExitWatcher m_pidWatcher;
    std::unique_ptr<RemoteControlServer> m_server;
    bool m_reconfiguring = false;
    bool m_pendingUserEdit = false;
    Logger m_log{"automation"};
    // Callbacks hold this weakly to learn whether the centre still exists.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp
