#pragma once

#include "BeamwispKit/Automation/CPUTicks.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "Foundation/Date.hpp"

#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class Bus;
class CPULoadReader;
class DeviceProbes;

// One pass over the polled signal probes. A field is absent when its signal was not asked for;
// an asked-for signal always gets an answer (false or empty on errors), except the CPU ticks,
// which stay absent when they cannot be read.
struct SignalReading {
    Date at{};
    std::optional<bool> camera{};
    std::optional<bool> microphone{};
    std::optional<bool> audio{};
    std::optional<CPUTicks> cpu{};
    std::optional<std::vector<std::string>> bluetooth{};
    std::optional<bool> vpn{};

    // Reads only the requested polled signals (camera, microphone, audio, cpu, bluetooth, vpn;
    // others are ignored), walking the sound devices once for both audio signals. Bluetooth is
    // asked on `systemBus` (none: no devices). Never on the main thread: the probes read files
    // and ask services, so calling it there stops the program.
    static SignalReading capture(const SystemSignals& requested, const CPULoadReader& reader,
                                 const DeviceProbes& devices, Bus* systemBus, Date now);

    friend bool operator==(const SignalReading&, const SignalReading&) = default;
};

}  // namespace beamwisp
