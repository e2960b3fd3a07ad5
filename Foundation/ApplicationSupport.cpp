#include "Foundation/ApplicationSupport.hpp"

#include "Foundation/PathText.hpp"

namespace beamwisp::ApplicationSupport {

std::string folder(const char* xdgDataHome, std::string_view home) {
    if (xdgDataHome && std::string_view(xdgDataHome).starts_with('/')) {
        return PathText::appendingPathComponent(xdgDataHome, folderName);
    }
    // Without a home the user context gives the root, so the data folder never turns relative.
    const std::string_view base = home.empty() ? "/" : home;
    return PathText::appendingPathComponent(PathText::appendingPathComponent(base, ".local/share"), folderName);
}

}  // namespace beamwisp::ApplicationSupport
