/*
 * Creates a folder path one component at a time from the top down, then narrows the mode of the
 * last one.
 */
#include "Foundation/PrivateFolder.hpp"

#include "Foundation/POSIXError.hpp"

#include <cerrno>
#include <sys/stat.h>

namespace beamwisp::PrivateFolder {
namespace {

bool isFolder(const std::filesystem::path& path) {
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void ensure(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (part.empty() || isFolder(partial)) continue;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        // Saved at once, since the stat in isFolder can overwrite errno. EEXIST with a folder in
        // place means another process made it first.
        const int error = errno;
        if (error != EEXIST || !isFolder(partial)) throw POSIXError(error);
    }
    ::chmod(folder.c_str(), 0700);
}

}  // namespace beamwisp::PrivateFolder
