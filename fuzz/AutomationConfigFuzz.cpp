// Decoding the automation configuration never fails. What decodes encodes (or is refused as a
// whole), and decoding that again gives an equal configuration with the same bytes: a save
// right after reading changes nothing.
#include "BeamwispKit/Automation/AutomationConfig.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>

using beamwisp::AutomationConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AutomationConfig config = AutomationConfig::decode(fuzzData(data, size));
    (void)config.signals();
    (void)config.watchedFolderPaths();
    const auto encoded = config.encoded();
    if (!encoded) return 0;
    const AutomationConfig again = AutomationConfig::decode(encoded);
    require(again == config, "what is written reads back equal");
    require(again.encoded() == encoded, "encoding is stable");
    return 0;
}
