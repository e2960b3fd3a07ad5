#include "helper/SleepMarker.hpp"

#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace beamwisp {

namespace {

constexpr mode_t folderMode = 0755;
constexpr mode_t fileMode = 0644;

}  // namespace

SleepMarker::SleepMarker(const std::filesystem::path& stateRoot, const ClosedLidHelperIdentity& identity)
    : m_path(identity.helperFolder(stateRoot) / fileName) {}

bool SleepMarker::exists() const {
    struct stat status {};
    return ::lstat(m_path.c_str(), &status) == 0;
}

void SleepMarker::write() const {
    std::error_code ignored;
    const auto folder = m_path.parent_path();
    if (std::filesystem::create_directories(folder, ignored)) {
        ::chmod(folder.c_str(), folderMode);  // the process's umask may have narrowed mkdir's mode
    }
    // O_NOFOLLOW: a link planted in the helper's folder is never followed by a root process.
    const auto file = UniqueFd::open(m_path, O_WRONLY | O_CREAT | O_NOFOLLOW, fileMode);
    if (file) ::fchmod(file->get(), fileMode);
}

void SleepMarker::remove() const { ::unlink(m_path.c_str()); }

}  // namespace beamwisp
