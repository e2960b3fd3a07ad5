/*
 * Editing takes a text, works out which of its commands belong to this system, and only then
 * builds new text. The calls that just look, status and holdsOwnHooks, share programsIn, which
 * gives a text it can't judge back as a blocked status. The JSON edits go through readConfig,
 * which throws before anything is built. Connecting strips the old entries first and appends fresh
 * ones after, so connecting twice renews the hooks and doesn't double them. Nothing is remembered
 * between calls: the text passed in is the whole state.
 */
#include "BeamwispKit/Agents/AgentHookEditor.hpp"

#include "BeamwispKit/Agents/AgentHookCommand.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/CodexNotify.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Text.hpp"

#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace beamwisp::AgentHookEditor {
namespace {

using Kind = AgentHookTarget::Format::Kind;
using Programs = std::map<std::string, std::string>;  // event name → tool path

constexpr std::string_view leavesAlone = ", so Beamwisp leaves it alone.";

std::string notJSON(const AgentHookTarget& target) {
    return target.displayPath() + " isn't valid JSON" + std::string(leavesAlone);
}

// Codex's file ends inside a value: whatever is added to it would land inside that value.
std::string cannotBeRead(const AgentHookTarget& target) {
    return target.displayPath() + " can't be read" + std::string(leavesAlone);
}

// Only Codex's format is scanned, and absent text is never open. connect and disconnect ask this
// before they hand the text to CodexNotify.
bool endsOpen(const AgentHookTarget& target, const std::optional<std::string>& text) {
    return target.format.kind == Kind::codexNotify && text && CodexNotify::scan(*text).endsOpen;
}

std::string belongsElsewhere(const AgentHookTarget& target) {
    return target.displayPath() + " belongs to something else";
}

// White space alone is not valid JSON, so callers test for it before parsing and treat such a file
// as one without hooks.
bool isBlank(std::string_view text) { return Text::trimmingWhitespaceAndNewlines(text).empty(); }

// Null when "hooks" is missing or isn't an object. The pointer leads into the value, so it must
// not be used after the value is changed or moved.
const OrderedJSON::Object* hooksObject(const OrderedJSON& value) {
    const OrderedJSON* hooks = value["hooks"];
    return hooks ? hooks->objectValue() : nullptr;
}

// Commands can sit on the element itself or one level down in its "hooks" list, hence the
// recursion. An element's own commands come before its nested ones, which matters to
// installedPrograms, where the last one wins.
void collectCommands(const OrderedJSON& element, std::vector<std::string>& commands) {
    if (!element.isObject()) return;
    for (const std::string_view key : {"command", "bash"}) {
        if (const OrderedJSON* value = element[key]; value && value->stringValue())
            commands.push_back(*value->stringValue());
    }
    const OrderedJSON* nested = element["hooks"];
    if (const OrderedJSON::Array* list = nested ? nested->arrayValue() : nullptr) {
        for (const OrderedJSON& inner : *list) collectCommands(inner, commands);
    }
}

// This system's commands by event; a later command of an event wins.
Programs installedPrograms(const OrderedJSON& value) {
    Programs programs;
    const OrderedJSON::Object* hooks = hooksObject(value);
    if (!hooks) return programs;
    for (const OrderedJSON::Member& pair : *hooks) {
        const OrderedJSON::Array* list = pair.value.arrayValue();
        if (!list) continue;
        for (const OrderedJSON& element : *list) {
            std::vector<std::string> commands;
            collectCommands(element, commands);
            for (const std::string& command : commands) {
                // Other tools' commands give no program, so an event that holds only those gets no
                // key, and status then counts it as missing.
                if (auto program = AgentHookCommand::program(command)) programs[pair.key] = std::move(*program);
            }
        }
    }
    return programs;
}

// The gate before any JSON edit. Later steps take the root to be an object and "hooks" to be
// absent or an object, so other shapes are refused here and not overwritten.
OrderedJSON readConfig(const std::string& text, const AgentHookTarget& target) {
    OrderedJSON value;
    try {
        value = OrderedJSON::parse(text);
    } catch (const OrderedJSON::ParseError&) {
        throw AgentHookError(notJSON(target));
    }
    if (!value.isObject())
        throw AgentHookError(target.displayPath() + " isn't a JSON object" + std::string(leavesAlone));
    if (const OrderedJSON* hooks = value["hooks"]; hooks && !hooks->isObject()) {
        throw AgentHookError("\u201chooks\u201d in " + target.displayPath() + " isn't an object" +
                             std::string(leavesAlone));
    }
    return value;
}

// An element is ours by its "command", or by its "bash" when it has no string "command".
bool isOwnElement(const OrderedJSON& element) {
    if (!element.isObject()) return false;
    // A string "command" settles the matter alone: an element with another tool's "command" and
    // our command in "bash" is not ours and stays.
    if (const OrderedJSON* command = element["command"]; command && command->stringValue()) {
        return AgentHookCommand::isBeamwisp(*command->stringValue());
    }
    const OrderedJSON* bash = element["bash"];
    return bash && bash->stringValue() && AgentHookCommand::isBeamwisp(*bash->stringValue());
}

// Our elements dropped from one event's list; an entry whose "hooks" list also holds another
// tool's command keeps that command. Whether anything was dropped or changed comes back too.
std::pair<OrderedJSON::Array, bool> withoutOwnElements(const OrderedJSON::Array& list) {
    OrderedJSON::Array kept;
    bool changed = false;
    for (const OrderedJSON& element : list) {
        if (isOwnElement(element)) {
            changed = true;
            continue;
        }
        const OrderedJSON* nested = element["hooks"];
        const OrderedJSON::Array* commands = nested ? nested->arrayValue() : nullptr;
        if (!commands) {
            kept.push_back(element);
            continue;
        }
        OrderedJSON::Array others;
        for (const OrderedJSON& command : *commands) {
            if (!isOwnElement(command)) others.push_back(command);
        }
        // Equal sizes mean none of the commands was ours, so the element is kept as it was. This
        // covers an empty "hooks" list too (0 and 0), which therefore survives.
        if (others.size() == commands->size()) {
            kept.push_back(element);
            continue;
        }
        changed = true;
        // When every command in the entry was ours, the entry goes as a whole, its matcher
        // included.
        if (others.empty()) continue;
        // Only "hooks" is replaced in a copy, so the matcher and other members stay: of three
        // commands with one ours, two remain under the same matcher.
        OrderedJSON filtered = element;
        filtered.set("hooks", OrderedJSON::array(std::move(others)));
        kept.push_back(std::move(filtered));
    }
    return {std::move(kept), changed};
}

// Our entries removed in place; with dropEmpty an emptied event, and then an emptied "hooks",
// go too. Also gives the events that lost something, in file order.
std::pair<OrderedJSON, std::vector<std::string>> removeOwnEntries(OrderedJSON value, bool dropEmpty) {
    const OrderedJSON::Object* hooks = hooksObject(value);
    if (!hooks) return {std::move(value), {}};
    // The new member list is built on the side because `hooks` points into `value`, which is
    // changed only after the loop.
    OrderedJSON::Object pairs;
    std::vector<std::string> events;
    for (const OrderedJSON::Member& pair : *hooks) {
        const OrderedJSON::Array* list = pair.value.arrayValue();
        // A value that isn't a list can't hold our entries and is carried over as it stands.
        if (!list) {
            pairs.push_back(pair);
            continue;
        }
        auto [kept, changed] = withoutOwnElements(*list);
        if (!changed) {
            pairs.push_back(pair);
            continue;
        }
        events.push_back(pair.key);
        // The event is already noted as touched, even when it is dropped here. connectJSON passes
        // false, so an emptied event stays in place as an empty list for the new entry to go into.
        if (kept.empty() && dropEmpty) continue;
        pairs.push_back({pair.key, OrderedJSON::array(std::move(kept))});
    }
    // "hooks" goes only if our own entries were what emptied it. A file that already had an empty
    // "hooks" object reports no events and keeps it.
    if (pairs.empty() && dropEmpty && !events.empty()) {
        value.remove("hooks");
    } else {
        value.set("hooks", OrderedJSON::object(std::move(pairs)));
    }
    return {std::move(value), std::move(events)};
}

std::string hookCommand(const AgentHookBinding& binding, const AgentHookTarget& target, std::string_view cli) {
    return AgentHookCommand::shell(cli, target.id, binding.phase);
}

// Flat files take a bare {"command": ...}. Nested ones take an optional "matcher" and a "hooks"
// list with a single call, which isOwnElement and collectCommands must be able to find again
// later.
OrderedJSON entry(const AgentHookBinding& binding, const AgentHookTarget& target, std::string_view cli) {
    const std::string command = hookCommand(binding, target, cli);
    if (target.format.kind == Kind::flatJSON) return OrderedJSON::object({{"command", OrderedJSON::string(command)}});
    OrderedJSON::Object call = {{"type", OrderedJSON::string("command")}, {"command", OrderedJSON::string(command)}};
    if (target.format.timeout) {
        call.push_back({"timeout", OrderedJSON::number(std::to_string(*target.format.timeout))});
    }
    OrderedJSON::Object members;
    if (binding.matcher) members.push_back({"matcher", OrderedJSON::string(*binding.matcher)});
    members.push_back({"hooks", OrderedJSON::array({OrderedJSON::object(std::move(call))})});
    return OrderedJSON::object(std::move(members));
}

// Built from the bindings alone, with nothing taken from an earlier text. The command goes under
// "bash", a key that collectCommands and isOwnElement also read.
OrderedJSON ownFileDocument(const AgentHookTarget& target, std::string_view cli) {
    OrderedJSON::Object hooks;
    for (const AgentHookBinding& binding : target.bindings) {
        OrderedJSON call = OrderedJSON::object({{"type", OrderedJSON::string("command")},
                                                {"bash", OrderedJSON::string(hookCommand(binding, target, cli))},
                                                {"timeoutSec", OrderedJSON::number("10")}});
        hooks.push_back({binding.event, OrderedJSON::array({std::move(call)})});
    }
    return OrderedJSON::object(
        {{"version", OrderedJSON::number("1")}, {"hooks", OrderedJSON::object(std::move(hooks))}});
}

// Written in the file's own indentation; a final line feed only where the file had one, or had
// no text worth keeping.
std::string render(const OrderedJSON& value, const std::optional<std::string>& like) {
    const std::string original = like.value_or("");
    std::string text = value.serialized(OrderedJSON::detectIndent(original));
    // A file holding "{}" with no line feed at its end is written back without one; an absent,
    // empty or blank text gets one.
    const bool keepsMissingLineFeed = like && !original.ends_with('\n') && !isBlank(original);
    if (!keepsMissingLineFeed) text += '\n';
    return text;
}

AgentHookEdit unchanged(const std::optional<std::string>& text) { return {text, {}, {}}; }

// Which events hold our hooks, and with which tool path; or why the file cannot be judged.
std::variant<Programs, AgentHookStatus> programsIn(const AgentHookTarget& target, const std::string& text) {
    if (target.format.kind == Kind::codexNotify) {
        const CodexNotify::Scan found = CodexNotify::scan(text);
        if (found.endsOpen) return AgentHookStatus::blocked(cannotBeRead(target));
        const auto& notify = found.notify;
        if (!notify) return Programs{};
        // Replacing a notify program that isn't ours would cut off what the user set up, so it
        // blocks, as does a notify setting with no program to be read from it.
        if (!notify->program || !notify->isBeamwisp) {
            return AgentHookStatus::blocked("Codex already runs another program when a turn ends.");
        }
        // status looks programs up by binding event, so a Codex target can count as connected only
        // when its bindings name "notify".
        return Programs{{"notify", *notify->program}};
    }
    Programs programs;
    try {
        programs = installedPrograms(OrderedJSON::parse(text));
    } catch (const OrderedJSON::ParseError&) {
        return AgentHookStatus::blocked(notJSON(target));
    }
    // A file of this kind is written whole by this system. If it has text but none of our
    // commands, someone else wrote it, and connecting would overwrite it.
    if (target.format.kind == Kind::ownFile && programs.empty()) {
        return AgentHookStatus::blocked(belongsElsewhere(target) + ".");
    }
    return programs;
}

AgentHookEdit connectJSON(const AgentHookTarget& target, const std::optional<std::string>& text, std::string_view cli) {
    OrderedJSON value = OrderedJSON::object();
    if (text && !isBlank(*text)) {
        value = readConfig(*text, target);
    } else if (target.format.kind == Kind::flatJSON) {
        // Only a file started from nothing gets a version; an existing one keeps whatever it says.
        value.set("version", OrderedJSON::number("1"));
    }
    // Entries with an older tool path are recognised too and removed here. Without this step, a
    // tool moved to a new path would leave both the old and the new command in each event.
    value = removeOwnEntries(std::move(value), false).first;
    const OrderedJSON* existing = value["hooks"];
    // Copied, because setting "hooks" on `value` below replaces the object that `existing` points
    // to.
    OrderedJSON hooks = existing ? *existing : OrderedJSON::object();
    for (const AgentHookBinding& binding : target.bindings) {
        const OrderedJSON* current = hooks[binding.event];
        OrderedJSON::Array list;
        // What other tools have in this event stays, ahead of our entry.
        if (current && current->arrayValue()) list = *current->arrayValue();
        list.push_back(entry(binding, target, cli));
        hooks.set(binding.event, OrderedJSON::array(std::move(list)));
    }
    value.set("hooks", std::move(hooks));
    // All of the target's events are reported as added, also those that were merely renewed.
    return {render(value, text), target.events(), {}};
}

AgentHookEdit connectOwnFile(const AgentHookTarget& target, const std::optional<std::string>& text,
                             std::string_view cli) {
    // Text that isn't a JSON object makes readConfig throw its own message first, so this message
    // is left for well-formed files of other owners.
    if (text && !isBlank(*text) && installedPrograms(readConfig(*text, target)).empty()) {
        throw AgentHookError(belongsElsewhere(target) + std::string(leavesAlone));
    }
    return {ownFileDocument(target, cli).serialized("  ") + "\n", target.events(), {}};
}

}  // namespace

AgentHookStatus status(const AgentHookTarget& target, const std::optional<std::string>& text, bool installed,
                       std::string_view cli) {
    // `installed` counts only when there is no file; once a file exists, its text alone decides.
    if (!text) return installed ? AgentHookStatus::notConnected() : AgentHookStatus::notInstalled();
    if (isBlank(*text)) return AgentHookStatus::notConnected();
    auto found = programsIn(target, *text);
    if (const auto* blocked = std::get_if<AgentHookStatus>(&found)) return *blocked;
    const Programs& programs = std::get<Programs>(found);
    if (programs.empty()) return AgentHookStatus::notConnected();
    for (const AgentHookBinding& binding : target.bindings) {
        const auto program = programs.find(binding.event);
        // One missing event or one differing path is enough. With hooks for /a/beamwisp and `cli`
        // now /b/beamwisp, the answer is that an update is needed, and connect then renews them
        // all.
        if (program == programs.end() || program->second != cli) return AgentHookStatus::needsUpdate();
    }
    return AgentHookStatus::connected();
}

AgentHookEdit connect(const AgentHookTarget& target, const std::optional<std::string>& text, std::string_view cli) {
    if (endsOpen(target, text)) throw AgentHookError(cannotBeRead(target));
    switch (target.format.kind) {
    case Kind::codexNotify: return CodexNotify::connect(text, cli);
    case Kind::ownFile: return connectOwnFile(target, text, cli);
    case Kind::nestedJSON:
    case Kind::flatJSON: break;
    }
    return connectJSON(target, text, cli);
}

AgentHookEdit disconnect(const AgentHookTarget& target, const std::optional<std::string>& text) {
    // An absent text is handed back absent with both lists empty, so here it means that nothing
    // changed, not that a file was removed.
    if (!text || isBlank(*text)) return unchanged(text);
    if (endsOpen(target, text)) throw AgentHookError(cannotBeRead(target));
    if (target.format.kind == Kind::codexNotify) return CodexNotify::disconnect(*text);
    const OrderedJSON value = readConfig(*text, target);
    if (target.format.kind == Kind::ownFile) {
        const Programs programs = installedPrograms(value);
        // Another owner's file is left as it is without an error, whereas connect throws for it.
        if (programs.empty()) return unchanged(text);
        std::vector<std::string> removed;
        // Going through the bindings gives their order, where the map would give the names sorted.
        for (const AgentHookBinding& binding : target.bindings) {
            if (programs.contains(binding.event)) removed.push_back(binding.event);
        }
        return {std::nullopt, {}, std::move(removed)};
    }
    auto [edited, events] = removeOwnEntries(value, true);
    // With nothing of ours found, the given text goes back byte for byte and is not rendered anew.
    if (events.empty()) return unchanged(text);
    return {render(edited, text), {}, std::move(events)};
}

// A blocked file counts as holding none, so false can also mean that the text could not be judged.
bool holdsOwnHooks(const AgentHookTarget& target, const std::string& text) {
    if (isBlank(text)) return false;
    const auto found = programsIn(target, text);
    const auto* programs = std::get_if<Programs>(&found);
    return programs && !programs->empty();
}

}  // namespace beamwisp::AgentHookEditor
