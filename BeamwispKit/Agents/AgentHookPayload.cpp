/*
 * Reads the bytes an agent hands to a hook and picks out message, folder, session and kind. Both
 * parse overloads end in the text version, which tries the input as a JSON object first and
 * otherwise takes it as a plain message. Wrongly typed members count as missing, so an odd
 * document still yields a payload.
 */
#include "BeamwispKit/Agents/AgentHookPayload.hpp"

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <initializer_list>

namespace beamwisp {
namespace {

bool isBlank(std::string_view text) { return Text::trimmingWhitespaceAndNewlines(text).empty(); }

// The first of `keys` whose value is a non-blank string, cut to `limit` characters; values of
// other types count as missing.
std::optional<std::string> firstText(const OrderedJSON& object, std::initializer_list<std::string_view> keys,
                                     std::size_t limit) {
    // The order of the keys is their priority, not their order in the document. With "message"
    // blank and "error" set to "x", the result is "x".
    for (const std::string_view key : keys) {
        const OrderedJSON* value = object[key];
        const std::string* text = value ? value->stringValue() : nullptr;
        if (text && !isBlank(*text)) return Text::prefix(*text, limit);
    }
    return std::nullopt;
}

// The first folder of a list made of strings only, even an empty one.
std::optional<std::string> firstWorkspaceRoot(const OrderedJSON& object) {
    const OrderedJSON* roots = object["workspace_roots"];
    const OrderedJSON::Array* list = roots ? roots->arrayValue() : nullptr;
    if (!list || list->empty()) return std::nullopt;
    // One element of another type rejects the whole list, even if the first is a usable string.
    const bool allStrings = std::all_of(list->begin(), list->end(),
                                        [](const OrderedJSON& element) { return element.stringValue() != nullptr; });
    if (!allStrings) return std::nullopt;
    return *list->front().stringValue();
}

// The folder is kept at full length, unlike the other three fields, because a shortened path would
// name a different place.
AgentHookPayload fromObject(const OrderedJSON& object) {
    const OrderedJSON* cwdValue = object["cwd"];
    const std::string* cwd = cwdValue ? cwdValue->stringValue() : nullptr;
    return AgentHookPayload{
        .message =
            firstText(object, {"message", "error", "text", "last-assistant-message"}, AgentHookPayload::maxMessage),
        .cwd = cwd && !isBlank(*cwd) ? std::optional(*cwd) : firstWorkspaceRoot(object),
        .session = firstText(object, {"session_id", "sessionId", "thread-id", "conversation_id"},
                             AgentHookPayload::maxSession),
        .kind = firstText(object, {"notification_type", "type"}, AgentHookPayload::maxKind),
    };
}

// JSON readers refuse ill-formed UTF-8 rather than repair it; such input is read as plain text.
std::optional<OrderedJSON> jsonObject(std::string_view bytes) {
    // Ill-formed input doesn't survive decoding to code points and encoding again, so any
    // difference gives it away.
    if (Text::utf8(Text::codePoints(bytes)) != bytes) return std::nullopt;
    try {
        OrderedJSON value = OrderedJSON::parse(bytes);
        if (value.isObject()) return value;
    } catch (const OrderedJSON::ParseError&) {}
    return std::nullopt;
}

}  // namespace

std::optional<AgentHookPayload> AgentHookPayload::parse(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    if (const auto object = jsonObject(bytes)) return fromObject(*object);
    // The raw bytes are trimmed, so a bare JSON string keeps its quotation marks in the message.
    // Trimming before cutting keeps leading blanks from using up the limit.
    const std::string text = Text::trimmingWhitespaceAndNewlines(bytes);
    if (text.empty()) return std::nullopt;
    return AgentHookPayload{.message = Text::prefix(text, maxMessage)};
}

std::optional<AgentHookPayload> AgentHookPayload::parse(std::span<const std::uint8_t> bytes) {
    // The view refers to the caller's bytes without copying them, which is enough because parse
    // returns strings of its own.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentHookPayload>::operator()(
    const beamwisp::AgentHookPayload& payload) const noexcept {
    return beamwisp::combinedHash(payload.message, payload.cwd, payload.session, payload.kind);
}
