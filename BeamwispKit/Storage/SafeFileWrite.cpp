#include "BeamwispKit/Storage/SafeFileWrite.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace beamwisp::SafeFileWrite {
namespace {

[[noreturn]] void throwErrno() { throw POSIXError(errno); }

// Owns an open descriptor; `close` reports the close's own failure, the destructor only closes.
class OpenFile {
public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (m_fd >= 0) ::close(m_fd);
    }

    int fd() const { return m_fd; }

    void close() {
        // Linux releases the descriptor even when close is interrupted, so EINTR is no failure.
        if (::close(std::exchange(m_fd, -1)) != 0 && errno != EINTR) throwErrno();
    }

private:
    int m_fd;
};

OpenFile openOrThrow(const std::filesystem::path& path, int flags, std::uint16_t mode) {
    const int fd = ::open(path.c_str(), flags, static_cast<mode_t>(mode));
    if (fd < 0) throwErrno();
    return OpenFile(fd);
}

void writeAll(int fd, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throwErrno();
        }
        data = data.subspan(static_cast<std::size_t>(written));
    }
}

void syncOrThrow(int fd) {
    if (::fsync(fd) != 0) throwErrno();
}

}  // namespace

std::filesystem::path temporaryPath(const std::filesystem::path& to, const UUID& temporaryID) {
    return to.parent_path() / ("." + to.filename().string() + ".tmp-" + temporaryID.uuidString());
}

void atomic(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions) {
    atomic(data, to, permissions, UUID::random());
}

void atomic(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions,
            const UUID& temporaryID) {
    const std::filesystem::path temporary = temporaryPath(to, temporaryID);
    OpenFile file = openOrThrow(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions);
    try {
        if (::fchmod(file.fd(), static_cast<mode_t>(permissions)) != 0) throwErrno();
        writeAll(file.fd(), data);
        syncOrThrow(file.fd());
        file.close();
        if (::rename(temporary.c_str(), to.c_str()) != 0) throwErrno();
    } catch (const POSIXError&) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void inPlaceNoFollow(std::span<const std::uint8_t> data, const std::filesystem::path& to, std::uint16_t permissions) {
    OpenFile file = openOrThrow(to, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, permissions);
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0) throwErrno();
    if (!S_ISREG(status.st_mode)) throw POSIXError(POSIXError::inappropriateFileType);
    if (::ftruncate(file.fd(), 0) != 0) throwErrno();
    writeAll(file.fd(), data);
    syncOrThrow(file.fd());
    file.close();
}

}  // namespace beamwisp::SafeFileWrite
