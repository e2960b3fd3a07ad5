/*
 * Follows three desktop appearance settings over D-Bus. The constructor subscribes to the change
 * signal and sends one asynchronous Read per setting; replies and signals both end in take, which
 * updates the kept appearance and reports it when it differs.
 */
#include "Linux/Appearance/AppearancePortal.hpp"

#include <array>

namespace beamwisp {
namespace {

constexpr Bus::Timeout portalTimeout{2000};

struct Setting {
    const char* group;
    const char* key;
};
// The order matters: take matches these by index, and the constructor uses the same index for
// m_requests, which has three places.
constexpr std::array<Setting, 3> settings{{
    {"org.freedesktop.appearance", "color-scheme"},
    {"org.gnome.desktop.interface", "enable-animations"},
    {"org.gnome.desktop.a11y.interface", "high-contrast"},
}};

// A value of one basic type inside the setting's variant; Read wraps it in a second variant.
template <typename T>
std::optional<T> readValue(Message& message, const char* type) {
    // T must match what read stores for the type; the callers pair u with a 32-bit unsigned
    // integer and b with int.
    T value{};
    if (message.enter('v', type) > 0) {
        if (message.read(type, &value) > 0) return value;
        return std::nullopt;
    }
    if (message.enter('v', "v") > 0 && message.enter('v', type) > 0 && message.read(type, &value) > 0) return value;
    return std::nullopt;
}

}  // namespace

AppearancePortal::AppearancePortal(Bus& bus, std::function<void(const DesktopAppearance&)> changed)
    : m_changed(std::move(changed)) {
    // Subscribed before the first Read is sent, so a change made while the replies are pending is
    // not missed.
    auto subscription =
        bus.subscribe({portalName, portalPath, settingsInterface, "SettingChanged"}, [this](Message& signal) {
            const char *group = nullptr, *key = nullptr;
            if (signal.read("ss", &group, &key) > 0) take(group, key, signal);
        });
    if (subscription) m_subscription = std::move(*subscription);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting setting = settings[i];
        auto call = bus.newMethodCall(portalName, portalPath, settingsInterface, "Read");
        // A call that cannot be built costs only this setting its first answer; the loop goes on
        // with the others.
        if (!call || call->append("ss", setting.group, setting.key) < 0) continue;
        auto pending = bus.callAsync(*call, portalTimeout, [this, setting](Bus::Reply reply) {
            if (reply) take(setting.group, setting.key, *reply);
        });
        if (pending) m_requests[i] = std::move(*pending);
    }
}

void AppearancePortal::take(std::string_view group, std::string_view key, Message& value) {
    DesktopAppearance next = m_appearance;
    if (group == settings[0].group && key == settings[0].key) {
        if (auto scheme = readValue<std::uint32_t>(value, "u")) next.colorScheme = *scheme;
    } else if (group == settings[1].group && key == settings[1].key) {
        if (auto enabled = readValue<int>(value, "b")) next.enableAnimations = *enabled != 0;
    } else if (group == settings[2].group && key == settings[2].key) {
        if (auto enabled = readValue<int>(value, "b")) next.highContrast = *enabled != 0;
    }
    // Settings not followed and values of the wrong type leave next unchanged and end here too.
    if (next == m_appearance) return;
    m_appearance = next;
    m_changed(m_appearance);
}

}  // namespace beamwisp
