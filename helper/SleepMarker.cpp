/*
 * Keeps one fact as the mere presence of a file: each operation gets the checked folder from
 * openFolder, then reaches the marker relative to that descriptor.
 */
#include "helper/SleepMarker.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace beamwisp {

namespace {

constexpr mode_t folderMode = 0755;
constexpr mode_t fileMode = 0644;

}  // namespace

SleepMarker::SleepMarker(const std::filesystem::path& stateRoot, const ClosedLidHelperIdentity& identity, uid_t owner)
    : m_path(identity.helperFolder(stateRoot) / fileName),
      m_owner(owner) {}

UniqueFd SleepMarker::openFolder() const {
    UniqueFd folder(::open(m_path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    // The owner is read from the open descriptor, so the folder checked is the one callers use,
    // even if the path changes meanwhile.
    if (!folder || ::fstat(folder.get(), &status) != 0 || status.st_uid != m_owner) return UniqueFd();
    return folder;
}

bool SleepMarker::exists() const {
    const UniqueFd folder = openFolder();
    struct stat status {};
    return folder && ::fstatat(folder.get(), fileName, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void SleepMarker::write() const {
    std::error_code ignored;
    const auto folderPath = m_path.parent_path();
    // Makes only the parents: mkdir's result then tells whether the last folder is new, and an
    // existing one keeps its mode.
    std::filesystem::create_directories(folderPath.parent_path(), ignored);
    const bool made = ::mkdir(folderPath.c_str(), folderMode) == 0;
    const UniqueFd folder = openFolder();
    if (!folder) return;
    if (made) ::fchmod(folder.get(), folderMode);  // the process's umask may have narrowed mkdir's mode
    // O_NOFOLLOW: a link planted in the helper's folder is never followed by a root process.
    const UniqueFd file(::openat(folder.get(), fileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, fileMode));
    // Under a umask of 077 a new file would start as 0600; an existing marker's mode is reset too.
    if (file) ::fchmod(file.get(), fileMode);
}

void SleepMarker::remove() const {
    if (const UniqueFd folder = openFolder()) ::unlinkat(folder.get(), fileName, 0);
}

}  // namespace beamwisp
