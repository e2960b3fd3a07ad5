#pragma once

#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/Published.hpp"
#include "support/Linux/ServiceThread.hpp"
#include "support/Patience.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace beamwisp::test {

// Stands in for the desktop's notification server on a private session bus: Notify shows a
// notification (in place of the one named by replaces_id, when that one still shows) and answers
// its number; CloseNotification takes one away and says so with NotificationClosed (reason 3).
class FakeNotifications {
public:
    struct Shown {
        std::uint32_t id = 0;
        std::string appName;
        std::string appIcon;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;  // key, label, key, label, …
        std::string desktopEntry;
        bool suppressSound = false;
        bool transient = false;
        std::string soundName;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    // `capabilities`: what GetCapabilities answers.
    explicit FakeNotifications(const PrivateBus& sessionBus,
                               std::vector<std::string> capabilities = {"actions", "body", "sound"});
    ~FakeNotifications();

    // What shows now, oldest first.
    std::vector<Shown> shown() const;
    bool waitUntil(const std::function<bool(const std::vector<Shown>&)>& condition,
                   std::chrono::milliseconds timeout = patience) const;
    // How many Notify and CloseNotification calls were answered.
    int notifyCalls() const;
    int closeCalls() const;

    // Acting as the desktop: the user clicked an action, or dismissed the notification.
    void invokeAction(std::uint32_t id, const std::string& action);
    void dismiss(std::uint32_t id);

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
