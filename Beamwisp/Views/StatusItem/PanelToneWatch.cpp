/*
 * Reports the panel tone from the desktop portal's colour-scheme setting, through a signal for
 * later changes and an asynchronous request for the present value. Both paths decode the number
 * the same way and call the same callback, which may therefore receive the same tone more than
 * once.
 */
#include "Beamwisp/Views/StatusItem/PanelToneWatch.hpp"

namespace beamwisp {
namespace {

constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* colorScheme = "color-scheme";
constexpr Bus::Timeout portalTimeout{2000};
constexpr std::uint32_t preferLight = 2;

// The value of ReadOne, or of Read: a variant holding the number (Read, and some portals' ReadOne,
// wrap it in a second variant).
std::optional<std::uint32_t> readScheme(Message& message) {
    // The single variant is tried first, then the outer one is entered for the nested form.
    // Anything else gives no value, and the callers then report nothing.
    std::uint32_t value = 0;
    if (message.read("v", "u", &value) > 0) return value;
    if (message.enter('v', "v") > 0 && message.read("v", "u", &value) > 0) return value;
    return std::nullopt;
}

}  // namespace

PanelTone PanelToneWatch::tone(std::uint32_t scheme) {
    // Only 2 gives light; 0, 1 and any other number give dark.
    return scheme == preferLight ? PanelTone::light : PanelTone::dark;
}

PanelToneWatch::PanelToneWatch(Bus& bus, std::function<void(PanelTone)> changed) : m_changed(std::move(changed)) {
    // Subscribing before asking means a change made while the request is under way is not missed.
    // If subscribing fails, the present value is still requested.
    auto subscription =
        bus.subscribe({portalName, portalPath, settingsInterface, "SettingChanged"}, [this](Message& signal) {
            const char *group = nullptr, *key = nullptr;
            if (signal.read("ss", &group, &key) <= 0) return;
            // The signal is shared by all the portal's settings, so others are dropped before the
            // value is read.
            if (std::string_view(group) != appearance || std::string_view(key) != colorScheme) return;
            if (const auto scheme = readScheme(signal)) m_changed(tone(*scheme));
        });
    if (subscription) m_subscription = std::move(*subscription);
    ask(bus, "ReadOne");
}

// Portals before 1.18 (Debian 12's among them) have only Read.
void PanelToneWatch::ask(Bus& bus, const char* method) {
    auto call = bus.newMethodCall(portalName, portalPath, settingsInterface, method);
    if (!call || call->append("ss", appearance, colorScheme) < 0) return;
    const bool readOne = std::string_view(method) == "ReadOne";
    auto pending = bus.callAsync(*call, portalTimeout, [this, &bus, readOne](Bus::Reply reply) {
        if (!reply) {
            // Only an unknown ReadOne leads to a second request, and a failed Read ends there, so
            // at most two are sent. After any other error, a timeout among them, the callback is
            // not called.
            if (readOne && reply.error().name == "org.freedesktop.DBus.Error.UnknownMethod") ask(bus, "Read");
            return;
        }
        if (const auto scheme = readScheme(*reply)) m_changed(tone(*scheme));
    });
    if (pending) m_request = std::move(*pending);
}

}  // namespace beamwisp
