#pragma once

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/KeepAwakeModel/SessionLifecycleObserving.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Services/Sessions/EndActionRunner.hpp"
#include "BeamwispKit/Alerts/AlertPlanner.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Notifications/UserNotifications.hpp"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class UserDefaults;

// The notifications of the manual session: the ending-soon notice before a timed session ends and
// the still-awake reminder of a session without end, with buttons that extend, keep or stop it.
// A pending notification is a wake of the alarm clock at its date (so it counts the time the
// computer slept and follows the clock when it is set); a delivered one shows on the desktop.
// Also the model's lifecycle observer: on every change of state the plan is made again, and a
// session that ended runs its end action and hook. It takes every response to the program's
// notifications: a click on one opens the panel. Main thread only.
class SessionAlerts final : public SessionLifecycleObserving, public std::enable_shared_from_this<SessionAlerts> {
public:
    struct Surroundings {
        WallClock& clock;  // "now", and the wakes of pending notifications
        MainQueue& mainQueue;
        EventLoop& loop;                        // where the end hooks run
        UserNotificationCenter* notifications;  // absent: nothing is shown, end actions still run
        BuiltInEndActions& endActions;
        EndActionRunner::Timings hookTimings = {};
    };

    // Made only shared: the model holds it weakly. Everything in `surroundings` must outlive it.
    static std::shared_ptr<SessionAlerts> make(KeepAwakeModel& model, UserDefaults& defaults,
                                               Surroundings surroundings);
    ~SessionAlerts() override;

    // Takes the notifications' responses, registers the categories, becomes the model's lifecycle
    // observer, follows the defaults and plans once. Called once.
    void start();
    // Makes the plan again and brings the pending notifications in line with it; an unchanged plan
    // touches nothing.
    void replanAlerts();
    // What a click on a notification does; does nothing until set.
    void setOpenPanel(std::function<void()> openPanel) { m_openPanel = std::move(openPanel); }
    // Carries out a response's action identifier.
    void handleAlertAction(const std::string& actionIdentifier);

    void sessionStateChanged(const KeepAwakeState& previous, const KeepAwakeState& current,
                             bool endActionsSuppressed) override;

    // The plan last handed over, and the kinds waiting for their date.
    const std::vector<PlannedAlert>& scheduled() const { return m_scheduled; }
    std::vector<std::string> pendingIdentifiers() const;
    const EndActionRunner& runner() const { return m_runner; }

    // The request that shows an alert.
    static NotificationRequest request(const PlannedAlert& alert);
    // The categories of every alert kind, with their buttons.
    static std::vector<NotificationCategory> categories();

private:
    SessionAlerts(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings);
    std::optional<Holder> currentManualHolder() const;
    void authorized(const std::vector<PlannedAlert>& plan);
    void deliver(const PlannedAlert& alert);

    QPointer<KeepAwakeModel> m_model;
    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    EndActionRunner m_runner;
    std::vector<PlannedAlert> m_scheduled;
    std::optional<Date> m_reminderAnchor;
    std::optional<Date> m_anchoredStart;
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::function<void()> m_openPanel = [] {};
    std::map<std::string, std::unique_ptr<WallClock::Wake>> m_pending;
};

}  // namespace beamwisp
