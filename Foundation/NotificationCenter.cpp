/*
 * Delivers a notification in two steps: it collects the matching registrations under the lock,
 * then calls them without it. Entries and running posts share each registration, so removal can
 * reach a post that has already collected it through the atomic active flag.
 */
#include "Foundation/NotificationCenter.hpp"

#include <algorithm>

namespace beamwisp {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, const void* sender, Observer observer) {
    auto registration = std::make_shared<Registration>(std::move(observer));
    const std::lock_guard lock(m_mutex);
    const Token token = m_nextToken++;
    // Appending keeps the entries in the order added, which is the order post calls them in.
    m_entries.push_back({token, std::move(name), sender, std::move(registration)});
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    const std::lock_guard lock(m_mutex);
    const auto entry =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.token == token; });
    if (entry == m_entries.end()) return;
    // Clearing the flag matters as well as erasing, because a running post no longer looks at
    // m_entries.
    entry->registration->active = false;
    m_entries.erase(entry);
}

void NotificationCenter::post(std::string_view name, const void* sender) {
    // Shared ownership keeps an observer alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Registration>> matching;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& entry : m_entries) {
            if (entry.name == name && (entry.sender == nullptr || entry.sender == sender))
                matching.push_back(entry.registration);
        }
    }
    const Notification notification{std::string(name), sender};
    for (const auto& registration : matching) {
        // An observer removed by an earlier one in this post must not run.
        if (registration->active) registration->observer(notification);
    }
}

}  // namespace beamwisp
