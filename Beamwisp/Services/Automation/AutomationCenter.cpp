/*
 * Turns rules, one-off process watches and leases into automatic holders of the keep-awake model.
 * A stored configuration change enters through reconfigure(), a passed deadline, an ended process
 * or a removed holder through its own callback, and they all lead to evaluate(). That pass
 * compares the state with the snapshot, syncs the resulting holders into the controller and arms
 * one wake for the next moment the answer can change, which runs the pass again. Callbacks carry a
 * weak reference to `m_alive`, so they do nothing once the centre is gone.
 */
#include "Beamwisp/Services/Automation/AutomationCenter.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/Numbers.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Signals/SignalAccess.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace beamwisp {

namespace {

AutomationCenter* s_current = nullptr;

// Tests against the same prefixes that evaluate() hands to the controller's sync, so both agree on
// which holders belong to the centre.
bool isOwned(std::string_view id) {
    return std::ranges::any_of(AutomationHolderID::ownedPrefixes,
                               [id](std::string_view prefix) { return id.starts_with(prefix); });
}

// The process id of a "pid:" holder; absent for any other id or a number that is no process id.
std::optional<std::int32_t> watchedPID(std::string_view id) {
    if (!id.starts_with(AutomationHolderID::pidPrefix)) return std::nullopt;
    const auto number = parseInt64(id.substr(AutomationHolderID::pidPrefix.size()));
    // The range is checked before narrowing: "pid:4294967297" would otherwise wrap to process 1
    // and stop the wrong watch.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

}  // namespace

AutomationCenter::AutomationCenter(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings)
    : m_model(model),
      m_defaults(defaults),
      m_surroundings(std::move(surroundings)),
      m_state(AutomationConfig{}, true),
      m_pidWatcher(m_surroundings.loop) {}

// Unlike a reference that nothing clears, a centre that is gone is no longer current.
AutomationCenter::~AutomationCenter() {
    // A centre started later may have taken the place already, and it must stay current when this
    // one goes.
    if (s_current == this) s_current = nullptr;
    for (const auto token : m_accessObservers) m_defaults.notificationCenter().removeObserver(token);
    if (m_surroundings.sources) m_surroundings.sources->detach(*this);
}

AutomationCenter* AutomationCenter::current() { return s_current; }

// Locking keeps only the flag alive, not the centre. That is enough because the centre is used on
// the main thread only, so it cannot go between the check and the call.
std::function<void()> AutomationCenter::weakly(void (AutomationCenter::*work)()) {
    return [alive = std::weak_ptr<const bool>(m_alive), center = this, work] {
        if (alive.lock()) (center->*work)();
    };
}

void AutomationCenter::start() {
    // The flag is never reset, so calling start() after stop() does nothing.
    if (m_started) return;
    m_started = true;
    s_current = this;
    // Registered before reconfigure() below reads the automatic switch, so that a user who never
    // set it gets the registered default.
    m_defaults.registerDefaults(BeamwispDefaults::automationRegistration());
    m_model.setOnAutomaticHolderRemoved([alive = std::weak_ptr<const bool>(m_alive), this](const Holder& holder) {
        if (alive.lock()) holderRemoved(holder.id);
    });
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_surroundings.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        [alive = std::weak_ptr<const bool>(m_alive), this] {
            if (alive.lock()) reconfigure(false);
        });
    observeAccess();
    startServer();
    reconfigure(true);
}

// A permission that changes may make a reading possible (or no longer): the Wi-Fi network's name
// is read again, and the signal poll restarts for Bluetooth. Both arrive on the main queue.
void AutomationCenter::observeAccess() {
    NotificationCenter& notifications = m_defaults.notificationCenter();
    const auto onMain = [this](std::function<void(AutomationSignalSources&)> react) {
        return [alive = std::weak_ptr<const bool>(m_alive), this, react = std::move(react)](const Notification&) {
            // The alive check sits inside the queued work, because the centre may go between the
            // posting and the run.
            m_surroundings.mainQueue.async([alive, this, react] {
                if (alive.lock() && m_surroundings.sources) react(*m_surroundings.sources);
            });
        };
    };
    m_accessObservers.push_back(
        notifications.addObserver(std::string(LocationAccess::changedNotification), nullptr,
                                  onMain([this](AutomationSignalSources& sources) { sources.readWiFi(*this, true); })));
    m_accessObservers.push_back(notifications.addObserver(
        std::string(BluetoothAccess::changedNotification), nullptr,
        onMain([this](AutomationSignalSources& sources) { sources.restartSignalPoll(*this); })));
}

void AutomationCenter::startServer() {
    if (!m_surroundings.controlSocket) return;
    const ControlSocket& socket = *m_surroundings.controlSocket;
    m_server = std::make_unique<RemoteControlServer>(m_surroundings.loop, requestHandler(), socket.options);
    // Without a path the server object still exists but never listens, and the reason the path is
    // absent becomes the reported state.
    const RemoteServerState state =
        socket.path ? m_server->startListening(socket.folder, *socket.path) : socket.path.error();
    if (m_surroundings.commandLine) m_surroundings.commandLine->setState(state);
    if (const auto problem = state.problem()) m_log.error("{}", {LogValue::publicText(*problem)});
}

void AutomationCenter::stop() {
    if (m_server) m_server->stop();
    m_deadlineWake.reset();
    m_deadlineDate.reset();
    if (m_defaultsObserver) m_defaultsObserver->invalidate();
}

void AutomationCenter::reconfigure(bool force) {
    const std::optional<Data> bytes = m_defaults.data(BeamwispDefaults::automation);
    const bool automatic = m_defaults.boolValue(BeamwispDefaults::automaticRules);
    const bool sameBytes = bytes == m_lastConfigData;
    // The current configuration is copied, not moved, since the early return below must leave the
    // state intact.
    AutomationConfig config = !force && sameBytes ? m_state.config : AutomationConfig::decode(bytes);
    // Set ahead of the early return: the agents switch can change while the automation bytes stay
    // the same, and the flag depends on both.
    m_model.setAutomationConfigured(!config.isEmpty() || m_defaults.boolValue(BeamwispDefaults::agentsEnabled));

    if (!force) {
        if (sameBytes && automatic == m_state.automaticEnabled) return;
        // Only a change found after the forced load counts as an edit; evaluate() consumes the
        // mark.
        m_pendingUserEdit = true;
    }
    m_lastConfigData = bytes;
    m_state.config = std::move(config);
    m_state.automaticEnabled = automatic;
    // Sources come first, so the pass that follows sees a snapshot already fitted to the new
    // rules; rewire() itself never evaluates.
    rewire();
    evaluate();
}

void AutomationCenter::rewire() {
    // evaluate() calls this too, so a call arriving while the sources are being rewired returns
    // here instead of nesting.
    if (m_reconfiguring || !m_surroundings.sources) return;
    m_reconfiguring = true;
    m_surroundings.sources->rewire(*this);
    m_reconfiguring = false;
}

CalendarMonitoring* AutomationCenter::calendarMonitor() const {
    return m_surroundings.sources ? m_surroundings.sources->calendar() : nullptr;
}

void AutomationCenter::evaluate() {
    const Date now = m_surroundings.clock.now();
    const Calendar calendar = UserContext::current().calendar();
    if (CalendarMonitoring* monitor = calendarMonitor()) {
        const auto loaded = monitor->loadedAt();
        // Events never loaded, or loaded 43200 seconds (12 hours) ago or more, are fetched first:
        // a load at 08:00 serves passes until just before 20:00.
        if (!loaded || now.secondsSince(*loaded) >= calendarReloadAge) monitor->reload(now);
        m_snapshot.inCalendarEvent = CalendarBusy::inEvent(monitor->events(), now);
    }
    const std::vector<Holder> desired = m_state.evaluate(m_snapshot, now, calendar);
    // Cleared whether or not the holders change, so a later pass caused by a signal or deadline is
    // not mistaken for the user's edit.
    const bool userEdit = std::exchange(m_pendingUserEdit, false);

    KeepAwakeController& controller = m_model.controller();
    if (controller.sync(AutomationHolderID::ownedPrefixes, desired, m_surroundings.clock.now())) {
        // Holders that the user's own edit took away end no session of theirs.
        if (userEdit) controller.suppressEndActions();
        m_model.refresh();
    }
    if (const auto* sources = m_surroundings.sources) {
        // Sources are touched only when the needed signals or folders differ from the installed
        // ones, which spares running readers on ordinary passes.
        if (m_state.signals() != sources->active() || m_state.watchedFolderPaths() != sources->streamPaths()) {
            rewire();
        }
    }
    // Takes the time the rules were evaluated with, so a boundary that passes during the pass is
    // still found and not skipped.
    scheduleDeadline(now);
}

void AutomationCenter::scheduleDeadline(Date now) {
    // Dropped first, so that when nothing lies ahead no old wake remains and deadline() is absent.
    m_deadlineWake.reset();
    m_deadlineDate.reset();
    std::optional<Date> earliest = m_state.nextDeadline(now, UserContext::current().calendar());
    if (const CalendarMonitoring* monitor = calendarMonitor()) {
        if (const auto boundary = CalendarBusy::nextBoundary(monitor->events(), now)) {
            // The earlier moment wins: with a rule due at 18:00 and a calendar boundary at 17:30,
            // the wake is set for 17:30 plus 0.1 seconds, and that pass arms the next one.
            earliest = earliest ? std::min(*earliest, *boundary) : *boundary;
        }
    }
    if (!earliest) return;
    m_deadlineDate = earliest->adding(deadlineDelay);
    m_deadlineWake = m_surroundings.clock.wake(*m_deadlineDate, weakly(&AutomationCenter::evaluate));
}

void AutomationCenter::holderRemoved(std::string_view id) {
    if (!isOwned(id)) return;
    m_state.dismiss(id);
    // The reason has been dismissed, so the exit of the process no longer matters to the centre.
    if (const auto pid = watchedPID(id)) m_pidWatcher.stop(*pid);
    evaluate();
}

bool AutomationCenter::keepAwakeWhilePIDRuns(std::int32_t pid, const std::string& name) {
    // Watching comes before any change to the state, so a process that has already ended leaves no
    // entry behind.
    const bool watched = m_pidWatcher.watch(pid, [alive = std::weak_ptr<const bool>(m_alive), this, pid] {
        if (alive.lock()) pidExited(pid);
    });
    if (!watched) {
        showHUD("xmark.circle", "Already Ended", name + " is no longer running.");
        return false;
    }
    m_state.addPIDWatch(PIDWatch{pid, name});
    evaluate();
    showHUD("eye", "Keeping Awake", "While " + name + " runs");
    return true;
}

void AutomationCenter::showHUD(const std::string& symbol, const std::string& title, const std::string& detail) {
    if (m_surroundings.hud) m_surroundings.hud->show(symbol, title, detail, processHUDDuration, std::nullopt);
}

// The process ended by itself, so its watch is removed rather than dismissed, and the pass then
// syncs holders without it.
void AutomationCenter::pidExited(std::int32_t pid) {
    m_state.removePIDWatch(pid);
    evaluate();
}

}  // namespace beamwisp
