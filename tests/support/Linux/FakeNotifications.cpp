/*
 * Keeps a list of showing notifications that D-Bus calls and the test both change, and tells the
 * bus when one goes away or an action is invoked. Notify and CloseNotification are handled on the
 * service thread, where the live list is kept; each change publishes a copy of it, which shown and
 * waitUntil read from the test's side. invokeAction and dismiss go through m_thread->run, so they
 * too touch the list and the bus on that thread.
 */
#include "support/Linux/FakeNotifications.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace beamwisp::test {

namespace {

constexpr const char* notificationsPath = "/org/freedesktop/Notifications";
constexpr const char* interfaceName = "org.freedesktop.Notifications";

DBusError badArguments() { return DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Bad arguments"}; }

// Reads the hints this fake looks at; others are skipped.
int readHints(Message& call, FakeNotifications::Shown& shown) {
    int result = call.enter('a', "{sv}");
    // Zero means there was no such array to enter. It becomes -EBADMSG because the caller treats
    // only negative results as failure.
    if (result <= 0) return result ? result : -EBADMSG;
    while ((result = call.enter('e', "sv")) > 0) {
        const char* key = nullptr;
        if ((result = call.read("s", &key)) <= 0) return result ? result : -EBADMSG;
        const std::string name = key;
        if (name == "desktop-entry") {
            const char* value = nullptr;
            // Reads the variant only if it holds a string; another type gives a negative result,
            // which ends the parsing and makes Notify answer InvalidArgs. The pointer belongs to
            // the message, so the text is copied into shown.
            result = call.read("v", "s", &value);
            if (result > 0) shown.desktopEntry = value;
        } else if (name == "sound-name") {
            const char* value = nullptr;
            result = call.read("v", "s", &value);
            if (result > 0) shown.soundName = value;
        } else if (name == "suppress-sound") {
            int value = 0;
            result = call.read("v", "b", &value);
            shown.suppressSound = value != 0;
        } else if (name == "transient") {
            int value = 0;
            result = call.read("v", "b", &value);
            shown.transient = value != 0;
        } else {
            // The value must be stepped over even when unused, as an entry can be left only once
            // it has been read to its end.
            result = sd_bus_message_skip(call.get(), "v");
        }
        if (result < 0 || (result = call.exit()) < 0) return result;
    }
    // Leaves the hints array, so that the caller's next read finds the timeout.
    return result < 0 ? result : call.exit();
}

// ActionInvoked carries the id and the action key, and reason is ignored; for another member the
// id and reason are sent, and argument is ignored.
void emit(Bus& bus, const char* member, std::uint32_t id, const std::string& argument, std::uint32_t reason) {
    auto signal = bus.newSignal(notificationsPath, interfaceName, member);
    if (!signal) throw std::runtime_error("no signal");
    const int result = std::string_view(member) == "ActionInvoked" ? signal->append("us", id, argument.c_str())
                                                                   : signal->append("uu", id, reason);
    if (result < 0 || !bus.send(*signal)) throw std::runtime_error("cannot send " + std::string(member));
}

}  // namespace

struct FakeNotifications::State {
    // The copy of live that other threads may read; live itself stays with the service thread.
    Published<Shown> published;
    std::atomic<int> notifyCalls{0};
    std::atomic<int> closeCalls{0};

    // Service thread only.
    std::vector<Shown> live;
    // Starts above zero, since a replaces value of 0 means that nothing is to be replaced.
    std::uint32_t nextId = 41;
    BusSlot object;

    // Reads the arguments strictly in the order of the signature "susssasa{sv}i", since a D-Bus
    // message is read front to back. The list is touched only after all have been read, so a
    // malformed call leaves it as it was.
    Bus::Reply notify(Bus& bus, Message& call) {
        Shown shown;
        const char *appName = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        std::uint32_t replaces = 0;
        if (call.read("susss", &appName, &replaces, &icon, &summary, &body) <= 0) return tl::unexpected(badArguments());
        shown.appName = appName;
        shown.appIcon = icon;
        shown.summary = summary;
        shown.body = body;
        if (call.enter('a', "s") <= 0) return tl::unexpected(badArguments());
        const char* action = nullptr;
        while (call.read("s", &action) > 0) shown.actions.emplace_back(action);
        // Leaves the actions array; the hints come next in the message.
        call.exit();
        std::int32_t timeout = 0;
        if (readHints(call, shown) < 0 || call.read("i", &timeout) <= 0) return tl::unexpected(badArguments());

        const auto replaced = std::find_if(live.begin(), live.end(), [&](const Shown& s) { return s.id == replaces; });
        // A replaced notification keeps its number and its place in the list. If the first one,
        // 41, was closed and a call then asks to replace 41, no match is found and the new one
        // gets 42.
        if (replaces != 0 && replaced != live.end()) {
            shown.id = replaces;
            *replaced = shown;
        } else {
            shown.id = nextId++;
            live.push_back(shown);
        }
        // Published and counted before the reply is returned, so a caller that has its answer can
        // already see both.
        published.publish(live);
        ++notifyCalls;
        auto reply = bus.newReturn(call);
        if (reply) reply->append("u", shown.id);
        return reply;
    }

    // Tells whether the id was showing, which decides if NotificationClosed is sent. An unknown id
    // leaves the list unchanged, though it is published again.
    bool take(std::uint32_t id) {
        const auto before = live.size();
        std::erase_if(live, [&](const Shown& s) { return s.id == id; });
        published.publish(live);
        return live.size() != before;
    }

    Bus::Reply closeNotification(Bus& bus, Message& call) {
        std::uint32_t id = 0;
        if (call.read("u", &id) <= 0) return tl::unexpected(badArguments());
        // The signal is sent ahead of the method's reply. An id that is not showing gets no signal
        // but still an empty reply, and is counted.
        if (take(id)) emit(bus, "NotificationClosed", id, "", 3);
        ++closeCalls;
        return bus.newReturn(call);
    }
};

FakeNotifications::FakeNotifications(const PrivateBus& sessionBus, std::vector<std::string> capabilities)
    : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state, capabilities](Bus& bus, PollLoop&) {
        ExportedInterface notifications{interfaceName, {}, {}, {{"ActionInvoked", "us"}, {"NotificationClosed", "uu"}}};
        notifications.methods.push_back(
            {"Notify", "susssasa{sv}i", "u", [state](Bus& b, Message& call) { return state->notify(b, call); }});
        notifications.methods.push_back({"CloseNotification", "u", "",
                                         [state](Bus& b, Message& call) { return state->closeNotification(b, call); }});
        notifications.methods.push_back(
            {"GetCapabilities", "", "as", [capabilities](Bus& b, Message& call) -> Bus::Reply {
                 auto reply = b.newReturn(call);
                 if (!reply) return reply;
                 reply->openContainer('a', "s");
                 for (const auto& capability : capabilities) reply->append("s", capability.c_str());
                 reply->closeContainer();
                 return reply;
             }});
        auto object = exportObject(bus, notificationsPath, {notifications});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        // Requested after the export, so that the object is there once the name has an owner.
        if (auto owned = bus.requestName(interfaceName); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    // State holds the slot while the exported handlers hold State, so the slot is released here
    // explicitly.
    m_thread->setTeardown([state] { state->object.reset(); });
}

FakeNotifications::~FakeNotifications() { m_thread.reset(); }

std::vector<FakeNotifications::Shown> FakeNotifications::shown() const { return m_state->published.get(); }

bool FakeNotifications::waitUntil(const std::function<bool(const std::vector<Shown>&)>& condition,
                                  std::chrono::milliseconds timeout) const {
    return m_state->published.waitUntil(condition, timeout);
}

int FakeNotifications::notifyCalls() const { return m_state->notifyCalls; }

int FakeNotifications::closeCalls() const { return m_state->closeCalls; }

// Sends the signal without checking that the id is showing, and leaves the notification in the
// list.
void FakeNotifications::invokeAction(std::uint32_t id, const std::string& action) {
    m_thread->run([&](Bus& bus) { emit(bus, "ActionInvoked", id, action, 0); });
}

void FakeNotifications::dismiss(std::uint32_t id) {
    // Capturing by reference relies on run finishing the callback before it returns, as id is a
    // local of this call.
    m_thread->run([&](Bus& bus) {
        // Reason 2 is the notification specification's code for a dismissal by the user. Nothing
        // is sent for an id that no longer shows.
        if (m_state->take(id)) emit(bus, "NotificationClosed", id, "", 2);
    });
}

}  // namespace beamwisp::test
