/*
 * Builds the texts behind the server's state and hands them out by case. failed and pathTooLong
 * only compose a reason and pass it to unavailable, so both end in that case, and problem later
 * puts the user-facing prefix before it.
 */
#include "BeamwispKit/Remote/RemoteServerState.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <system_error>

namespace beamwisp {

RemoteServerState RemoteServerState::failed(std::string_view step, std::int32_t errorNumber) {
    // The C library's text, "Unknown error 4242" for a number it has none for; thread-safe.
    const std::string message = std::generic_category().message(errorNumber);
    return unavailable("couldn't " + std::string(step) + " the socket (" + message + ").");
}

RemoteServerState RemoteServerState::pathTooLong() {
    return unavailable("the socket path is too long for the system. Shorten your home folder path.");
}

std::optional<std::string> RemoteServerState::reason() const {
    // Tests the case and not the text, so an unavailable state with an empty reason still returns
    // a present, empty string.
    if (m_kind != Kind::unavailable) return std::nullopt;
    return m_reason;
}

std::optional<std::string> RemoteServerState::problem() const {
    switch (m_kind) {
    case Kind::notStarted:
    case Kind::running: return std::nullopt;
    case Kind::servedElsewhere:
        return "Command-line control unavailable: another copy of Beamwisp is answering the beamwisp tool.";
    case Kind::unavailable: return "Command-line control unavailable: " + m_reason;
    }
    // Reached only by a Kind value outside the four enumerators, each of which returns above.
    return std::nullopt;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RemoteServerState>::operator()(
    const beamwisp::RemoteServerState& state) const noexcept {
    // reason() is absent except for unavailable, so the other cases hash by kind alone.
    return beamwisp::combinedHash(static_cast<int>(state.kind()), state.reason());
}
