/*
 * Takes one snapshot of the requested signals by asking each probe in turn on the calling thread.
 * The result keeps the caller's `now` as its time, however long the probes take.
 */
#include "Linux/Signals/SignalReading.hpp"

#include "Foundation/MainQueue.hpp"
#include "Linux/Signals/BusProbes.hpp"
#include "Linux/Signals/CPULoadReader.hpp"
#include "Linux/Signals/DeviceProbes.hpp"
#include "Linux/Signals/NetworkInterfaces.hpp"

#include <cstdio>
#include <cstdlib>

namespace beamwisp {

namespace {
constexpr Bus::Timeout busTimeout{2000};
}

SignalReading SignalReading::capture(const SystemSignals& requested, const CPULoadReader& reader,
                                     const DeviceProbes& devices, Bus* systemBus, Date now) {
    if (MainQueue::shared().isMainThread()) {
        // The probes read files and ask services; on the main thread they would stall the interface.
        std::fputs("SignalReading::capture called on the main thread\n", stderr);
        std::abort();
    }
    const auto asked = [&](SystemSignal signal) { return requested.contains(signal); };
    // The fields start without a value, so a signal that is skipped below stays distinct from one
    // that answered false.
    SignalReading reading{.at = now};
    if (asked(SystemSignal::camera)) reading.camera = devices.cameraInUse();
    // Either audio signal needs the same walk, but only the requested ones are filled in: asking
    // for the microphone alone leaves `audio` absent.
    if (asked(SystemSignal::microphone) || asked(SystemSignal::audio)) {
        const auto activity = devices.audioActivity();
        if (asked(SystemSignal::microphone)) reading.microphone = activity.microphone;
        if (asked(SystemSignal::audio)) reading.audio = activity.audio;
    }
    if (asked(SystemSignal::cpu)) reading.cpu = reader.read();
    if (asked(SystemSignal::bluetooth)) {
        // Without a bus the answer is an empty list, not an absent one, because the signal was
        // asked for.
        reading.bluetooth =
            systemBus ? BusProbes::connectedBluetoothDeviceNames(*systemBus, busTimeout) : std::vector<std::string>{};
    }
    if (asked(SystemSignal::vpn)) reading.vpn = VPNDetector::isConnected(NetworkInterfaces::current());
    return reading;
}

}  // namespace beamwisp
