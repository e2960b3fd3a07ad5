/*
 * Supplies the table of known agent tools and looks entries up by id. The table is built on the
 * first call and shared from then on; lookups return copies of its entries. Its order matters,
 * because searches through it stop at the first hit.
 */
#include "BeamwispKit/Agents/AgentKind.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

// An entry without package markers and modules, such as "goose", can be matched only through its
// executable names, compared with the process, program or script name.
const std::vector<AgentKind>& AgentKind::catalog() {
    static const std::vector<AgentKind> entries = {
        {"claude", "Claude Code", {"claude"}, {"@anthropic-ai/claude-code"}, {}},
        {"codex", "Codex", {"codex"}, {"@openai/codex"}, {}},
        {"gemini", "Gemini CLI", {"gemini"}, {"@google/gemini-cli"}, {}},
        {"aider", "Aider", {"aider"}, {"/aider/"}, {"aider"}},
        {"copilot", "Copilot CLI", {"copilot"}, {"@github/copilot"}, {}},
        {"cursor", "Cursor Agent", {"cursor-agent"}, {}, {}},
        {"opencode", "OpenCode", {"opencode"}, {"opencode-ai"}, {}},
        {"amp", "Amp", {"amp"}, {"@sourcegraph/amp"}, {}},
        {"goose", "Goose", {"goose"}, {}, {}},
        {"qwen", "Qwen Code", {"qwen"}, {"@qwen-code/qwen-code"}, {}},
        {"crush", "Crush", {"crush"}, {}, {}},
    };
    return entries;
}

std::optional<AgentKind> AgentKind::named(std::string_view id) {
    const auto& entries = catalog();
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const AgentKind& kind) { return kind.id == id; });
    if (found == entries.end()) return std::nullopt;
    return *found;
}

}  // namespace beamwisp

// Covers the fields that equality compares, so equal entries hash alike.
std::size_t std::hash<beamwisp::AgentKind>::operator()(const beamwisp::AgentKind& kind) const noexcept {
    return beamwisp::combinedHash(kind.id, kind.name, kind.executables, kind.packageMarkers, kind.modules);
}
