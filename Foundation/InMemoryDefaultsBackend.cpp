/*
 * Keeps the values in one dictionary, with one mutex held for the whole of each call, so a take
 * cannot interleave with a write.
 */
#include "Foundation/InMemoryDefaultsBackend.hpp"

namespace beamwisp {

std::optional<PropertyListValue> InMemoryDefaultsBackend::value(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    // The copy is made before the lock is released; a reference could dangle after a later write.
    return found->second;
}

PropertyListValue::Dictionary InMemoryDefaultsBackend::values() const {
    const std::lock_guard lock(m_mutex);
    return m_values;
}

void InMemoryDefaultsBackend::write(const std::string& key, PropertyListValue value) {
    const std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(key, std::move(value));
}

std::optional<PropertyListValue> InMemoryDefaultsBackend::takeIf(const std::string& key, const TakeCondition& accept) {
    const std::lock_guard lock(m_mutex);
    // accept is used under the non-recursive mutex, so it must not call this backend.
    return takeFrom(m_values, key, accept);
}

}  // namespace beamwisp
