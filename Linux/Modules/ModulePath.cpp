/*
 * Builds a module's path from the running program's folder, the compiled-in BEAMWISP_MODULE_FOLDER
 * and the module's name.
 */
#include "Linux/Modules/ModulePath.hpp"

#include <unistd.h>

#include <climits>

namespace beamwisp {

std::string modulePath(std::string_view name) {
    char program[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program);
    // readlink writes no terminating null, so the length comes from its result.
    const std::string_view path(program, length > 0 ? static_cast<std::size_t>(length) : 0);
    return std::string(path.substr(0, path.rfind('/') + 1)).append(BEAMWISP_MODULE_FOLDER "/").append(name);
}

}  // namespace beamwisp
