/*
 * Opens a folder chooser at the place where removable drives are mounted and turns an empty answer
 * into an absent one. The start folder is found by trying the user's own mount folders first and
 * then more general ones.
 */
#include "Beamwisp/Views/AdvancedSettings/DriveChooser.hpp"

#include "Beamwisp/Services/SystemServices/FileChooser.hpp"

#include <pwd.h>
#include <unistd.h>

namespace beamwisp {
namespace {

std::string userName() {
    // getpwuid returns null when the user has no entry; the empty name then skips the per-user
    // folders.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    return {};
}

}  // namespace

std::filesystem::path removableMediaFolder(const std::filesystem::path& root, const std::string& user) {
    // With an error code, is_directory returns false on failure instead of throwing, so an
    // unreadable candidate is passed over.
    std::error_code ignored;
    if (!user.empty()) {
        for (const auto& folder : {root / "media" / user, root / "run/media" / user})
            if (std::filesystem::is_directory(folder, ignored)) return folder;
    }
    if (std::filesystem::is_directory(root / "media", ignored)) return root / "media";
    return root;
}

std::optional<std::vector<std::filesystem::path>> chooseDriveFolders() {
    FileChoice choice;
    choice.kind = FileChoice::Kind::openFolder;
    choice.multiple = true;
    choice.title = "Choose external or network drives to keep awake.";
    choice.acceptLabel = "Add";
    choice.folder = removableMediaFolder("/", userName());
    auto folders = chooseFilesAndWait(choice);
    if (folders.empty()) return std::nullopt;
    return folders;
}

}  // namespace beamwisp
