/*
 * Holds a fixed table of agent tools: where the hook configuration of a tool lies, which shape it
 * takes, and which tool event stands for which phase. Accessors and lookups read that one table,
 * built on first use. The named accessors reach it by position, while `named` searches it by id
 * and hands back a copy. Hashing runs upwards from binding and format to the whole target, over
 * the same fields that equality compares.
 */
#include "BeamwispKit/Agents/AgentHookTarget.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

using Format = AgentHookTarget::Format;

// Positions in the table of `all()`. The order must match the table's rows exactly: swapping two
// rows without swapping these names would make, for example, `codex()` return another tool's
// target.
enum TargetIndex { claudeIndex, codexIndex, geminiIndex, cursorIndex, copilotIndex };

}  // namespace

// A function-local static is initialised once, even when threads race to the first call, and lives
// until the program ends, so references into it stay valid. The phases covered differ by tool: the
// `codex` row reports only `turnDone`, and the `copilot` row has no `turnDone` at all.
const std::vector<AgentHookTarget>& AgentHookTarget::all() {
    static const std::vector<AgentHookTarget> targets = {
        {"claude",
         "Claude Code",
         ".claude/settings.json",
         ".claude",
         Format::nestedJSON(10),
         {{"UserPromptSubmit", AgentHookPhase::working},
          {"PostToolUse", AgentHookPhase::working, "*"},
          {"Notification", AgentHookPhase::needsInput},
          {"Stop", AgentHookPhase::turnDone},
          {"SessionEnd", AgentHookPhase::sessionEnd}}},
        {"codex",
         "Codex",
         ".codex/config.toml",
         ".codex",
         Format::codexNotify(),
         {{"notify", AgentHookPhase::turnDone}}},
        {"gemini",
         "Gemini CLI",
         ".gemini/settings.json",
         ".gemini",
         Format::nestedJSON(std::nullopt),
         {{"BeforeAgent", AgentHookPhase::working},
          {"AfterTool", AgentHookPhase::working},
          {"Notification", AgentHookPhase::needsInput},
          {"AfterAgent", AgentHookPhase::turnDone},
          {"SessionEnd", AgentHookPhase::sessionEnd}}},
        {"cursor",
         "Cursor Agent",
         ".cursor/hooks.json",
         ".cursor",
         Format::flatJSON(),
         {{"afterFileEdit", AgentHookPhase::working},
          {"afterShellExecution", AgentHookPhase::working},
          {"stop", AgentHookPhase::turnDone}}},
        {"copilot",
         "Copilot CLI",
         ".copilot/hooks/beamwisp.json",
         ".copilot",
         Format::ownFile(),
         {{"userPromptSubmitted", AgentHookPhase::working},
          {"postToolUse", AgentHookPhase::working},
          {"sessionEnd", AgentHookPhase::sessionEnd}}},
    };
    return targets;
}

const AgentHookTarget& AgentHookTarget::claude() { return all()[claudeIndex]; }
const AgentHookTarget& AgentHookTarget::codex() { return all()[codexIndex]; }
const AgentHookTarget& AgentHookTarget::gemini() { return all()[geminiIndex]; }
const AgentHookTarget& AgentHookTarget::cursor() { return all()[cursorIndex]; }
const AgentHookTarget& AgentHookTarget::copilot() { return all()[copilotIndex]; }

// A linear search with exact comparison, so "Claude" finds nothing where "claude" does.
std::optional<AgentHookTarget> AgentHookTarget::named(std::string_view id) {
    const auto& targets = all();
    const auto found =
        std::find_if(targets.begin(), targets.end(), [&](const auto& target) { return target.id == id; });
    if (found == targets.end()) return std::nullopt;
    return *found;
}

std::vector<std::string> AgentHookTarget::events() const {
    std::vector<std::string> result;
    for (const AgentHookBinding& binding : bindings) result.push_back(binding.event);
    return result;
}

// With the table above this is true for `claude` and `gemini`, whose "Notification" event maps to
// `needsInput`, and false for the other three.
bool AgentHookTarget::reportsNeedsInput() const {
    return std::any_of(bindings.begin(), bindings.end(),
                       [](const AgentHookBinding& binding) { return binding.phase == AgentHookPhase::needsInput; });
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentHookBinding>::operator()(
    const beamwisp::AgentHookBinding& binding) const noexcept {
    return beamwisp::combinedHash(binding.event, binding.phase, binding.matcher);
}

std::size_t std::hash<beamwisp::AgentHookTarget::Format>::operator()(
    const beamwisp::AgentHookTarget::Format& format) const noexcept {
    return beamwisp::combinedHash(static_cast<int>(format.kind), format.timeout);
}

// A field added to the target also takes part in its defaulted equality. Leaving it out here would
// still be valid, but targets differing only in that field would collide.
std::size_t std::hash<beamwisp::AgentHookTarget>::operator()(const beamwisp::AgentHookTarget& target) const noexcept {
    return beamwisp::combinedHash(target.id, target.name, target.configPath, target.folder, target.format,
                                  target.bindings);
}
