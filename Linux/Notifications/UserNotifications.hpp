#pragma once

#include "Linux/DBus/DBusError.hpp"

#include <functional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace beamwisp {

struct NotificationAction {
    std::string identifier;
    std::string title;
    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// The actions that every notification of a category offers.
struct NotificationCategory {
    std::string identifier;
    std::vector<NotificationAction> actions;
    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};

struct NotificationRequest {
    std::string identifier;  // a later request with the same identifier replaces this one
    std::string title;
    std::string body;
    std::string categoryIdentifier;  // empty for none: then no action buttons
    bool sound = false;              // the desktop's own notification sound
    bool transient = false;          // gone once seen: the desktop keeps no copy in its history
    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

// The user chose an action of a notification, or clicked the notification itself.
struct NotificationResponse {
    static constexpr const char* defaultActionIdentifier = "default";
    std::string notificationIdentifier;
    std::string actionIdentifier;  // defaultActionIdentifier for a click on the notification
    friend bool operator==(const NotificationResponse&, const NotificationResponse&) = default;
};

enum class NotificationCloseReason { expired, dismissed, other };

// Whether the desktop can show this program's notifications at all.
enum class NotificationAuthorization { authorized, denied };

// Notifications shown to the user at once, with their actions and how the user answered them.
class UserNotificationCenter {
public:
    using Completion = std::function<void(tl::expected<void, DBusError>)>;
    struct Handlers {
        std::function<void(const NotificationResponse&)> response;
        // The notification went away by itself or the user dismissed it; not told for remove().
        std::function<void(const std::string& identifier, NotificationCloseReason reason)> closed;
    };
    virtual ~UserNotificationCenter() = default;

    // Replaces the categories known so far.
    virtual void setCategories(std::vector<NotificationCategory> categories) = 0;
    virtual void setHandlers(Handlers handlers) = 0;
    // Shows the notification, in place of the one shown under the same identifier. `completion`,
    // when given, learns whether the desktop took it; a desktop without a notification service
    // is reported there, and nothing else happens.
    virtual void add(const NotificationRequest& request, Completion completion = {}) = 0;
    // Takes the notifications away; identifiers that show nothing are passed over.
    virtual void remove(const std::vector<std::string>& identifiers) = 0;
    // Asks whether notifications can be shown; `answer` runs once, later, on the loop's thread.
    virtual void authorization(std::function<void(NotificationAuthorization)> answer) = 0;
};

}  // namespace beamwisp
