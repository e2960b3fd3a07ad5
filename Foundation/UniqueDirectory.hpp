#pragma once

#include <dirent.h>

#include <memory>

namespace beamwisp {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

// Owns a directory stream from opendir(3) and closes it when it goes.
using UniqueDirectory = std::unique_ptr<DIR, DirectoryCloser>;

}  // namespace beamwisp
