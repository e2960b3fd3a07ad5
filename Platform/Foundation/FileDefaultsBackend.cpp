#include "Foundation/FileDefaultsBackend.hpp"

#include "Foundation/PropertyListSerialization.hpp"
#include "Foundation/UUID.hpp"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace beamwisp {
namespace {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~UniqueFd() {
        if (m_fd >= 0) close(m_fd);
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::system_error systemError(const char* call, const std::filesystem::path& path) {
    return std::system_error(errno, std::generic_category(), std::string(call) + " " + path.string());
}

template <typename Call>
auto retryingInterrupts(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

// Tells whether the file at a path is still the one we read. The snapshot keeps that file open,
// so its inode number cannot be reused by a later replacement.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    std::timespec modified;
    std::timespec changed;

    explicit FileIdentity(const struct stat& s)
        : device(s.st_dev),
          inode(s.st_ino),
          size(s.st_size),
          modified(s.st_mtim),
          changed(s.st_ctim) {}

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified) &&
               sameTime(a.changed, b.changed);
    }

private:
    static bool sameTime(const std::timespec& a, const std::timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

// Absent when the file is larger than we read; throws when reading fails.
std::optional<std::string> readWhole(int fd, const struct stat& status, const std::filesystem::path& path) {
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > FileDefaultsBackend::maxFileSize)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = retryingInterrupts([&] { return read(fd, buffer, sizeof buffer); });
        if (got < 0) throw systemError("read", path);
        if (got == 0) return text;
        // The size may have grown since fstat.
        if (text.size() + static_cast<std::size_t>(got) > FileDefaultsBackend::maxFileSize) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

PropertyListValue::Dictionary decodeDictionary(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto decoded = PropertyListSerialization::decode(*text);
    if (!decoded || !decoded->isDictionary()) return {};
    return *decoded->asDictionary();
}

void writeAll(int fd, std::string_view text, const std::filesystem::path& path) {
    while (!text.empty()) {
        const ssize_t wrote = retryingInterrupts([&] { return ::write(fd, text.data(), text.size()); });
        if (wrote < 0) throw systemError("write", path);
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

// Creates the folder and any missing parents, each with mode 0700.
void createFolder(const std::filesystem::path& folder) {
    if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
    if (errno != ENOENT || !folder.has_parent_path() || folder.parent_path() == folder)
        throw systemError("mkdir", folder);
    createFolder(folder.parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw systemError("mkdir", folder);
}

void syncFolder(const std::filesystem::path& folder) {
    // The rename is already done; this only hurries it to disk, so a failure changes nothing.
    const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) fsync(fd.get());
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

struct FileDefaultsBackend::Snapshot {
    UniqueFd file;
    std::optional<FileIdentity> identity;  // absent: there was no regular file to read
    PropertyListValue::Dictionary values;
};

FileDefaultsBackend::FileDefaultsBackend(std::filesystem::path folder, const std::string& suiteName)
    : m_folder(std::move(folder)) {
    if (!isPlainFileName(suiteName)) throw std::invalid_argument("suite name is not a plain file name: " + suiteName);
    m_file = m_folder / (suiteName + ".defaults");
    m_lockFile = m_folder / (suiteName + ".defaults.lock");
}

FileDefaultsBackend::~FileDefaultsBackend() = default;

const PropertyListValue::Dictionary& FileDefaultsBackend::current() const {
    // Non-blocking, so a FIFO planted at the path cannot hang us; it is no regular file anyway.
    UniqueFd fd(open(m_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd && errno != ENOENT && errno != ELOOP) throw systemError("open", m_file);
    struct stat status {};
    if (fd && fstat(fd.get(), &status) != 0) throw systemError("fstat", m_file);
    if (!fd || !S_ISREG(status.st_mode)) {
        m_snapshot = std::make_unique<Snapshot>();
        return m_snapshot->values;
    }
    const FileIdentity identity(status);
    if (m_snapshot && m_snapshot->identity == identity) return m_snapshot->values;
    auto values = decodeDictionary(readWhole(fd.get(), status, m_file));
    m_snapshot = std::make_unique<Snapshot>(Snapshot{std::move(fd), identity, std::move(values)});
    return m_snapshot->values;
}

std::optional<PropertyListValue> FileDefaultsBackend::value(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto& values = readable();
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

PropertyListValue::Dictionary FileDefaultsBackend::values() const {
    const std::lock_guard lock(m_mutex);
    return readable();
}

const PropertyListValue::Dictionary& FileDefaultsBackend::readable() const {
    try {
        return current();
    } catch (const std::system_error&) {
        m_snapshot = std::make_unique<Snapshot>();
        return m_snapshot->values;
    }
}

template <typename Change>
void FileDefaultsBackend::modify(Change change) {
    const std::lock_guard lock(m_mutex);
    createFolder(m_folder);
    const UniqueFd lockFd(open(m_lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lockFd) throw systemError("open", m_lockFile);
    if (retryingInterrupts([&] { return flock(lockFd.get(), LOCK_EX); }) != 0) throw systemError("flock", m_lockFile);
    // Read again under the lock: another process may have written since our last read. A file
    // that exists but cannot be read throws here, rather than being replaced by our one key.
    auto values = current();
    if (change(values)) replaceFile(std::move(values));
}  // closing lockFd releases the lock, after the rename

void FileDefaultsBackend::write(const std::string& key, PropertyListValue value) {
    modify([&](PropertyListValue::Dictionary& values) {
        values.insert_or_assign(key, std::move(value));
        return true;
    });
}

std::optional<PropertyListValue> FileDefaultsBackend::take(const std::string& key) {
    std::optional<PropertyListValue> taken;
    modify([&](PropertyListValue::Dictionary& values) {
        auto node = values.extract(key);
        if (node.empty()) return false;
        taken = std::move(node.mapped());
        return true;
    });
    return taken;
}

void FileDefaultsBackend::replaceFile(PropertyListValue::Dictionary values) {
    const std::string text = PropertyListSerialization::encode(values);
    if (text.size() > maxFileSize)
        throw std::length_error("defaults file would exceed " + std::to_string(maxFileSize) + " bytes");

    const std::filesystem::path temporary =
        m_folder / ("." + m_file.filename().string() + ".tmp-" + UUID::random().uuidString());
    UniqueFd fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) throw systemError("open", temporary);
    struct stat status {};
    try {
        // The umask may have narrowed the mode; the file holds the user's settings, so 0600 exactly.
        if (fchmod(fd.get(), 0600) != 0) throw systemError("fchmod", temporary);
        writeAll(fd.get(), text, temporary);
        if (fsync(fd.get()) != 0) throw systemError("fsync", temporary);
        if (rename(temporary.c_str(), m_file.c_str()) != 0) throw systemError("rename", m_file);
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
    syncFolder(m_folder);
    // After the rename, which may touch the inode's change time. Without an identity the next
    // read simply reads the file again.
    std::optional<FileIdentity> identity;
    if (fstat(fd.get(), &status) == 0) identity.emplace(status);
    m_snapshot = std::make_unique<Snapshot>(Snapshot{std::move(fd), identity, std::move(values)});
}

}  // namespace beamwisp
