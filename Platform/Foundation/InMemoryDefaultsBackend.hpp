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
    std::optional<PropertyListValue> take(const std::string& key) override;

private:
    mutable std::mutex m_mutex;
    PropertyListValue::Dictionary m_values;
};

}  // namespace beamwisp
