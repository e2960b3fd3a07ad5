#pragma once

#include <optional>
#include <string_view>

namespace beamwisp {

// Whether the application may use Bluetooth, as the rules settings show it. Never stored.
enum class BluetoothAuthorization { notDetermined, allowed, denied };

// Device names can be read only once the user has allowed it.
constexpr bool mayRead(BluetoothAuthorization authorization) {
    return authorization == BluetoothAuthorization::allowed;
}

// The note the rules settings show beside a Bluetooth condition; absent once access is allowed.
constexpr std::optional<std::string_view> caption(BluetoothAuthorization authorization) {
    switch (authorization) {
    case BluetoothAuthorization::notDetermined:
        return "Beamwisp needs Bluetooth access to see which devices are connected.";
    case BluetoothAuthorization::denied: return "Bluetooth access is off, so this condition is never met.";
    case BluetoothAuthorization::allowed: break;
    }
    return std::nullopt;
}

}  // namespace beamwisp
