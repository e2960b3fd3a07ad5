// Reading a kernel device event never fails other than by giving nothing; an event that reads has
// an action before the "@" and only fields with a name.
#include "FuzzCheck.hpp"
#include "Linux/Power/UeventMonitor.hpp"

#include <cstdint>

using beamwisp::Uevent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram = fuzzText(data, size);
    const auto event = Uevent::parse(datagram);
    if (!event) return 0;
    require(!event->action.empty() && event->action.find('@') == std::string::npos, "an action before the @");
    require(event->action.find('\0') == std::string::npos && event->devicePath.find('\0') == std::string::npos,
            "the header ends at the first NUL");
    for (const auto& [name, value] : event->properties) {
        require(!name.empty() && name.find('=') == std::string::npos, "a field's name ends at its first =");
        require(name.find('\0') == std::string::npos && value.find('\0') == std::string::npos, "fields end at NUL");
    }
    return 0;
}
