#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include <algorithm>
#include <set>

namespace beamwisp {
namespace {

bool isOwned(std::string_view id, std::span<const std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [id](std::string_view prefix) { return id.starts_with(prefix); });
}

}  // namespace

bool KeepAwakeController::sync(std::span<const std::string_view> prefixes, const std::vector<Holder>& desired,
                               Date at) {
    std::set<std::string_view> desiredIDs;
    for (const Holder& holder : desired) desiredIDs.insert(holder.id);
    std::vector<std::string> gone;
    for (const Holder& holder : m_holders) {
        if (isOwned(holder.id, prefixes) && !desiredIDs.contains(holder.id)) gone.push_back(holder.id);
    }
    for (const std::string& id : gone) removeHolder(id, false, at);
    bool changed = !gone.empty();
    for (const Holder& holder : desired) {
        if (!isOwned(holder.id, prefixes)) continue;
        const auto found = findHolder(holder.id);
        if (found != m_holders.end() && *found == holder) continue;
        setHolder(holder, at);
        changed = true;
    }
    return changed;
}

}  // namespace beamwisp
