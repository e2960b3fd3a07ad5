// The widget's records, the command it leaves for the program and the snapshot the program leaves
// for it, read from any stored bytes without failing; a record that reads is written again and
// reads back equal.
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/UserDefaults.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>

using beamwisp::UserDefaults;
namespace WidgetShared = beamwisp::WidgetShared;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto defaults = UserDefaults::inMemory();
    defaults->set(std::string(WidgetShared::commandKey), fuzzData(data, size));
    defaults->set(std::string(WidgetShared::snapshotKey), fuzzData(data, size));

    if (const auto command = WidgetShared::readCommand(*defaults)) {
        // A command whose date no JSON number holds is not written at all.
        if (WidgetShared::write(*command, *defaults))
            require(WidgetShared::readCommand(*defaults) == command, "a command reads back");
    }
    const auto snapshot = WidgetShared::readSnapshot(*defaults);
    if (WidgetShared::write(snapshot, *defaults))
        require(WidgetShared::readSnapshot(*defaults) == snapshot, "a snapshot reads back");
    return 0;
}
