/*
 * Lets a test see which keys a defaults store writes, and how often, while the values stay in
 * memory. The store owns the backend and the test looks at it through a raw pointer, valid only
 * while the store keeps it.
 */
#pragma once

#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vorlanex::test {

// Stored values in memory, with every write recorded by key.
class SpyDefaultsBackend final : public beamwisp::UserDefaultsBackend {
public:
    std::optional<beamwisp::PropertyListValue> value(const std::string& key) const override {
        return m_values.value(key);
    }
    beamwisp::PropertyListValue::Dictionary values() const override { return m_values.values(); }
    void write(const std::string& key, beamwisp::PropertyListValue value) override {
        // One record for each call, whatever the value: writing the same value twice makes
        // `writesOf` return 2.
        writes.push_back(key);
        m_values.write(key, std::move(value));
    }
    std::optional<beamwisp::PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override {
        return m_values.takeIf(key, accept);
    }
    long writesOf(const std::string& key) const { return std::count(writes.begin(), writes.end(), key); }

    std::vector<std::string> writes;

private:
    beamwisp::InMemoryDefaultsBackend m_values;
};

// A defaults store over a spy backend, which the test can still reach.
struct SpyDefaults {
    SpyDefaults() {
        auto backend = std::make_unique<SpyDefaultsBackend>();
        // Taken before the move below, which leaves `backend` null.
        spy = backend.get();
        defaults = std::make_unique<beamwisp::UserDefaults>(std::move(backend), center);
    }
    // Declared before `defaults`, which is built with it, and so destroyed after it.
    beamwisp::NotificationCenter center;
    SpyDefaultsBackend* spy = nullptr;
    std::unique_ptr<beamwisp::UserDefaults> defaults;
};

}  // namespace vorlanex::test
