#include "Foundation/FileReplacement.hpp"

#include "Foundation/FileIO.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace beamwisp::FileReplacement {
namespace {

std::string temporaryPrefix(const std::filesystem::path& to) { return "." + to.filename().string() + ".tmp-"; }

UniqueFd openOrThrow(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    auto opened = UniqueFd::open(path, flags, mode);
    if (!opened) throw opened.error();
    return std::move(*opened);
}

// A second descriptor of the same open file holding an flock, so that the lock outlasts the close
// before the rename. Empty where the file system has no flock; removeAbandoned then never
// removes the file, since it cannot lock it either.
UniqueFd ownershipLock(const UniqueFd& file) {
    UniqueFd owner(fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    if (owner && flock(owner.get(), LOCK_EX | LOCK_NB) != 0) return {};
    return owner;
}

void syncFolder(const std::filesystem::path& folder) {
    // The rename is already done; this only hurries it to the disk, so a failure changes nothing.
    const auto fd = UniqueFd::open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
    if (fd) fsync(fd->get());
}

bool modifiedEarlier(int fd, Date date) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return false;
    const double modified =
        static_cast<double>(status.st_mtim.tv_sec) + static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
    return Date::fromUnix(modified) < date;
}

}  // namespace

std::filesystem::path temporaryPath(const std::filesystem::path& to, const UUID& temporaryID) {
    return to.parent_path() / (temporaryPrefix(to) + temporaryID.uuidString());
}

void replace(std::span<const std::uint8_t> data, const std::filesystem::path& to, mode_t permissions,
             const UUID& temporaryID) {
    const std::filesystem::path temporary = temporaryPath(to, temporaryID);
    UniqueFd file = openOrThrow(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, permissions);
    const UniqueFd owner = ownershipLock(file);
    try {
        if (fchmod(file.get(), permissions) != 0) throw POSIXError(errno);
        FileIO::writeAll(file.get(), data);
        if (fsync(file.get()) != 0) throw POSIXError(errno);
        file.close();
        if (rename(temporary.c_str(), to.c_str()) != 0) throw POSIXError(errno);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
    syncFolder(to.parent_path());
}

void removeAbandoned(const std::filesystem::path& to, std::optional<Date> modifiedBefore) {
    const std::string prefix = temporaryPrefix(to);
    std::error_code error;
    std::filesystem::directory_iterator entry(to.parent_path().empty() ? "." : to.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!name.starts_with(prefix) || !UUID::parse(std::string_view(name).substr(prefix.size()))) continue;
        // Neither through a link nor waiting on a pipe planted under such a name.
        const auto fd = UniqueFd::open(entry->path(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        if (!fd || (modifiedBefore && !modifiedEarlier(fd->get(), *modifiedBefore))) continue;
        if (flock(fd->get(), LOCK_EX | LOCK_NB) == 0) unlink(entry->path().c_str());
    }
}

}  // namespace beamwisp::FileReplacement
