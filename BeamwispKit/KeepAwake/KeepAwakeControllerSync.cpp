#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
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
    // The holders no longer desired go in one pass (ids are unique among the holders), logged in
    // their order.
    const auto unwanted = [&](const Holder& holder) {
        return isOwned(holder.id, prefixes) && !wanted.contains(holder.id);
    };
    for (const Holder& holder : m_holders) {
        if (unwanted(holder)) appendEvent(KeepAwakeEvent::Kind::holderRemoved, holder.label, at);
    }
    bool changed = std::erase_if(m_holders, unwanted) > 0;
    // Where each desired id stands among the holders, found in one walk so that the whole list
    // costs in proportion to its length, whether unchanged or new; a place that a holder placed
    // since has moved is looked up again.
    constexpr std::size_t notListed = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> places(desired.size(), notListed);
    for (std::size_t place = m_holders.size(); place-- > 0;) {
        if (const auto found = wanted.find(m_holders[place].id); found != wanted.end()) places[found->second] = place;
    }
    for (const Holder& holder : desired) {
        if (!isOwned(holder.id, prefixes)) continue;
        std::size_t& place = places[wanted.at(holder.id)];
        const auto found = place == notListed ? m_holders.end()
                           : place < m_holders.size() && m_holders[place].id == holder.id
                               ? m_holders.begin() + static_cast<std::ptrdiff_t>(place)
                               : findHolder(holder.id);
        if (found == m_holders.end()) {
            place = addHolder(holder, at);
        } else if (*found != holder) {
            *found = holder;
        } else {
            continue;
        }
        changed = true;
    }
    return changed;
}

}  // namespace beamwisp
