#pragma once

#include "Linux/DBus/Bus.hpp"
#include "Linux/Notifications/UserNotifications.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// User notifications through the desktop's org.freedesktop.Notifications service on the session
// bus. The service numbers notifications itself; this keeps the number for each identifier, so
// a later request passes it as replaces_id and the desktop updates the notification in place.
// Actions are the request's category's, plus "default" for a click on the notification, unless
// the server said it has no "actions" capability; a request with sound names the desktop's
// "message-new-instant" sound in the sound-name hint, one without asks for silence with the
// suppress-sound hint. Notifications are authorised while the service has an owner on the bus or
// can be started by it. ActionInvoked and
// NotificationClosed are broadcast to every client: only those sent by the service's owner, and
// about a notification this program showed, are told. Nothing waits for the service: every call
// is asynchronous, with a time-out.
class FreedesktopNotifications final : public UserNotificationCenter {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";

    // `session` must be driven by a loop and outlive this. `appName` names the program in each
    // notification and `appIcon` is its icon's name in the icon theme, for the servers that do not
    // look the icon up from `desktopEntry`, its desktop file's name without ".desktop".
    FreedesktopNotifications(Bus& session, std::string appName, std::string desktopEntry, std::string appIcon,
                             Bus::Timeout timeout = std::chrono::seconds(5));
    ~FreedesktopNotifications() override;

    void setCategories(std::vector<NotificationCategory> categories) override;
    void setHandlers(Handlers handlers) override;
    void add(const NotificationRequest& request, Completion completion = {}) override;
    void remove(const std::vector<std::string>& identifiers) override;
    void authorization(std::function<void(NotificationAuthorization)> answer) override;

private:
    struct Shown {
        std::uint32_t serverId = 0;    // 0 while the desktop shows nothing for it
        std::uint64_t generation = 0;  // of the latest add or remove
        std::map<std::uint64_t, BusSlot> pending;
    };
    using Answer = std::function<void(NotificationAuthorization)>;
    void subscribe();
    void askBus(const char* member, const char* argument, std::function<void(Bus::Reply)> handler);
    void ownerAnswered(Bus::Reply reply, Answer answer);
    void capabilitiesAnswered(Bus::Reply reply);
    tl::expected<Message, DBusError> notifyCall(const NotificationRequest& request, std::uint32_t replaces);
    void answered(const std::string& identifier, std::uint64_t generation, Bus::Reply reply, Completion completion);
    void close(std::uint32_t serverId);
    const std::string* identifierOf(std::uint32_t serverId) const;
    void invoked(Message& signal);
    void closedByDesktop(Message& signal);

    Bus& m_session;
    std::string m_appName;
    std::string m_desktopEntry;
    std::string m_appIcon;
    Bus::Timeout m_timeout;
    std::vector<NotificationCategory> m_categories;
    Handlers m_handlers;
    std::map<std::string, Shown> m_shown;
    std::vector<BusSlot> m_subscriptions;
    std::optional<bool> m_offersActions;  // unknown until the server's capabilities are read
    std::uint64_t m_nextQuestion = 0;
    std::map<std::uint64_t, BusSlot> m_questions;
};

}  // namespace beamwisp
