/*
 * Builds the commands that report an agent's phase and recognises such a shell command when it is
 * read back. shell() quotes the program path and isBeamwisp() undoes the quoting through
 * splitFirstWord(), so the quoting rules and the event prefix have to stay in step on both sides.
 */
#include "BeamwispKit/Agents/AgentHookCommand.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp::AgentHookCommand {
namespace {

constexpr std::string_view toolName = "beamwisp";
constexpr std::string_view toolSuffix = "/beamwisp";
constexpr std::string_view eventPrefix = "agent --event ";

bool isSafeInShell(char c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || std::string_view("/._-+@:").find(c) != std::string_view::npos;
}

}  // namespace

std::string eventName(std::string_view agent, AgentHookPhase phase) {
    return std::string(agent) + "." + std::string(phase.rawValue());
}

std::string shell(std::string_view cli, std::string_view agent, AgentHookPhase phase) {
    return shellQuote(cli) + " " + std::string(eventPrefix) + eventName(agent, phase);
}

std::string shellQuote(std::string_view text) {
    // Empty text needs quotes too, or the shell would see no word at all.
    if (!text.empty() && std::all_of(text.begin(), text.end(), isSafeInShell)) return std::string(text);
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            // A single-quoted string cannot hold its own quote, so it is closed, an escaped quote
            // is added and a new string is opened: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::vector<std::string> codexArguments(std::string_view cli) {
    // Each argument is an element of its own, so the path is not quoted here.
    return {std::string(cli), "agent", "--event", eventName("codex", AgentHookPhase::turnDone), "--message"};
}

std::pair<std::string, std::string> splitFirstWord(std::string_view command) {
    std::size_t index = command.find_first_not_of(' ');
    if (index == std::string_view::npos) return {};
    std::string word;
    char quote = 0;  // the open quote, or 0
    // A backslash escapes the next byte; the last byte of the text stays a backslash.
    auto takeEscaped = [&] {
        // This leaves `index` on the escaped byte, and the loop then steps past it.
        if (index + 1 < command.size()) ++index;
        word += command[index];
    };
    for (; index < command.size(); ++index) {
        const char c = command[index];
        // Quotes can open and close within one word: '/a b'/beamwisp gives /a b/beamwisp.
        if (quote == '\'') {
            if (c == '\'') {
                quote = 0;
            } else {
                word += c;
            }
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\') {
                takeEscaped();
            } else {
                word += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            takeEscaped();
        } else if (c == ' ' || c == '\t') {
            return {word, std::string(command.substr(index))};
        } else {
            word += c;
        }
    }
    return {word, {}};
}

bool isBeamwisp(std::string_view command) {
    const auto [word, rest] = splitFirstWord(command);
    // The slash in the suffix keeps a path such as /opt/mybeamwisp from matching.
    const bool isTool = word == toolName || word.ends_with(toolSuffix);
    return isTool && Text::trimmingWhitespace(rest).starts_with(eventPrefix);
}

std::optional<std::string> program(std::string_view command) {
    if (!isBeamwisp(command)) return std::nullopt;
    return splitFirstWord(command).first;
}

}  // namespace beamwisp::AgentHookCommand
