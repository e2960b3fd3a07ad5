/*
 * Recognises an agent process in stages, from the cheapest and surest sign to the weakest. `match`
 * first rules out programs in application bundles, then compares executable names, and only for an
 * interpreter looks at the remaining arguments: a module after "-m" first, then the script's name,
 * then package markers in the script's path. Within a stage the earliest catalogue entry wins.
 * `needsArguments` tells from the short name alone whether the argument vector is needed for that.
 */
#include "BeamwispKit/Agents/AgentMatcher.hpp"

#include "BeamwispKit/Agents/CharacterText.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <span>

namespace beamwisp::AgentMatcher {
namespace {

bool isNumericOrDot(const std::string& character) { return character == "." || Text::isNumber(character); }

// True for an empty span, which lets callers treat "nothing left after the name" as a match; they
// must rule out emptiness themselves where it should not count.
bool allNumericOrDot(std::span<const std::string> characters) {
    return std::all_of(characters.begin(), characters.end(), isNumericOrDot);
}

bool listContains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::optional<AgentKind> firstWithExecutable(const std::vector<AgentKind>& catalog, std::string_view name) {
    for (const AgentKind& kind : catalog) {
        if (listContains(kind.executables, name)) return kind;
    }
    return std::nullopt;
}

// The name an interpreter's script argument is compared under: "cli" for ".../cli.js".
std::string scriptName(std::string_view argument) {
    // One pass over the suffixes, so order counts: "tool.ts.js" loses ".js" and then ".ts" and
    // gives "tool", while "tool.js.ts" loses only ".ts" and gives "tool.js".
    std::string name = baseName(argument);
    for (const std::string_view suffix : scriptSuffixes) {
        if (CharacterText(name).hasSuffix(suffix)) name.resize(name.size() - suffix.size());
    }
    return name;
}

std::optional<AgentKind> matchModuleOption(std::span<const std::string> rest, const std::vector<AgentKind>& catalog) {
    const auto option = std::find(rest.begin(), rest.end(), "-m");
    // The second test keeps `option + 1` from being read past the end when "-m" is the last
    // argument.
    if (option == rest.end() || option + 1 == rest.end()) return std::nullopt;
    for (const AgentKind& kind : catalog) {
        if (listContains(kind.modules, *(option + 1))) return kind;
    }
    return std::nullopt;
}

// The first argument without a leading "-" counts as the script. For
// ".../@google/gemini-cli/dist/index.js" the name "index" is no executable, so the marker
// "@google/gemini-cli" in the path decides.
std::optional<AgentKind> matchScript(std::span<const std::string> rest, const std::vector<AgentKind>& catalog) {
    const auto script = std::find_if(
        rest.begin(), rest.end(), [](const std::string& argument) { return !CharacterText(argument).hasPrefix("-"); });
    if (script == rest.end()) return std::nullopt;
    // Names are tried against the whole catalogue before any marker, so a later entry's executable
    // name beats an earlier entry's marker.
    if (auto kind = firstWithExecutable(catalog, scriptName(*script))) return kind;
    const CharacterText path(*script);
    for (const AgentKind& kind : catalog) {
        for (const std::string& marker : kind.packageMarkers) {
            if (path.contains(marker)) return kind;
        }
    }
    return std::nullopt;
}

}  // namespace

bool isInterpreter(std::string_view name) {
    if (std::find(interpreterCommands.begin(), interpreterCommands.end(), name) != interpreterCommands.end()) {
        return true;
    }
    // Most process names start with no interpreter's name at all; they need no character breaks.
    const bool startsLikeOne = std::any_of(interpreterCommands.begin(), interpreterCommands.end(),
                                           [&](std::string_view command) { return name.starts_with(command); });
    if (!startsLikeOne) return false;
    // The byte prefix found above may end inside a grapheme cluster, for instance when a combining
    // mark follows "node", so the prefix is tested again by characters. That test must come before
    // `subspan`, whose offset has to lie within the text.
    const CharacterText text(name);
    return std::any_of(interpreterCommands.begin(), interpreterCommands.end(), [&](std::string_view command) {
        return text.hasPrefix(command) &&
               allNumericOrDot(std::span(text.characters()).subspan(CharacterText(command).characters().size()));
    });
}

bool needsArguments(std::string_view comm) {
    if (isInterpreter(comm)) return true;
    // A name that starts with an ASCII character other than a digit looks like no version.
    if (!comm.empty() && static_cast<unsigned char>(comm.front()) < 0x80 && (comm.front() < '0' || comm.front() > '9'))
        return false;
    // A first byte of 0x80 or above also gets here, since numeric characters exist outside ASCII.
    // An empty name has to return before `front()` is called.
    const CharacterText text(comm);
    if (text.characters().empty()) return false;
    return Text::isNumber(text.characters().front()) && allNumericOrDot(text.characters());
}

std::string baseName(std::string_view text) {
    const CharacterText whole(text);
    // Only one "-" is dropped, so "--x" becomes "-x".
    const std::string rest = whole.hasPrefix("-") ? Text::dropFirst(whole.text(), 1) : whole.text();
    return lastPathPiece(rest).value_or(rest);
}

std::optional<AgentKind> match(std::string_view comm, const std::vector<std::string>& arguments,
                               const std::vector<AgentKind>& catalog) {
    if (!arguments.empty() && CharacterText(arguments.front()).contains(".app/Contents/")) return std::nullopt;

    const std::optional<std::string> programName =
        arguments.empty() ? std::nullopt : std::optional(baseName(arguments.front()));
    for (const AgentKind& kind : catalog) {
        if (listContains(kind.executables, comm) || (programName && listContains(kind.executables, *programName))) {
            return kind;
        }
    }

    // Either name may reveal the interpreter, as the short name and the program in element 0 can
    // differ. Without arguments the short name is simply tested again.
    if (!isInterpreter(comm) && !isInterpreter(programName.value_or(std::string(comm)))) return std::nullopt;
    // Skips the program itself; the minimum keeps the offset within range when `arguments` is
    // empty.
    const std::span<const std::string> rest = std::span(arguments).subspan(std::min<std::size_t>(1, arguments.size()));
    if (rest.empty()) return std::nullopt;
    if (auto kind = matchModuleOption(rest, catalog)) return kind;
    return matchScript(rest, catalog);
}

}  // namespace beamwisp::AgentMatcher
