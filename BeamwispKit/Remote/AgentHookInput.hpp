#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The message of an agent event, read from what an agent's hook writes to the tool's input.
namespace beamwisp::AgentHookInput {

// The most characters (grapheme clusters) an agent event's message keeps.
inline constexpr std::size_t maxMessage = 2000;

// The first maxMessage characters of the text, nothing else changed.
std::string clip(std::string_view text);

// A JSON object gives its first of "message", "error" and "text" that is a string with more than
// white space, unchanged but clipped; without one there is no message. Anything else (not JSON,
// or JSON that is no object) is read as UTF-8 text (ill-formed bytes as U+FFFD), trimmed of white
// space and line breaks and clipped; empty text is no message.
std::optional<std::string> message(std::span<const std::uint8_t> input);
std::optional<std::string> message(std::string_view input);

}  // namespace beamwisp::AgentHookInput
