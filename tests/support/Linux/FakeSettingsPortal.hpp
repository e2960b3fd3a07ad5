#pragma once

#include "Linux/DBus/Bus.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>

namespace beamwisp::test {

// The desktop's settings portal on a private bus, serving Read as Debian 12's portal does (the
// value in a second variant; no ReadOne) and sending SettingChanged when a test changes a setting.
// A setting it does not hold answers org.freedesktop.portal.Error.NotFound.
class FakeSettingsPortal {
public:
    using Value = std::variant<std::uint32_t, bool>;
    using Settings = std::map<std::pair<std::string, std::string>, Value>;

    FakeSettingsPortal(const PrivateBus& bus, Settings settings);
    ~FakeSettingsPortal();

    void change(const std::string& group, const std::string& key, Value value);

private:
    std::mutex m_mutex;
    Settings m_settings;
    BusSlot m_object;
    std::unique_ptr<ServiceThread> m_thread;
};

}  // namespace beamwisp::test
