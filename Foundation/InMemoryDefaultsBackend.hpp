#pragma once

#include "Foundation/UserDefaults.hpp"

#include <mutex>

namespace beamwisp {

// Stored values that live as long as the backend: tests, and suites that need no persistence.
class InMemoryDefaultsBackend final : public UserDefaultsBackend {
public:
    std::optional<PropertyListValue> value(const std::string& key) const override;
    PropertyListValue::Dictionary values() const override;
    void write(const std::string& key, PropertyListValue value) override;
    std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override;

private:
    mutable std::mutex m_mutex;
    PropertyListValue::Dictionary m_values;
};

}  // namespace beamwisp
