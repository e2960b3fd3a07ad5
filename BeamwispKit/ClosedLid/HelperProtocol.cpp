/*
 * Writes and reads the JSON lines of the helper connection. Both parsers go through parseObject(),
 * which turns overlong, malformed or non-object text into an absent value, so a parse error does
 * not reach the caller as an exception.
 */
#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"

#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include <charconv>
#include <cstdint>

namespace beamwisp::HelperProtocol {
namespace {

std::optional<OrderedJSON> parseObject(std::string_view line) {
    // Tested before parsing, so the limit also bounds the parser's work: 256 bytes pass, 257 do
    // not.
    if (line.size() > maxLineBytes) return std::nullopt;
    try {
        auto value = OrderedJSON::parse(line);
        if (!value.isObject()) return std::nullopt;
        return value;
    } catch (const OrderedJSON::ParseError&) {
        return std::nullopt;
    }
}

std::optional<HelperSleepState> stateOf(const OrderedJSON* value) {
    const std::string* text = value ? value->numberText() : nullptr;
    if (!text) return std::nullopt;
    std::int64_t raw = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), raw);
    // from_chars stops at the first character it cannot use: of "1.0" it reads 1 and leaves ".0",
    // which the end test refuses. A number too large for 64 bits sets the error.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return helperSleepStateFromRawValue(raw);
}

}  // namespace

std::string commandLine(HelperCommand command) {
    const auto object = OrderedJSON::object({{"cmd", OrderedJSON::string(std::string(command.rawValue()))}});
    return object.serialized("") + "\n";
}

std::optional<HelperCommand> parseCommand(std::string_view line) {
    const auto object = parseObject(line);
    const OrderedJSON* command = object ? (*object)["cmd"] : nullptr;
    const std::string* name = command ? command->stringValue() : nullptr;
    if (!name) return std::nullopt;
    return HelperCommand::fromRawValue(*name);
}

std::string replyLine(const HelperReply& reply) {
    auto object = OrderedJSON::object({{"ok", OrderedJSON::boolean(reply.ok)}});
    // Without a state the member is left out altogether, not written as null.
    if (reply.state) object.set("state", OrderedJSON::number(std::to_string(rawValue(*reply.state))));
    return object.serialized("") + "\n";
}

std::optional<HelperReply> parseReply(std::string_view line) {
    const auto object = parseObject(line);
    const OrderedJSON* ok = object ? (*object)["ok"] : nullptr;
    // Asks whether a Boolean is there, not whether it is true: {"ok":false} is a valid reply that
    // reports failure.
    if (!ok || !ok->boolValue()) return std::nullopt;
    return HelperReply{*ok->boolValue(), stateOf((*object)["state"])};
}

}  // namespace beamwisp::HelperProtocol
