#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// How the application's control-socket server fares, with the text that tells the user why
// command-line control does not work. Equal by case and, for unavailable, by reason.
class RemoteServerState {
public:
    enum class Kind { notStarted, running, servedElsewhere, unavailable };

    static RemoteServerState notStarted() { return RemoteServerState(Kind::notStarted, {}); }
    static RemoteServerState running() { return RemoteServerState(Kind::running, {}); }
    // Another copy of the application already answers on the socket.
    static RemoteServerState servedElsewhere() { return RemoteServerState(Kind::servedElsewhere, {}); }
    // reason: lowercase first, full stop last, as it follows "Command-line control unavailable: ".
    static RemoteServerState unavailable(std::string reason) {
        return RemoteServerState(Kind::unavailable, std::move(reason));
    }

    // "couldn't bind the socket (Address already in use)."; step is "create", "bind" or "listen on".
    static RemoteServerState failed(std::string_view step, std::int32_t errorNumber);
    // The socket's path does not fit a socket address; cutting it would name another file.
    static RemoteServerState pathTooLong();

    Kind kind() const { return m_kind; }
    // The payload of unavailable; absent for the other cases.
    std::optional<std::string> reason() const;
    // "Command-line control unavailable: ..." for servedElsewhere and unavailable; else absent.
    std::optional<std::string> problem() const;

    friend bool operator==(const RemoteServerState&, const RemoteServerState&) = default;

private:
    RemoteServerState(Kind kind, std::string reason) : m_kind(kind), m_reason(std::move(reason)) {}

    // Stays empty but for unavailable, so the defaulted == compares by case and payload.
    Kind m_kind;
    std::string m_reason;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::RemoteServerState> {
    std::size_t operator()(const beamwisp::RemoteServerState& state) const noexcept;
};
