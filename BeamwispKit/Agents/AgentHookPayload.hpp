#pragma once

#include "BeamwispKit/Remote/AgentHookInput.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace beamwisp {

// What the core reads from the document an agent passes to a hook on its standard input.
// Compared and hashed over the four fields.
struct AgentHookPayload {
    // The most characters each field keeps; an agent's message has one limit however it arrives.
    static constexpr std::size_t maxMessage = AgentHookInput::maxMessage;
    static constexpr std::size_t maxSession = 128;
    static constexpr std::size_t maxKind = 64;

    std::optional<std::string> message{};
    std::optional<std::string> cwd{};      // the working folder
    std::optional<std::string> session{};  // the agent's session, thread or conversation id
    std::optional<std::string> kind{};     // the notification kind

    // A JSON object (in well-formed UTF-8) gives a payload even when none of its members is
    // usable; each field takes the first of its keys that holds a non-blank string, untrimmed,
    // with "workspace_roots" standing in for a blank or missing "cwd". Anything else, a bare
    // JSON string or a list included, is plain text: trimmed, it becomes the message. Absent for
    // empty or blank input. A key given twice counts by its first member.
    static std::optional<AgentHookPayload> parse(std::span<const std::uint8_t> bytes);
    static std::optional<AgentHookPayload> parse(std::string_view bytes);

    friend bool operator==(const AgentHookPayload&, const AgentHookPayload&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookPayload> {
    std::size_t operator()(const beamwisp::AgentHookPayload& payload) const noexcept;
};
