#pragma once

namespace beamwisp {

// Whether the application may use Bluetooth, as the rules settings show it. Never stored.
enum class BluetoothAuthorization { notDetermined, allowed, denied };

// Device names can be read only once the user has allowed it.
constexpr bool mayRead(BluetoothAuthorization authorization) {
    return authorization == BluetoothAuthorization::allowed;
}

}  // namespace beamwisp
