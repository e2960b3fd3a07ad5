/*
 * Turns requests for power assertions into inhibitors and remembers the name behind each id, since
 * a change of details has to rebuild the whole reason from name and details. An id is known here
 * from a successful create until its release. Changes reported by the inhibitors pass on to the
 * handler given to `start`.
 */
#include "Beamwisp/Services/SystemServices/SystemPowerAssertions.hpp"

namespace beamwisp {

SystemPowerAssertions::SystemPowerAssertions(PowerInhibitors& inhibitors, LogError logError)
    : m_inhibitors(inhibitors),
      m_logError(std::move(logError)) {}

std::string SystemPowerAssertions::why(const std::string& name, const std::string& details) {
    // With the name "Beamwisp", empty details give "Beamwisp" alone, without a trailing colon.
    return details.empty() ? name : name + ": " + details;
}

std::optional<std::uint32_t> SystemPowerAssertions::create(AssertionKind kind, const std::string& name) {
    return createWithDetails(kind, name, "");
}

std::optional<std::uint32_t> SystemPowerAssertions::createWithDetails(AssertionKind kind, const std::string& name,
                                                                      const std::string& details) {
    const auto id = m_inhibitors.create(kind == AssertionKind::display, why(name, details));
    if (!id) {
        m_logError("Inhibit failed (" + id.error().description() + ")");
        return std::nullopt;
    }
    m_names[*id] = name;
    return *id;
}

void SystemPowerAssertions::setDetails(const std::string& details, std::uint32_t id) {
    const auto name = m_names.find(id);
    // An id never created or already released is ignored.
    if (name == m_names.end()) return;
    if (const auto changed = m_inhibitors.setWhy(id, why(name->second, details)); !changed) {
        m_logError("Inhibit with new details failed (" + changed.error().description() + ")");
    }
}

void SystemPowerAssertions::release(std::uint32_t id) {
    m_inhibitors.release(id);
    m_names.erase(id);
}

bool SystemPowerAssertions::isInForce(std::uint32_t id) const { return m_inhibitors.isInForce(id); }

void SystemPowerAssertions::start(std::function<void()> changed) { m_changed = std::move(changed); }

void SystemPowerAssertions::inhibitorsChanged() {
    // Nothing is told before `start` has set a handler.
    if (m_changed) m_changed();
}

}  // namespace beamwisp
