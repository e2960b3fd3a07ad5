/*
 * Passes each URL to the current function, or keeps it in a list until one is set.
 */
#include "Beamwisp/Services/RemoteControl/URLSchemeHandler.hpp"

#include <utility>

namespace beamwisp {

void URLSchemeHandler::handle(const std::string& url) {
    if (m_perform) {
        m_perform(url);
    } else {
        m_pending.push_back(url);
    }
}

void URLSchemeHandler::setPerform(Perform perform) {
    m_perform = std::move(perform);
    if (!m_perform) return;
    // Emptied first, so no URL stays listed once handed on.
    const auto waiting = std::exchange(m_pending, {});
    for (const auto& url : waiting) m_perform(url);
}

}  // namespace beamwisp
