#pragma once

#include "BeamwispKit/Agents/AgentSession.hpp"

#include <set>
#include <string>
#include <vector>

namespace beamwisp {

class UserNotificationCenter;

// Tells the user, with a notification, when a coding agent starts needing them, and takes the
// notification away once that session no longer does. Its post() also shows the away recap.
// It never asks for permission to notify; a desktop that shows no notifications drops them.
//
// Main thread only.
class AgentNotifier {
public:
    // One notification to show.
    struct Banner {
        std::string id;  // the notification's identifier
        std::string title;
        std::string body;
        bool sound = false;     // the desktop's own notification sound
        bool replaces = false;  // the one shown under the same id goes first
        friend bool operator==(const Banner&, const Banner&) = default;
    };

    static constexpr const char* needsYouPrefix = "beamwisp.agent.needsYou.";

    // Nothing is posted without a notification centre; it must outlive the notifier.
    explicit AgentNotifier(UserNotificationCenter* notifications) : m_notifications(notifications) {}

    // The session ids whose needs-you notification was asked for and not taken away since.
    const std::set<std::string>& posted() const { return m_posted; }

    // Takes away the notifications of sessions that no longer need the user, whether or not
    // `notify` is on; with it on, posts one for each session that newly needs the user.
    void update(const std::vector<AgentSession>& old, const std::vector<AgentSession>& current, bool notify);
    // Shows the banner once the desktop says it can show notifications at all.
    void post(const Banner& banner);

    // "Codex Needs You", with the folder and the agent's message below.
    static Banner needsYou(const AgentSession& session);

private:
    UserNotificationCenter* m_notifications;
    std::set<std::string> m_posted;
};

}  // namespace beamwisp
