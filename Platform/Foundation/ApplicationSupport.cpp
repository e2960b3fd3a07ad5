/*
 * Builds the path of the application's data folder from XDG_DATA_HOME when that is an absolute
 * path, and from .local/share in the home folder when it is unset, empty or relative.
 */
#include "Foundation/ApplicationSupport.hpp"

#include "Foundation/UserContext.hpp"

#include <cstdlib>

namespace beamwisp::ApplicationSupport {

// Joins with one slash: "/a//" and "b" give "/a/b", and "/" gives "/b".
std::string appendingComponent(std::string_view base, std::string_view component) {
    while (base.size() > 1 && base.ends_with('/')) base.remove_suffix(1);
    std::string result(base);
    if (!result.ends_with('/')) result += '/';
    result += component;
    return result;
}

std::string folder(const char* xdgDataHome, std::string_view home) {
    if (xdgDataHome && std::string_view(xdgDataHome).starts_with('/')) {
        return appendingComponent(xdgDataHome, folderName);
    }
    return appendingComponent(appendingComponent(home, ".local/share"), folderName);
}

std::string currentFolder() { return folder(std::getenv("XDG_DATA_HOME"), UserContext::current().homeFolder()); }

}  // namespace beamwisp::ApplicationSupport
