/*
 * Works out which sessions have started or stopped needing input by comparing two session lists
 * with the ids already announced. An update first withdraws notifications that no longer apply,
 * then posts the new ones. Posting waits for the desktop's answer on authorization, so a banner
 * may appear after update has returned.
 */
#include "Beamwisp/Services/Agents/AgentNotifier.hpp"

#include "Linux/Notifications/UserNotifications.hpp"

namespace beamwisp {
namespace {

std::set<std::string> needingInput(const std::vector<AgentSession>& sessions) {
    std::set<std::string> ids;
    for (const AgentSession& session : sessions) {
        if (session.activity == AgentActivity::needsInput) ids.insert(session.id());
    }
    return ids;
}

}  // namespace

AgentNotifier::Banner AgentNotifier::needsYou(const AgentSession& session) {
    std::string body = session.folderName().value_or("");
    // The separator appears only between two present parts: folder "site" and detail "Run tests?"
    // give "site · Run tests?", while either one alone stands without it.
    if (session.hookDetail && !session.hookDetail->empty()) body += (body.empty() ? "" : " · ") + *session.hookDetail;
    return Banner{
        .id = needsYouPrefix + session.id(),
        .title = session.agentName() + " Needs You",
        .body = std::move(body),
        .sound = true,
        .replaces = false,
    };
}

void AgentNotifier::update(const std::vector<AgentSession>& old, const std::vector<AgentSession>& current,
                           bool notify) {
    const std::set<std::string> needing = needingInput(current);
    std::vector<std::string> stale;
    for (auto id = m_posted.begin(); id != m_posted.end();) {
        if (needing.contains(*id)) {
            ++id;
            continue;
        }
        stale.push_back(needsYouPrefix + *id);
        // Erasing invalidates the iterator, so the loop goes on from the one returned. Forgetting
        // the id also lets the session's next request be announced again.
        id = m_posted.erase(id);
    }
    if (!stale.empty() && m_notifications) m_notifications->remove(stale);
    if (!notify) return;
    // A session that began to need input while notifying was off is already in the old list at the
    // next update, so switching it on announces no old requests.
    const std::set<std::string> needingBefore = needingInput(old);
    for (const AgentSession& session : current) {
        const std::string id = session.id();
        if (session.activity != AgentActivity::needsInput || needingBefore.contains(id) || m_posted.contains(id))
            continue;
        // Kept even when the desktop turns the banner down: the session is told of once per request.
        m_posted.insert(id);
        post(needsYou(session));
    }
}

void AgentNotifier::post(const Banner& banner) {
    if (!m_notifications) return;
    // Captures the notification centre and a copy of the banner instead of this notifier, so a
    // late answer does not depend on the notifier still existing.
    m_notifications->authorization([notifications = m_notifications, banner](NotificationAuthorization answer) {
        if (answer != NotificationAuthorization::authorized) return;
        if (banner.replaces) notifications->remove({banner.id});
        notifications->add(NotificationRequest{
            .identifier = banner.id,
            .title = banner.title,
            .body = banner.body,
            .categoryIdentifier = {},
            .sound = banner.sound,
        });
    });
}

}  // namespace beamwisp
