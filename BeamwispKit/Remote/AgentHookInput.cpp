/*
 * Draws a message out of raw hook input, trying JSON first and falling back to plain text. A JSON
 * object is settled by objectMessage alone, even when that finds nothing. Each path that yields a
 * message ends in clip, so the length limit holds for both.
 */
#include "BeamwispKit/Remote/AgentHookInput.hpp"

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp::AgentHookInput {
namespace {

bool isBlank(std::string_view text) { return Text::trimmingWhitespaceAndNewlines(text).empty(); }

std::optional<std::string> objectMessage(const OrderedJSON& object) {
    // The order decides: a blank "message" beside an "error" of "failed" gives "failed".
    for (const std::string_view key : {"message", "error", "text"}) {
        const OrderedJSON* value = object[key];
        const std::string* text = value ? value->stringValue() : nullptr;
        // Blankness is tested on a trimmed copy, but the text itself is clipped untrimmed, so " hi
        // " keeps its spaces.
        if (text && !isBlank(*text)) return clip(*text);
    }
    return std::nullopt;
}

std::optional<OrderedJSON> json(std::span<const std::uint8_t> input) {
    try {
        return OrderedJSON::parse(input);
    } catch (const OrderedJSON::ParseError&) {
        // Not an error for the caller: absent sends message on to read the bytes as text.
        return std::nullopt;
    }
}

}  // namespace

std::string clip(std::string_view text) { return Text::prefix(text, maxMessage); }

std::optional<std::string> message(std::span<const std::uint8_t> input) {
    if (input.empty()) return std::nullopt;
    // JSON that is no object falls through to the raw bytes, so the input "hi" written as a JSON
    // string keeps its quotation marks.
    if (const std::optional<OrderedJSON> value = json(input); value && value->isObject()) return objectMessage(*value);
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    // Trimming reads the bytes as UTF-8, ill-formed ones as U+FFFD, and gives well-formed text.
    const std::string text = Text::trimmingWhitespaceAndNewlines(bytes);
    if (text.empty()) return std::nullopt;
    return clip(text);
}

std::optional<std::string> message(std::string_view input) {
    return message(std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
}

}  // namespace beamwisp::AgentHookInput
