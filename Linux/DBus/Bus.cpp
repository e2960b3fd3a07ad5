/*
 * Wraps an sd-bus connection and drives it from an event loop. The connection, its watch and its
 * timer live in a shared State. Sending calls refresh(), so the loop waits for what sd-bus now
 * needs; the loop's callbacks run dispatch(), which hands messages to the C trampolines below.
 * Handlers sit in heap boxes that the returned BusSlot owns, so a caller must keep the slot for as
 * long as it wants to be called. Until attach() is called, messages are handled only when
 * dispatch() is called by hand.
 */
#include "Linux/DBus/Bus.hpp"

#include "Linux/DBus/BusNames.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace beamwisp {

namespace {

constexpr const char* busService = "org.freedesktop.DBus";

// Owns an sd_bus_error for one call.
struct ErrorScope {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    ~ErrorScope() { sd_bus_error_free(&error); }
};

// 250 ms becomes 250000; zero and negative timeouts become 1000.
std::uint64_t microseconds(Bus::Timeout timeout) {
    // sd-bus reads 0 as "its own default of 25 s"; the shortest wait we ask for is 1 ms.
    return static_cast<std::uint64_t>(std::max<Bus::Timeout::rep>(timeout.count(), 1)) * 1000;
}

// A message that carries no error reads as a plain I/O error.
DBusError errorOf(const Message& reply) {
    const sd_bus_error* error = sd_bus_message_get_error(reply.get());
    return error ? DBusError::from(*error, -EIO) : DBusError::fromErrno(-EIO);
}

// The bus gives a unique name such as ":1.42" to one connection and doesn't reuse it, so it needs
// no owner tracking.
bool isUniqueName(const std::string& name) { return !name.empty() && name.front() == ':'; }

// Well-known names only have these characters; anything else could change the match rule it is put in.
bool isPlainBusName(const std::string& name) {
    // The colon isn't among them, so a unique name doesn't pass either.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// sd-bus takes null as "not given": in a match it fits anything, in a call it leaves the field
// out.
const char* orNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

struct ReplyBox {
    std::function<void(Bus::Reply)> handler;
};

// Runs once per call: for the reply, for an error, or for the timeout, which sd-bus delivers as an
// error message too.
int replyTrampoline(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    // A copy: the handler may destroy the slot, and with it this box.
    const auto handler = static_cast<ReplyBox*>(userdata)->handler;
    Message message = Message::borrow(reply);
    if (sd_bus_message_is_method_error(reply, nullptr)) {
        handler(tl::unexpected(errorOf(message)));
    } else {
        handler(std::move(message));
    }
    return 0;
}

// Its address is the userdata of both the signal match and the owner watch, so it must stay in
// place while either slot lives.
struct SignalBox {
    std::function<void(Message&)> handler;
    std::string wantedSender;  // a well-known name, or empty for any sender
    std::string owner;         // the unique name that owns it now
    BusSlot ownerWatch;
};

int signalTrampoline(sd_bus_message* signal, void* userdata, sd_bus_error*) {
    const auto* box = static_cast<SignalBox*>(userdata);
    Message message = Message::borrow(signal);
    if (!box->wantedSender.empty()) {
        const std::string sender = message.sender();
        // Messages bear the sender's unique name, so a well-known name is compared through its
        // owner: if ":1.7" owns the wanted name, only signals from ":1.7" pass, and while nobody
        // owns it none do.
        const bool fromOwner =
            isUniqueName(box->wantedSender) ? sender == box->wantedSender : !box->owner.empty() && sender == box->owner;
        if (!fromOwner) return 0;
    }
    // Copied because the handler may drop the slot, and the box with it.
    const auto handler = box->handler;
    handler(message);
    // Zero lets sd-bus go on to other matches for the same signal.
    return 0;
}

// Messages are dispatched in order of arrival, so signals that follow a change of owner are
// already checked against the new one. An empty new owner means the name was given up.
int ownerChangedTrampoline(sd_bus_message* signal, void* userdata, sd_bus_error*) {
    auto* box = static_cast<SignalBox*>(userdata);
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (sd_bus_message_read(signal, "sss", &name, &oldOwner, &newOwner) > 0 && box->wantedSender == name) {
        // The string lies inside the message, so it is copied to outlast it.
        box->owner = newOwner;
    }
    return 0;
}

struct OwnerBox {
    std::string name;
    std::function<void(const std::string&)> handler;
};

// The handler gets the new owner's unique name, or an empty string when the name was given up.
int ownerTrampoline(sd_bus_message* signal, void* userdata, sd_bus_error*) {
    const auto* box = static_cast<OwnerBox*>(userdata);
    const char *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
    if (sd_bus_message_read(signal, "sss", &name, &oldOwner, &newOwner) <= 0 || box->name != name) return 0;
    const auto handler = box->handler;  // the handler may drop the slot, and with it this box
    handler(newOwner);
    return 0;
}

// The name goes into the rule unescaped, so callers must pass it through isPlainBusName() first.
// The arg0 part has the bus send changes of this one name only.
std::string ownerChangedRule(const std::string& name) {
    return "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
           "member='NameOwnerChanged',arg0='" +
           name + "'";
}

}  // namespace

// Shared, so that moving a Bus leaves the State where it is and loop callbacks can hold it weakly.
struct Bus::State : std::enable_shared_from_this<Bus::State> {
    sd_bus* bus = nullptr;
    EventLoop* loop = nullptr;
    std::unique_ptr<EventLoop::Watch> watch;
    std::unique_ptr<EventLoop::Timer> timer;

    ~State() {
        // The loop lets go of the descriptor before the connection closes it. The bus is null if
        // sd_bus_new() failed, which the closing call accepts.
        watch.reset();
        timer.reset();
        sd_bus_flush_close_unref(bus);
    }

    // Tells the loop what the connection waits for now: after every send and every dispatch.
    void refresh() {
        if (!loop) return;
        // A closed connection has nothing more to wait for, so watch and timer are both put to
        // rest.
        if (!sd_bus_is_open(bus)) {
            watch->setEvents(0);
            timer->arm(std::nullopt);
            return;
        }
        const int events = sd_bus_get_events(bus);
        // An error or an empty set falls back to POLLIN, so arriving data still wakes the loop.
        watch->setEvents(static_cast<short>(events > 0 ? events : POLLIN));
        std::uint64_t deadline = 0;
        // The largest value means no deadline. A deadline of 0 means messages are already queued;
        // as a time long past, it makes the timer due at once.
        if (sd_bus_get_timeout(bus, &deadline) > 0 && deadline != std::numeric_limits<std::uint64_t>::max()) {
            // sd-bus deadlines are CLOCK_MONOTONIC, the clock of steady_clock on Linux.
            timer->arm(MonotonicClock::time_point(std::chrono::microseconds(deadline)));
        } else {
            timer->arm(std::nullopt);
        }
    }

    void dispatch() {
        const auto keepAlive = shared_from_this();  // a callback may drop the last Bus
        // Each step handles at most one message. A negative result, such as a lost connection,
        // ends the loop too, and refresh() then looks at whether the bus is still open.
        while (sd_bus_process(bus, nullptr) > 0) {}
        refresh();
    }

    // After a blocking call, messages that arrived meanwhile sit in the queue with no descriptor
    // left to wake the loop for them.
    void dispatchLater() {
        if (!loop) return;
        // Weak, so a posted run doesn't hold the connection open; if the State is gone by then, it
        // does nothing.
        loop->post([weak = weak_from_this()] {
            if (const auto state = weak.lock()) state->dispatch();
        });
    }
};

Bus::Bus(std::shared_ptr<State> state) : m_state(std::move(state)) {}
Bus::Bus(Bus&&) noexcept = default;
Bus& Bus::operator=(Bus&&) noexcept = default;
Bus::~Bus() = default;

tl::expected<Bus, DBusError> Bus::openSystem() {
    sd_bus* bus = nullptr;
    if (const int result = sd_bus_open_system(&bus); result < 0) return tl::unexpected(DBusError::fromErrno(result));
    auto state = std::make_shared<State>();
    state->bus = bus;
    return Bus(std::move(state));
}

tl::expected<Bus, DBusError> Bus::openUser() {
    sd_bus* bus = nullptr;
    if (const int result = sd_bus_open_user(&bus); result < 0) return tl::unexpected(DBusError::fromErrno(result));
    auto state = std::make_shared<State>();
    state->bus = bus;
    return Bus(std::move(state));
}

// The State owns the connection from the first step, so a failure in a later one closes it on
// return. After a failure the remaining steps are skipped, and the settings must all be made
// before sd_bus_start().
tl::expected<Bus, DBusError> Bus::openAddress(const std::string& address) {
    auto state = std::make_shared<State>();
    int result = sd_bus_new(&state->bus);
    if (result >= 0) result = sd_bus_set_address(state->bus, address.c_str());
    // Makes the connection greet the bus and get a unique name; without it, the address would be
    // treated as a direct peer.
    if (result >= 0) result = sd_bus_set_bus_client(state->bus, 1);
    if (result >= 0) result = sd_bus_negotiate_fds(state->bus, 1);
    if (result >= 0) result = sd_bus_start(state->bus);
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return Bus(std::move(state));
}

sd_bus* Bus::get() const { return m_state->bus; }

std::string Bus::uniqueName() const {
    const char* name = nullptr;
    return sd_bus_get_unique_name(m_state->bus, &name) >= 0 && name ? name : "";
}

bool Bus::isOpen() const { return sd_bus_is_open(m_state->bus) > 0; }

Bus::Reply Bus::newMethodCall(const std::string& destination, const std::string& path, const std::string& interface,
                              const std::string& member) {
    sd_bus_message* message = nullptr;
    const int result = sd_bus_message_new_method_call(m_state->bus, &message, orNull(destination), path.c_str(),
                                                      orNull(interface), member.c_str());
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return Message::adopt(message);
}

Bus::Reply Bus::newSignal(const std::string& path, const std::string& interface, const std::string& member) {
    sd_bus_message* message = nullptr;
    const int result =
        sd_bus_message_new_signal(m_state->bus, &message, path.c_str(), interface.c_str(), member.c_str());
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return Message::adopt(message);
}

Bus::Reply Bus::newReturn(const Message& call) {
    sd_bus_message* message = nullptr;
    const int result = sd_bus_message_new_method_return(call.get(), &message);
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return Message::adopt(message);
}

Bus::Reply Bus::call(Message& request, Timeout timeout) {
    ErrorScope scope;
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call(m_state->bus, request.get(), microseconds(timeout), &scope.error, &reply);
    // Both run before the result is checked, since a call that failed or timed out may also have
    // left other messages in the queue.
    m_state->dispatchLater();
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::from(scope.error, result));
    return Message::adopt(reply);
}

// sd-bus holds only a raw pointer to the box, so the returned slot must own it. Dropping the slot
// before the reply cancels the call, and the handler isn't run.
tl::expected<BusSlot, DBusError> Bus::callAsync(Message& request, Timeout timeout, std::function<void(Reply)> handler) {
    auto box = std::make_shared<ReplyBox>(ReplyBox{std::move(handler)});
    sd_bus_slot* slot = nullptr;
    const int result =
        sd_bus_call_async(m_state->bus, &slot, request.get(), replyTrampoline, box.get(), microseconds(timeout));
    // The call adds a reply deadline, which the loop's timer must learn of, or the timeout would
    // go unnoticed.
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return BusSlot(slot, std::move(box));
}

tl::expected<void, DBusError> Bus::send(Message& message) {
    const int result = sd_bus_send(m_state->bus, message.get(), nullptr);
    // What the socket couldn't take at once stays queued in sd-bus; refresh() then has the loop
    // wait until it is writable.
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return {};
}

tl::expected<void, DBusError> Bus::replyError(const Message& call, const DBusError& error) {
    ErrorScope scope;
    // The result is the errno that matches the error's name, not a sign of failure, so it is
    // ignored.
    sd_bus_error_set(&scope.error, error.name.c_str(), error.message.c_str());
    const int result = sd_bus_reply_method_error(call.get(), &scope.error);
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return {};
}

// A unique sender is compared directly. A well-known one gets a second match that follows its
// owner, and the question for the present owner may block for up to 2 seconds. The returned slot
// ends both matches.
tl::expected<BusSlot, DBusError> Bus::subscribe(const SignalMatch& match, std::function<void(Message&)> handler) {
    auto box = std::make_shared<SignalBox>();
    box->handler = std::move(handler);
    box->wantedSender = match.sender;
    if (!match.sender.empty() && !isUniqueName(match.sender)) {
        if (!isPlainBusName(match.sender)) return tl::unexpected(DBusError::fromErrno(-EINVAL));
        // Watch the owner first, so no change slips between the question and the watch.
        sd_bus_slot* ownerSlot = nullptr;
        const std::string rule = ownerChangedRule(match.sender);
        const int result = sd_bus_add_match(m_state->bus, &ownerSlot, rule.c_str(), ownerChangedTrampoline, box.get());
        if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
        // Kept in the box, so that if the signal match below fails, the owner watch goes with it.
        box->ownerWatch = BusSlot(ownerSlot, nullptr);
        // With no owner, or no answer, this stays empty and signals are dropped until the watch
        // reports an owner. A change that arrives during the question is queued and applied at a
        // later dispatch.
        box->owner = nameOwner(match.sender, Timeout(2000)).value_or("");
    }
    sd_bus_slot* slot = nullptr;
    const int result = sd_bus_match_signal(m_state->bus, &slot, orNull(match.sender), orNull(match.path),
                                           orNull(match.interface), orNull(match.member), signalTrampoline, box.get());
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return BusSlot(slot, std::move(box));
}

// Tells of changes only. A caller that also needs the present owner should ask nameOwner() after
// this returns, so that no change falls between the two.
tl::expected<BusSlot, DBusError> Bus::watchOwner(const std::string& name,
                                                 std::function<void(const std::string& owner)> handler) {
    if (!isPlainBusName(name) || isUniqueName(name)) return tl::unexpected(DBusError::fromErrno(-EINVAL));
    auto box = std::make_shared<OwnerBox>(OwnerBox{name, std::move(handler)});
    sd_bus_slot* slot = nullptr;
    const int result =
        sd_bus_add_match(m_state->bus, &slot, ownerChangedRule(name).c_str(), ownerTrampoline, box.get());
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return BusSlot(slot, std::move(box));
}

tl::expected<void, DBusError> Bus::requestName(const std::string& name) {
    // With no flags, a name that another connection owns is an error, not a place in the queue for
    // it.
    const int result = sd_bus_request_name(m_state->bus, name.c_str(), 0);
    m_state->refresh();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return {};
}

// A name that nobody owns comes back as the bus's error, not as an empty string.
tl::expected<std::string, DBusError> Bus::nameOwner(const std::string& name, Timeout timeout) {
    auto request = newMethodCall(busService, "/org/freedesktop/DBus", busService, "GetNameOwner");
    if (!request) return tl::unexpected(request.error());
    if (const int result = request->append("s", name.c_str()); result < 0) {
        return tl::unexpected(DBusError::fromErrno(result));
    }
    auto reply = call(*request, timeout);
    if (!reply) return tl::unexpected(reply.error());
    return reply->readString();
}

// The reply is returned already inside the variant, so the caller reads the value straight away;
// `contents` is its expected signature, such as "s" for a string.
Bus::Reply Bus::getProperty(const std::string& destination, const std::string& path, const std::string& interface,
                            const std::string& property, const char* contents, Timeout timeout) {
    auto request = newMethodCall(destination, path, propertiesInterface, "Get");
    if (!request) return request;
    if (const int result = request->append("ss", interface.c_str(), property.c_str()); result < 0) {
        return tl::unexpected(DBusError::fromErrno(result));
    }
    auto reply = call(*request, timeout);
    if (!reply) return reply;
    // Zero (nothing to enter) counts as a failure just like a negative result, such as the one for
    // another type.
    if (const int result = reply->enter('v', contents); result <= 0) {
        return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidSignature",
                                        "The property " + property + " is not of type " + contents});
    }
    return reply;
}

// The State owns the watch and the timer, so their callbacks hold it weakly: a strong reference
// would be a cycle, and the connection would never close. The loop is kept as a raw pointer and
// must outlive its use here.
void Bus::attach(EventLoop& loop) {
    State& state = *m_state;
    std::weak_ptr<State> weak = m_state;
    const auto dispatch = [weak] {
        if (const auto state = weak.lock()) state->dispatch();
    };
    state.loop = &loop;
    state.watch = loop.watch(sd_bus_get_fd(state.bus), POLLIN, [dispatch](short) { dispatch(); });
    state.timer = loop.timer(dispatch);
    // Uses both the watch and the timer, so it comes after the two are made.
    state.refresh();
    // Anything that arrived before the loop took over.
    state.dispatchLater();
}

void Bus::dispatch() { m_state->dispatch(); }

}  // namespace beamwisp
