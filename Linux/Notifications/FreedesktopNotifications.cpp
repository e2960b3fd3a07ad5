/*
 * Shows, replaces and withdraws desktop notifications through asynchronous bus calls, and turns
 * the desktop's signals back into handler calls. An add sends Notify with the server's number for
 * that identifier, and the reply brings the number to keep in m_shown. Later adds, removes and
 * incoming signals all go through that map to match identifiers with numbers. A generation counter
 * in each entry tells the reply to the latest request from replies that were overtaken.
 * Separately, the authorization question runs as a chain of bus calls, and its capabilities step
 * decides whether later notifications carry actions.
 */
#include "Linux/Notifications/FreedesktopNotifications.hpp"

#include <algorithm>
#include <cerrno>

namespace beamwisp {

namespace {

constexpr const char* interfaceName = "org.freedesktop.Notifications";

// The desktop picks how long a notification stays.
constexpr std::int32_t desktopsOwnTimeout = -1;
constexpr std::uint8_t normalUrgency = 1;
// The freedesktop sound theme's name for a new message.
constexpr const char* soundName = "message-new-instant";

// Numbers without a case of their own still reach the closed handler: 3, for example, becomes
// other.
NotificationCloseReason closeReason(std::uint32_t reason) {
    switch (reason) {
    case 1: return NotificationCloseReason::expired;
    case 2: return NotificationCloseReason::dismissed;
    default: return NotificationCloseReason::other;
    }
}

}  // namespace

// Sends nothing: the signals are subscribed to by the first add.
FreedesktopNotifications::FreedesktopNotifications(Bus& session, std::string appName, std::string desktopEntry,
                                                   std::string appIcon, Bus::Timeout timeout)
    : m_session(session),
      m_appName(std::move(appName)),
      m_desktopEntry(std::move(desktopEntry)),
      m_appIcon(std::move(appIcon)),
      m_timeout(timeout) {}

FreedesktopNotifications::~FreedesktopNotifications() = default;

// Takes effect with the next Notify call; notifications already on screen keep the actions they
// were sent with.
void FreedesktopNotifications::setCategories(std::vector<NotificationCategory> categories) {
    m_categories = std::move(categories);
}

void FreedesktopNotifications::setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

// Only once something is shown is there anything to hear about.
void FreedesktopNotifications::subscribe() {
    // If neither subscription worked the list is still empty, so the next add tries again.
    if (!m_subscriptions.empty()) return;
    for (const char* member : {"ActionInvoked", "NotificationClosed"}) {
        // The lambda may keep the bare pointer because it points to a string literal, which lives
        // as long as the program.
        auto slot = m_session.subscribe({service, path, interfaceName, member}, [this, member](Message& signal) {
            if (std::string_view(member) == "ActionInvoked") {
                invoked(signal);
            } else {
                closedByDesktop(signal);
            }
        });
        if (slot) m_subscriptions.push_back(std::move(*slot));
    }
}

// Each step runs only if the one before it succeeded, so the first negative errno is still in
// result at the end. The order of the steps is the argument order of Notify. A replaces of 0 asks
// for a new notification.
tl::expected<Message, DBusError> FreedesktopNotifications::notifyCall(const NotificationRequest& request,
                                                                      std::uint32_t replaces) {
    auto call = m_session.newMethodCall(service, path, interfaceName, "Notify");
    if (!call) return call;
    int result = call->append("susss", m_appName.c_str(), replaces, m_appIcon.c_str(), request.title.c_str(),
                              request.body.c_str());
    if (result >= 0) result = call->openContainer('a', "s");
    // An empty optional compares unequal to false, so actions are also offered while the
    // capabilities are unknown.
    if (result >= 0 && m_offersActions != false)
        result = call->append("ss", NotificationResponse::defaultActionIdentifier, "");
    // A request without a category matches nothing, even if some category has an empty identifier.
    // Of two categories with the same identifier the first is used.
    const auto category = std::find_if(m_categories.begin(), m_categories.end(), [&](const auto& category) {
        return !request.categoryIdentifier.empty() && category.identifier == request.categoryIdentifier;
    });
    if (category != m_categories.end() && m_offersActions != false) {
        // Actions travel as a flat list of identifier and title pairs: a category with two actions
        // makes six strings, counting the default action and its empty title.
        for (const auto& action : category->actions) {
            if (result >= 0) result = call->append("ss", action.identifier.c_str(), action.title.c_str());
        }
    }
    // The array is opened and closed even with no actions in it, because Notify expects the
    // argument to be there.
    if (result >= 0) result = call->closeContainer();
    if (result >= 0) result = call->openContainer('a', "{sv}");
    if (result >= 0) result = call->append("{sv}", "desktop-entry", "s", m_desktopEntry.c_str());
    if (result >= 0) result = call->append("{sv}", "urgency", "y", normalUrgency);
    // Exactly one of the two sound hints is sent, depending on request.sound.
    if (result >= 0 && request.sound) result = call->append("{sv}", "sound-name", "s", soundName);
    if (result >= 0 && !request.sound) result = call->append("{sv}", "suppress-sound", "b", 1);
    if (result >= 0 && request.transient) result = call->append("{sv}", "transient", "b", 1);
    if (result >= 0) result = call->closeContainer();
    if (result >= 0) result = call->append("i", desktopsOwnTimeout);
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return call;
}

void FreedesktopNotifications::add(const NotificationRequest& request, Completion completion) {
    subscribe();
    // A new identifier gets an entry with serverId 0, which makes notifyCall ask for a new
    // notification instead of a replacement.
    Shown& shown = m_shown[request.identifier];
    const std::uint64_t generation = ++shown.generation;
    auto call = notifyCall(request, shown.serverId);
    tl::expected<BusSlot, DBusError> pending =
        call ? m_session.callAsync(*call, m_timeout,
                                   [this, identifier = request.identifier, generation, completion](Bus::Reply reply) {
                                       answered(identifier, generation, std::move(reply), completion);
                                   })
             : tl::unexpected(call.error());
    // A call that could not be built or queued is reported here, before add returns; the outcome
    // of a queued one comes through answered.
    if (!pending) {
        if (completion) completion(tl::unexpected(pending.error()));
        return;
    }
    // Filed by generation, so several calls for one identifier can be under way and each reply
    // erases only its own slot.
    shown.pending[generation] = std::move(*pending);
}

void FreedesktopNotifications::answered(const std::string& identifier, std::uint64_t generation, Bus::Reply reply,
                                        Completion completion) {
    Shown& shown = m_shown[identifier];
    shown.pending.erase(generation);  // this callback runs on a copy: its slot may go
    std::uint32_t serverId = 0;
    // A reply without a number counts as a failure, so completion gets an error and no number is
    // stored.
    if (reply && reply->read("u", &serverId) <= 0) reply = tl::unexpected(DBusError::fromErrno(-EBADMSG));
    if (reply) {
        // Say two adds go out before any answer, both with replaces 0, and the replies are 7 and
        // 8. The first has generation 1 while the entry is at 2, so 7 is closed; the second
        // matches and 8 is kept. If both had replaced a shown 7, the overtaken reply would also
        // say 7, equal to the stored number, and nothing would be closed.
        if (generation == shown.generation) {
            shown.serverId = serverId;
        } else if (serverId != shown.serverId) {
            // A later add or a remove came while the desktop was answering: this one must not stay.
            close(serverId);
        }
    }
    // The entry must outlive its outstanding replies: a fresh one would count generations from 0
    // again, and an old reply could pass for the latest.
    if (shown.serverId == 0 && shown.pending.empty()) m_shown.erase(identifier);
    if (completion) completion(reply ? tl::expected<void, DBusError>() : tl::unexpected(reply.error()));
}

void FreedesktopNotifications::remove(const std::vector<std::string>& identifiers) {
    for (const auto& identifier : identifiers) {
        const auto found = m_shown.find(identifier);
        if (found == m_shown.end()) continue;
        ++found->second.generation;  // answers still on their way are closed when they come
        if (found->second.serverId != 0) close(found->second.serverId);
        // Cleared so that the NotificationClosed signal caused by our own close finds no
        // identifier and the closed handler is not told.
        found->second.serverId = 0;
        if (found->second.pending.empty()) m_shown.erase(found);
    }
}

void FreedesktopNotifications::close(std::uint32_t serverId) {
    auto call = m_session.newMethodCall(service, path, interfaceName, "CloseNotification");
    if (!call || call->append("u", serverId) < 0) return;
    // Nobody waits for the answer: a notification already gone has nothing left to close.
    sd_bus_message_set_expect_reply(call->get(), 0);
    m_session.send(*call);
}

// Returns a pointer to the map's key, valid only until that entry is erased. The number 0 is
// refused because entries that show nothing hold it and would match.
const std::string* FreedesktopNotifications::identifierOf(std::uint32_t serverId) const {
    if (serverId == 0) return nullptr;
    for (const auto& [identifier, shown] : m_shown) {
        if (shown.serverId == serverId) return &identifier;
    }
    return nullptr;
}

void FreedesktopNotifications::invoked(Message& signal) {
    std::uint32_t serverId = 0;
    const char* action = nullptr;
    if (signal.read("us", &serverId, &action) <= 0) return;
    const std::string* identifier = identifierOf(serverId);
    if (!identifier || !m_handlers.response) return;
    const auto respond = m_handlers.response;  // the handler may change the handlers
    // The response holds copies of both strings, so the handler may remove this very notification.
    respond(NotificationResponse{*identifier, action});
}

void FreedesktopNotifications::closedByDesktop(Message& signal) {
    std::uint32_t serverId = 0;
    std::uint32_t reason = 0;
    if (signal.read("uu", &serverId, &reason) <= 0) return;
    const std::string* found = identifierOf(serverId);
    if (!found) return;
    // Copied because erasing the entry destroys the key that found points to, and the handler
    // still needs it.
    const std::string identifier = *found;
    Shown& shown = m_shown[identifier];
    // The generation stays as it is, so an add still waiting for its answer can store its new
    // number here.
    shown.serverId = 0;
    if (shown.pending.empty()) m_shown.erase(identifier);
    if (m_handlers.closed) {
        const auto closed = m_handlers.closed;
        closed(identifier, closeReason(reason));
    }
}

// GetCapabilities goes to the notification server, any other member to the bus itself. A null
// argument sends none. Failures to build or send the call reach handler as an error reply, so
// callers have one path to deal with.
void FreedesktopNotifications::askBus(const char* member, const char* argument,
                                      std::function<void(Bus::Reply)> handler) {
    const bool toServer = std::string_view(member) == "GetCapabilities";
    auto call = toServer ? m_session.newMethodCall(service, path, interfaceName, member)
                         : m_session.newMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", member);
    if (call && argument) {
        if (const int result = call->append("s", argument); result < 0)
            call = tl::unexpected(DBusError::fromErrno(result));
    }
    if (!call) {
        handler(tl::unexpected(call.error()));
        return;
    }
    // The number is only a key for the slot, so that several questions can be open at once.
    const std::uint64_t id = m_nextQuestion++;
    auto slot = m_session.callAsync(*call, m_timeout, [this, id, handler](Bus::Reply reply) {
        m_questions.erase(id);  // this callback runs on a copy: its slot may go
        handler(std::move(reply));
    });
    if (!slot) {
        handler(tl::unexpected(slot.error()));
        return;
    }
    m_questions[id] = std::move(*slot);
}

void FreedesktopNotifications::authorization(std::function<void(NotificationAuthorization)> answer) {
    askBus("NameHasOwner", service, [this, answer](Bus::Reply reply) { ownerAnswered(std::move(reply), answer); });
}

void FreedesktopNotifications::ownerAnswered(Bus::Reply reply, Answer answer) {
    // An int and not a bool, because sd-bus stores a D-Bus boolean as an int.
    int owned = 0;
    if (reply && reply->read("b", &owned) > 0 && owned) {
        // With an owner the answer is authorized whatever this call brings. It is asked first so
        // that notifications added from answer already know whether actions are supported.
        askBus("GetCapabilities", nullptr, [this, answer](Bus::Reply capabilities) {
            capabilitiesAnswered(std::move(capabilities));
            answer(NotificationAuthorization::authorized);
        });
        return;
    }
    // Nobody serves it now, but the bus may start a server on the first notification.
    askBus("ListActivatableNames", nullptr, [answer](Bus::Reply names) {
        // Stays false when the call fails or the list cannot be read, which ends in denied.
        bool activatable = false;
        if (names && names->enter('a', "s") > 0) {
            const char* name = nullptr;
            while (!activatable && names->read("s", &name) > 0) activatable = std::string_view(name) == service;
        }
        answer(activatable ? NotificationAuthorization::authorized : NotificationAuthorization::denied);
    });
}

void FreedesktopNotifications::capabilitiesAnswered(Bus::Reply reply) {
    if (!reply || reply->enter('a', "s") <= 0) return;  // unknown: actions are offered, and may be ignored
    // An empty list leaves this false, and later notifications then go without even the default
    // action.
    bool actions = false;
    const char* capability = nullptr;
    while (reply->read("s", &capability) > 0) actions = actions || std::string_view(capability) == "actions";
    m_offersActions = actions;
}

}  // namespace beamwisp
