#pragma once

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeSystem.hpp"
#include "Beamwisp/Services/KeepAwakeModel/LiveSettings.hpp"
#include "Beamwisp/Services/KeepAwakeModel/PanelFocus.hpp"
#include "Beamwisp/Services/KeepAwakeModel/SessionLifecycleObserving.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"
#include "BeamwispKit/Power/AssertionEngine.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "BeamwispKit/Remote/URLCommand.hpp"
#include "BeamwispKit/Safety/SafetyMonitor.hpp"
#include "Foundation/PropertyList.hpp"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace beamwisp {

class UserDefaults;

// The application's one owner of the keep-awake state: it wraps the controller, the safety monitor
// and the assertion engine, keeps the live settings, and publishes what the interface shows. Every
// change ends in `refresh`, which derives the state, holds or releases the power assertion, arms
// the one wake and saves the manual session.
//
// Main thread only: a call from any other thread stops the program before it changes anything.
// Each property notifies only when its value really changed. Changes made by a refresh are told
// on a later main-queue turn, after the refresh has finished: no observer ever
// runs inside a refresh, so whatever an observer does (stopping the session, refreshing again) is
// seen whole by a refresh of its own. The session-lifecycle observer and the safety notification
// are told the same way.
//
// A model that is not live only derives state: it reads and watches nothing, arms no wake, yields
// no display, posts nothing and writes no saved session.
class KeepAwakeModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool displayYielded READ displayYielded NOTIFY displayYieldedChanged)
    Q_PROPERTY(bool automaticEnabled READ automaticEnabled NOTIFY automaticEnabledChanged)
    Q_PROPERTY(bool assertionFailed READ assertionFailed NOTIFY assertionFailedChanged)
    Q_PROPERTY(bool automationConfigured READ automationConfigured WRITE setAutomationConfigured NOTIFY
                   automationConfiguredChanged)

public:
    // Why the session stopped, as the event log records it.
    static constexpr const char* stoppedReason = "Stopped";
    static constexpr const char* switchedToBatteryReason = "Switched to battery";
    static constexpr const char* screenLockedReason = "Screen locked";
    // A wake comes this long after the moment it is for, so that moment has surely passed.
    static constexpr double wakeDelay = 0.05;
    // How soon a refused power assertion is asked for again.
    static constexpr double refusedRetry = 30;
    // Told once when a setting cannot be saved for lack of space, until a save succeeds again.
    static constexpr const char* diskFullIdentifier = "beamwisp.diskFull";
    static constexpr const char* diskFullNotice = "Beamwisp can't save its settings while the disk is full.";

    // Moves the old automatic-mode key, registers the defaults, and reads the settings and
    // automatic mode. Nothing is read or watched of the system before startUp.
    KeepAwakeModel(std::shared_ptr<PowerAssertionProviding> assertions, UserDefaults& defaults, KeepAwakeSystem system,
                   bool isLive = true, QObject* parent = nullptr);
    ~KeepAwakeModel() override;

    // Observable properties.
    const KeepAwakeState& state() const { return m_state; }
    const LiveSettings& settings() const { return m_settings; }
    const PowerReading& power() const { return m_power; }
    ThermalLevel thermal() const { return m_thermal; }
    // End of the user's override of a safety pause, while one runs.
    std::optional<Date> overrideUntil() const { return m_overrideUntil; }
    // The display may sleep although a session keeps it on (the screen-saver policy).
    bool displayYielded() const { return m_displayYielded; }
    std::optional<PanelFocus> panelFocus() const { return m_panelFocus; }
    void setPanelFocus(std::optional<PanelFocus> focus);
    bool automaticEnabled() const { return m_automaticEnabled; }
    // Automatic holders that exist but are ignored because automatic mode is off.
    const std::vector<Holder>& ignoredAutomaticHolders() const { return m_ignoredAutomaticHolders; }
    std::optional<Date> automaticSuspendedUntil() const { return m_automaticSuspendedUntil; }
    const std::vector<Holder>& suspendedAutomaticHolders() const { return m_suspendedAutomaticHolders; }
    // The system refused the last power-assertion request, or dropped the assertion it granted.
    bool assertionFailed() const { return m_assertionFailed; }
    // At least one rule, application, process or folder is configured.
    bool automationConfigured() const { return m_automationConfigured; }
    void setAutomationConfigured(bool configured);

    // The core's values, for callers that change them with their own operations and then call
    // refresh; the model learns of such changes in no other way.
    KeepAwakeController& controller() { return m_controller; }
    const KeepAwakeController& controller() const { return m_controller; }
    SafetyMonitor& safety() { return m_safety; }
    const AssertionEngine& engine() const { return m_engine; }
    UserDefaults& defaults() const { return m_defaults; }
    bool isLive() const { return m_isLive; }
    // Held weakly; told of every change of state.
    void setLifecycle(std::weak_ptr<SessionLifecycleObserving> observer) { m_lifecycle = std::move(observer); }
    // Called after an automatic holder was removed through removeHolder.
    void setOnAutomaticHolderRemoved(std::function<void(const Holder&)> handler);

    // The first manual holder of the state, else the controller's; absent when neither has one.
    std::optional<Holder> manualHolder() const;
    bool hasAutomaticHolders() const;
    bool automaticPaused() const { return m_automaticSuspendedUntil.has_value(); }
    // The panel shows its automatic-mode switch only when it has something to say.
    bool showsAutomationSwitch() const;

    // Starts or replaces the manual session; the display stays as the running session has it,
    // else as the keep-display-on setting says. Closes the panel's inline editor.
    void start(const AwakeDuration& duration);
    // The same with the display as given; absent: as start(duration).
    void start(const AwakeDuration& duration, std::optional<bool> keepDisplayOn);
    // Starts a session of the default duration when none runs (true), else stops it (false).
    // Automatic holders do not count.
    bool toggle();
    // The manual holder is stopped when the user removes it and otherwise just removed; any other
    // holder is removed and told to the automatic-holder handler.
    void removeHolder(const Holder& holder, bool userInitiated);
    void extend(long long byMinutes);
    // Ends the session that many minutes from now; below 1 minute only refreshes.
    void setManualEnd(long long minutes);
    // Without a session this changes the stored setting; with one, only that session.
    void setKeepDisplayOn(bool on);
    // Stores automatic mode; turning it on while on but suspended lifts the suspension.
    void setAutomaticEnabled(bool on);
    // Follows a stored automatic mode that differs from the model's.
    void applyAutomaticEnabled(bool on);

    // A command of the URL scheme, the control socket, the widget or a shortcut; every stop made
    // here has the reason "Stopped".
    void applyURLCommand(const URLCommand& command);
    // Adds (or with a negative count takes away) minutes of the manual session.
    void adjustManualSession(long long minutes);

    // Runs one refresh cycle; called from inside a refresh, it runs again on the next main-queue turn.
    void refresh();
    // Takes the first readings, starts following the system, restores the saved suspension and
    // session (or starts a session on launch) and refreshes. Called once; a model that is not live
    // does nothing.
    void startUp();
    // At termination: cancels the wake and releases the power assertion.
    void shutDown();

Q_SIGNALS:
    void stateChanged();
    void settingsChanged();
    void powerChanged();
    void thermalChanged();
    void overrideUntilChanged();
    void displayYieldedChanged();
    void panelFocusChanged();
    void automaticEnabledChanged();
    void ignoredAutomaticHoldersChanged();
    void automaticSuspendedUntilChanged();
    void suspendedAutomaticHoldersChanged();
    void assertionFailedChanged();
    void automationConfiguredChanged();
    // The computer woke from sleep; told once the model has refreshed for it.
    void didWake();

private:
    using Signal = void (KeepAwakeModel::*)();

    // Stores a new value and notifies; inside a refresh the notice waits for its end.
    template <typename Value>
    void assign(Value& field, Value value, Signal changed) {
        if (field == value) return;
        field = std::move(value);
        notify(changed);
    }
    void notify(Signal changed);
    void tellHeldChanges();
    void post(std::function<void(KeepAwakeModel&)> work);
    void requireMainThread() const;

    // The refresh cycle's steps.
    void deferRefresh();
    bool assertionLost() const;
    std::optional<double> idleTimeIfWatched();
    void updateDisplayYield(std::optional<double> idle);
    void scheduleWake(Date now, const Calendar& calendar, std::optional<double> idle);
    bool takeEndActionsSuppressed(bool suppressedWhenDerived);
    void tellLifecycle(const KeepAwakeState& previous, const KeepAwakeState& current, bool endActionsSuppressed);
    void postSafetyNotification(const SafetyReason& reason);

    // The saved session and suspension.
    void restoreSavedState(Date now);
    void persistSession();
    // Each true when the store took the change.
    bool writeSavedSession(const std::optional<AwakeSession>& session);
    bool writeSavedSuspension(std::optional<Date> until);
    bool writeDefault(const char* key, const std::optional<PropertyListValue>& value);
    void tellDiskFull();

    // The handlers installed by startUp.
    void powerSourceDidChange();
    void defaultsDidChange();
    void thermalStateDidChange();
    void followThermal(Date now);
    void clockDidChange();
    void systemDidWake();
    void screenDidLock();
    std::function<void()> handler(void (KeepAwakeModel::*member)());

    KeepAwakeSystem m_system;
    UserDefaults& m_defaults;
    const bool m_isLive;

    // Observable.
    KeepAwakeState m_state = KeepAwakeState::idle();
    LiveSettings m_settings;
    PowerReading m_power = PowerReading::desktop();
    ThermalLevel m_thermal = ThermalLevel::nominal;
    std::optional<Date> m_overrideUntil;
    bool m_displayYielded = false;
    std::optional<PanelFocus> m_panelFocus;
    bool m_automaticEnabled = true;
    std::vector<Holder> m_ignoredAutomaticHolders;
    std::optional<Date> m_automaticSuspendedUntil;
    std::vector<Holder> m_suspendedAutomaticHolders;
    bool m_assertionFailed = false;
    bool m_automationConfigured = false;

    std::weak_ptr<SessionLifecycleObserving> m_lifecycle;
    KeepAwakeController m_controller;
    SafetyMonitor m_safety;
    AssertionEngine m_engine;
    std::unique_ptr<WallClock::Wake> m_wake;
    std::unique_ptr<CoalescedDefaultsObserver> m_settingsObserver;
    bool m_started = false;
    // What was last saved: the outer absence means nothing yet in this run.
    std::optional<std::optional<AwakeSession>> m_lastPersisted;
    std::optional<std::optional<Date>> m_lastPersistedSuspension;
    bool m_toldDiskFull = false;
    bool m_isRefreshing = false;
    bool m_refreshDeferred = false;  // a refresh was asked for from inside the running one
    std::vector<Signal> m_heldChanges;
    std::function<void(const Holder&)> m_onAutomaticHolderRemoved;
};

}  // namespace beamwisp
