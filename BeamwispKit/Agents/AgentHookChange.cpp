/*
 * Words a change to a configuration file and derives its diff from the stored contents, without
 * reading the file again. The action picks the group of sentences, and whether `before` and
 * `after` are present tells creation and removal apart from editing.
 */
#include "BeamwispKit/Agents/AgentHookChange.hpp"

#include "BeamwispKit/Agents/AgentHookFiles.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::size_t diffContext = 2;

std::string countLabel(const std::vector<std::string>& names) {
    // An empty list falls through to the plural and reads "0 hooks".
    if (names.size() == 1) return names.front() == "notify" ? "Beamwisp's notify line" : "1 hook";
    return std::to_string(names.size()) + " hooks";
}

}  // namespace

std::string AgentHookChange::summary() const {
    switch (action) {
    case Action::connect:
        // Equality is tested first, so a file absent both before and after counts as unchanged,
        // not as created.
        if (before == after) return displayPath + " was already up to date.";
        if (!before) return "Created " + displayPath + " with " + countLabel(added) + ".";
        return "Added " + countLabel(added) + " to " + displayPath + ".";
    case Action::disconnect:
        if (before == after) return "Beamwisp had nothing in " + displayPath + ".";
        if (!after) return "Removed " + displayPath + " (only Beamwisp used it).";
        return "Removed " + countLabel(removed) + " from " + displayPath + ".";
    case Action::undo: break;
    }
    // For an undo, `after` is the restored content, so its absence means that the undo took the
    // file away.
    return after ? "Restored " + displayPath + " as it was." : "Restored: " + displayPath + " removed again.";
}

std::vector<DiffLine> AgentHookChange::diff() const {
    // An absent file is compared as empty content.
    return LineDiff::lines(AgentHookFiles::text(before.value_or(Data())), AgentHookFiles::text(after.value_or(Data())),
                           diffContext);
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentHookChange>::operator()(const beamwisp::AgentHookChange& change) const noexcept {
    const auto backup = change.backup ? std::optional(change.backup->string()) : std::nullopt;
    return beamwisp::combinedHash(change.id.uuidString(), change.agentID, change.action, change.path,
                                  change.displayPath, change.before, change.after, backup, change.added, change.removed,
                                  change.date);
}
