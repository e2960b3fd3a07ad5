#pragma once

#include <filesystem>

namespace beamwisp {

// Shows files to the user in the desktop's file manager. Main thread only; nothing is reported.
class FileManagerActions {
public:
    virtual ~FileManagerActions() = default;
    // The file's folder, with the file selected.
    virtual void showItem(const std::filesystem::path& file) = 0;
    virtual void openFolder(const std::filesystem::path& folder) = 0;
};

}  // namespace beamwisp
