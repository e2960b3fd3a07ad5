#pragma once

#include "Linux/DBus/DBusError.hpp"
#include "Linux/DBus/Message.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <systemd/sd-bus.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace beamwisp {

// A registration on a bus (a signal match, a pending call, an exported object), released when
// this handle goes. Its callback never runs after that.
class BusSlot {
public:
    BusSlot() = default;
    BusSlot(sd_bus_slot* slot, std::shared_ptr<void> callback) : m_slot(slot), m_callback(std::move(callback)) {}
    BusSlot(BusSlot&& other) noexcept
        : m_slot(std::exchange(other.m_slot, nullptr)),
          m_callback(std::move(other.m_callback)) {}
    BusSlot& operator=(BusSlot&& other) noexcept {
        reset();
        m_slot = std::exchange(other.m_slot, nullptr);
        m_callback = std::move(other.m_callback);
        return *this;
    }
    ~BusSlot() { reset(); }
    void reset() {
        sd_bus_slot_unref(std::exchange(m_slot, nullptr));
        m_callback.reset();
    }
    explicit operator bool() const { return m_slot != nullptr; }

private:
    sd_bus_slot* m_slot = nullptr;
    std::shared_ptr<void> m_callback;
};

// The signals a subscription wants. `sender` is a well-known name ("org.freedesktop.login1"):
// only signals sent by the connection that owns that name at the moment are delivered, so another
// client cannot forge them. Empty fields match anything.
struct SignalMatch {
    std::string sender;
    std::string path;
    std::string interface;
    std::string member;
};

// One connection to a message bus. Method calls always carry a time-out, so a service that never
// answers cannot hang the caller. The connection is driven by an EventLoop through its file
// descriptor, poll events and time-out (`attach`); it also works unattached for blocking calls.
// One thread.
class Bus {
public:
    using Timeout = std::chrono::milliseconds;
    using Reply = tl::expected<Message, DBusError>;

    static tl::expected<Bus, DBusError> openSystem();
    static tl::expected<Bus, DBusError> openUser();
    // A bus by its address ("unix:path=/run/…"), as a client that says Hello.
    static tl::expected<Bus, DBusError> openAddress(const std::string& address);

    Bus(Bus&&) noexcept;
    Bus& operator=(Bus&&) noexcept;
    ~Bus();

    sd_bus* get() const;
    std::string uniqueName() const;
    bool isOpen() const;

    Reply newMethodCall(const std::string& destination, const std::string& path, const std::string& interface,
                        const std::string& member);
    Reply newSignal(const std::string& path, const std::string& interface, const std::string& member);
    Reply newReturn(const Message& call);

    // Sends and waits for the reply; an error reply comes back as its DBusError.
    Reply call(Message& request, Timeout timeout);
    // Sends; `handler` runs from the loop with the reply, an error reply or the time-out.
    tl::expected<BusSlot, DBusError> callAsync(Message& request, Timeout timeout, std::function<void(Reply)> handler);
    // Sends a signal or a reply.
    tl::expected<void, DBusError> send(Message& message);
    // Sends an error reply to `call`.
    tl::expected<void, DBusError> replyError(const Message& call, const DBusError& error);

    tl::expected<BusSlot, DBusError> subscribe(const SignalMatch& match, std::function<void(Message&)> handler);
    // `handler` hears each new owner of the well-known `name`: its unique name, or "" when the
    // name has none. Only that name's changes are delivered.
    tl::expected<BusSlot, DBusError> watchOwner(const std::string& name,
                                                std::function<void(const std::string& owner)> handler);
    tl::expected<void, DBusError> requestName(const std::string& name);
    // The unique name that owns `name` now.
    tl::expected<std::string, DBusError> nameOwner(const std::string& name, Timeout timeout);
    // A property's value: the reply, entered into its variant of the given contents ("b", "u", …).
    Reply getProperty(const std::string& destination, const std::string& path, const std::string& interface,
                      const std::string& property, const char* contents, Timeout timeout);

    // Lets `loop` drive this connection from now on. The loop must outlive the bus.
    void attach(EventLoop& loop);
    // Handles everything that has arrived; the loop calls it, blocking callers may too.
    void dispatch();

private:
    struct State;
    explicit Bus(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace beamwisp
