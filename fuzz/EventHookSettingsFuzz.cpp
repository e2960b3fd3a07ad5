// The stored event hooks read from any bytes without failing; what reads is written again and
// reads back equal, so a write never loses a hook that could be read.
#include "BeamwispKit/EventHooks/EventHookSettings.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>

using beamwisp::EventHookSettings;
using beamwisp::UserDefaults;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto defaults = UserDefaults::inMemory();
    defaults->set(beamwisp::BeamwispDefaults::eventHooks, fuzzData(data, size));
    const EventHookSettings settings = EventHookSettings::read(*defaults);
    (void)settings.isEmpty();
    settings.write(*defaults);
    require(EventHookSettings::read(*defaults) == settings, "the hooks read back");
    return 0;
}
