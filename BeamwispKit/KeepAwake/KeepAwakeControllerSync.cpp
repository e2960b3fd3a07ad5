#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace beamwisp {
namespace {

bool isOwned(std::string_view id, std::span<const std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [id](std::string_view prefix) { return id.starts_with(prefix); });
}

}  // namespace

bool KeepAwakeController::sync(std::span<const std::string_view> prefixes, const std::vector<Holder>& desired,
                               Date at) {
    // Each desired id with its first place in the list.
    std::unordered_map<std::string_view, std::size_t> wanted(desired.size());
    for (std::size_t index = 0; index < desired.size(); ++index) wanted.emplace(desired[index].id, index);
    std::vector<std::string> gone;
    for (const Holder& holder : m_holders) {
        if (isOwned(holder.id, prefixes) && !wanted.contains(holder.id)) gone.push_back(holder.id);
    }
    for (const std::string& id : gone) removeHolder(id, false, at);
    bool changed = !gone.empty();
    // Where each desired id stands among the holders, found in one walk so that an unchanged list
    // costs in proportion to its length; a place that a holder placed since has moved is looked
    // up again.
    std::vector<std::size_t> places(desired.size(), m_holders.size());
    for (std::size_t place = m_holders.size(); place-- > 0;) {
        if (const auto found = wanted.find(m_holders[place].id); found != wanted.end()) places[found->second] = place;
    }
    for (const Holder& holder : desired) {
        if (!isOwned(holder.id, prefixes)) continue;
        const std::size_t place = places[wanted.at(holder.id)];
        const auto found = place < m_holders.size() && m_holders[place].id == holder.id
                               ? m_holders.begin() + static_cast<std::ptrdiff_t>(place)
                               : findHolder(holder.id);
        if (found != m_holders.end() && *found == holder) continue;
        setHolder(holder, at);
        changed = true;
    }
    return changed;
}

}  // namespace beamwisp
