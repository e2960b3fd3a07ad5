/*
 * Turns the manual session into desktop notifications and carries out their buttons. A change of
 * state or of the defaults leads to replanAlerts, which compares a fresh plan with m_scheduled; a
 * changed plan goes through the authorization answer and the main queue to authorized, which sets
 * a clock wake per alert, and deliver shows the alert when its wake fires. Responses come back
 * over the main queue to handleAlertAction, which acts on the model or moves the reminder anchor.
 */
#include "Beamwisp/Services/Sessions/SessionAlerts.hpp"

#include "BeamwispKit/Alerts/AlertSettings.hpp"
#include "BeamwispKit/Alerts/SessionAlertAction.hpp"
#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {

namespace {

std::vector<std::string> allIdentifiers() {
    std::vector<std::string> identifiers;
    for (const auto kind : SessionAlertKind::allCases()) identifiers.push_back(kind.identifier());
    return identifiers;
}

}  // namespace

std::shared_ptr<SessionAlerts> SessionAlerts::make(KeepAwakeModel& model, UserDefaults& defaults,
                                                   Surroundings surroundings) {
    // The constructor is private, which std::make_shared could not reach, so the object is made
    // with a plain new.
    return std::shared_ptr<SessionAlerts>(new SessionAlerts(model, defaults, surroundings));
}

SessionAlerts::SessionAlerts(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings)
    : m_model(&model),
      m_defaults(defaults),
      m_surroundings(surroundings),
      m_runner(surroundings.loop, surroundings.endActions, surroundings.hookTimings) {}

SessionAlerts::~SessionAlerts() = default;

std::vector<NotificationCategory> SessionAlerts::categories() {
    std::vector<NotificationCategory> categories;
    for (const auto kind : SessionAlertKind::allCases()) {
        NotificationCategory category{kind.categoryIdentifier(), {}};
        for (const auto action : SessionAlertAction::actions(kind))
            category.actions.push_back({action.identifier(), std::string(action.title())});
        categories.push_back(std::move(category));
    }
    return categories;
}

// The kind's identifier names the notification as well as its entry in m_pending and the list
// replanAlerts removes, so all three must keep using the same one.
NotificationRequest SessionAlerts::request(const PlannedAlert& alert) {
    return NotificationRequest{
        .identifier = alert.kind.identifier(),
        .title = alert.title,
        .body = alert.body,
        .categoryIdentifier = alert.kind.categoryIdentifier(),
        .sound = alert.kind == SessionAlertKind::endingSoon,
    };
}

void SessionAlerts::start() {
    // Needs a shared owner already: without one weak_from_this is empty, and the callbacks below
    // would never find the object.
    const std::weak_ptr<SessionAlerts> weak = weak_from_this();
    MainQueue& queue = m_surroundings.mainQueue;
    if (m_surroundings.notifications) {
        m_surroundings.notifications->setHandlers(UserNotificationCenter::Handlers{
            .response =
                [weak, &queue](const NotificationResponse& response) {
                    // The action is copied because the response is only a reference, while the
                    // queued work runs later.
                    queue.async([weak, action = response.actionIdentifier] {
                        if (const auto self = weak.lock()) self->handleAlertAction(action);
                    });
                },
            .closed = {},
        });
        m_surroundings.notifications->setCategories(categories());
    }
    if (m_model) m_model->setLifecycle(weak);
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        [weak] {
            if (const auto self = weak.lock()) self->replanAlerts();
        });
    // Covers a session that was already running, for which no change of state may follow.
    replanAlerts();
}

std::optional<Holder> SessionAlerts::currentManualHolder() const {
    if (!m_model) return std::nullopt;
    for (const auto& holder : m_model->state().holders())
        if (holder.kind == HolderKind::manual) return holder;
    return std::nullopt;
}

void SessionAlerts::replanAlerts() {
    const auto manual = currentManualHolder();
    const std::optional<Date> start = manual ? std::optional(manual->start) : std::nullopt;
    // A new or ended session drops the anchor that "Keep Awake" set for the one before.
    if (start != m_anchoredStart) {
        // Both sides are optional, so a session that ends (10:00 to none) and one that is replaced
        // (10:00 to 11:00) both get here, while a changed expiry with the same start keeps the
        // anchor.
        m_anchoredStart = start;
        m_reminderAnchor.reset();
    }
    const UserContext& user = UserContext::current();
    auto plan = AlertPlanner::plan(manual, m_reminderAnchor, AlertSettings::read(m_defaults),
                                   m_surroundings.clock.now(), user.calendar(), user.locale());
    if (plan == m_scheduled) return;
    // Stored before authorization is asked for, because authorized compares its plan with this
    // one. It is kept even when there is no notification center, so scheduled() still tells the
    // plan.
    m_scheduled = plan;

    m_pending.clear();
    // With a session running, what has been shown stays.
    UserNotificationCenter* notifications = m_surroundings.notifications;
    if (!manual && notifications) notifications->remove(allIdentifiers());
    if (plan.empty() || !notifications) return;

    const std::weak_ptr<SessionAlerts> weak = weak_from_this();
    MainQueue& queue = m_surroundings.mainQueue;
    // The plan is captured by value, since the answer can come after this call has returned and
    // after another plan was made.
    notifications->authorization([weak, &queue, plan](NotificationAuthorization answer) {
        if (answer != NotificationAuthorization::authorized) return;
        queue.async([weak, plan] {
            if (const auto self = weak.lock()) self->authorized(plan);
        });
    });
}

// A late answer for a plan that a newer one has replaced adds nothing.
void SessionAlerts::authorized(const std::vector<PlannedAlert>& plan) {
    if (m_scheduled != plan) return;
    for (const auto& alert : plan) {
        // Keyed by kind, so there is at most one wake per kind, and a second alert of the same
        // kind would replace the first. The callback holds a bare this, so the wakes must not
        // outlive the object; m_pending owns them.
        m_pending[alert.kind.identifier()] =
            m_surroundings.clock.wake(alert.fireDate, [this, alert] { deliver(alert); });
    }
}

void SessionAlerts::deliver(const PlannedAlert& alert) {
    // Extracting the entry, where erasing would destroy it at once, keeps the wake alive while its
    // own callback runs; the alert referred to here was captured by that callback. The kind is no
    // longer pending from this line on.
    const auto wake = m_pending.extract(alert.kind.identifier());  // goes once this has run
    // Needs no null check: wakes are set only after replanAlerts has found a notification center.
    m_surroundings.notifications->add(request(alert));
}

std::vector<std::string> SessionAlerts::pendingIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& [identifier, wake] : m_pending) identifiers.push_back(identifier);
    return identifiers;
}

void SessionAlerts::handleAlertAction(const std::string& actionIdentifier) {
    if (!m_model) return;
    if (actionIdentifier == NotificationResponse::defaultActionIdentifier) {
        m_openPanel();
        return;
    }
    const auto action = SessionAlertAction::fromIdentifier(actionIdentifier);
    if (!action) return;  // a dismissal, or no action of ours
    switch (*action) {
    case SessionAlertAction::add30:
    case SessionAlertAction::add60: {
        const long long minutes = *action == SessionAlertAction::add30 ? 30 : 60;
        const auto manual = m_model->manualHolder();
        // With add30, a timed session is extended by 30 minutes and an ended one gives way to a
        // new 30-minute session. A manual session without expiry is left as it is, having no end
        // to move.
        if (manual && manual->expiry) {
            m_model->extend(minutes);
        } else if (!manual) {
            m_model->start(AwakeDuration::minutes(minutes));  // the session ended meanwhile
        }
        return;
    }
    case SessionAlertAction::keep:
        // For a session begun at 10:00 and kept at 12:00, the anchor becomes 12:00 while
        // m_anchoredStart stays 10:00, so later plans of this session still count with 12:00.
        m_reminderAnchor = m_surroundings.clock.now();
        replanAlerts();
        return;
    case SessionAlertAction::stop:
        // The controller is stopped directly, past the model, so refresh has to follow for the
        // model to take up the change.
        m_model->controller().stopManual(m_surroundings.clock.now(), KeepAwakeModel::stoppedReason);
        m_model->refresh();
        return;
    }
}

void SessionAlerts::sessionStateChanged(const KeepAwakeState& previous, const KeepAwakeState& current,
                                        bool endActionsSuppressed) {
    // The plan comes first and does not depend on the end actions. Those read the settings afresh,
    // so they follow what is set when the session ends, and take their reason from the state
    // before the change.
    replanAlerts();
    if (SessionEndRule::shouldRunEndActions(previous, current, endActionsSuppressed))
        m_runner.run(AlertSettings::read(m_defaults), SessionEndRule::reason(previous));
}

}  // namespace beamwisp
