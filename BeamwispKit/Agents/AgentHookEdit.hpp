#pragma once

#include "BeamwispKit/Support/HashCombine.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// What editing one configuration text gives: the new text and the hook names it touched. An edit
// that changes nothing carries the text it was given and two empty lists. Compared and hashed
// over all three fields.
struct AgentHookEdit {
    std::optional<std::string> text{};   // the file's whole new text; absent: remove the file
    std::vector<std::string> added{};    // a connect's event names in binding order, or "notify"
    std::vector<std::string> removed{};  // what a disconnect cleared, in the same terms

    friend bool operator==(const AgentHookEdit&, const AgentHookEdit&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookEdit> {
    std::size_t operator()(const beamwisp::AgentHookEdit& edit) const noexcept {
        return beamwisp::combinedHash(edit.text, edit.added, edit.removed);
    }
};
