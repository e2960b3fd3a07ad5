#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/DBusError.hpp"

#include <systemd/sd-bus.h>

#include <string>
#include <tl/expected.hpp>

namespace beamwisp {

// A bus message, shared by reference count. Arguments go in and out with sd-bus's own type
// strings ("s", "u", "a(ssssuu)", …): `append` and `read` pass them straight to sd-bus.
class Message {
public:
    Message() = default;
    // Takes over one reference.
    static Message adopt(sd_bus_message* message) { return Message(message); }
    // Adds a reference.
    static Message borrow(sd_bus_message* message) { return Message(sd_bus_message_ref(message)); }
    Message(const Message& other) : m_message(other.m_message ? sd_bus_message_ref(other.m_message) : nullptr) {}
    Message(Message&& other) noexcept : m_message(std::exchange(other.m_message, nullptr)) {}
    Message& operator=(Message other) noexcept {
        std::swap(m_message, other.m_message);
        return *this;
    }
    ~Message() { sd_bus_message_unref(m_message); }

    sd_bus_message* get() const { return m_message; }
    explicit operator bool() const { return m_message != nullptr; }

    // Each returns the sd-bus result: negative errno on failure.
    template <typename... Args>
    int append(const char* types, Args... args) {
        return sd_bus_message_append(m_message, types, args...);
    }
    template <typename... Args>
    int read(const char* types, Args*... args) {
        return sd_bus_message_read(m_message, types, args...);
    }
    int enter(char type, const char* contents) { return sd_bus_message_enter_container(m_message, type, contents); }
    int exit() { return sd_bus_message_exit_container(m_message); }
    int openContainer(char type, const char* contents) {
        return sd_bus_message_open_container(m_message, type, contents);
    }
    int closeContainer() { return sd_bus_message_close_container(m_message); }

    // Reads one "s" argument; nothing when the next argument is not text.
    tl::expected<std::string, DBusError> readString();
    // Reads one "h" argument and keeps a duplicate of it: the message's own copy closes with the message.
    tl::expected<UniqueFd, DBusError> readFd();

    // The unique name of the connection that sent it ("" for messages without one).
    std::string sender() const { return text(sd_bus_message_get_sender(m_message)); }
    std::string path() const { return text(sd_bus_message_get_path(m_message)); }
    std::string interface() const { return text(sd_bus_message_get_interface(m_message)); }
    std::string member() const { return text(sd_bus_message_get_member(m_message)); }
    std::string signature() const { return text(sd_bus_message_get_signature(m_message, 1)); }

private:
    explicit Message(sd_bus_message* message) : m_message(message) {}
    static std::string text(const char* value) { return value ? value : ""; }
    sd_bus_message* m_message = nullptr;
};

}  // namespace beamwisp
