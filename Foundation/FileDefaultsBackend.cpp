#include "Foundation/FileDefaultsBackend.hpp"

#include "Foundation/FileIO.hpp"
#include "Foundation/FileReplacement.hpp"
#include "Foundation/PrivateFolder.hpp"
#include "Foundation/PropertyListSerialization.hpp"
#include "Foundation/UniqueFd.hpp"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace beamwisp {
namespace {

// Tells whether the file at a path is still the one we read. We do not keep that file open (its
// disk space would stay in use after a replacement), so a later replacement may reuse its inode
// number; see settled().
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

    // Whether the file had been left alone for a while when it was read. File times advance in
    // coarse steps (milliseconds on ext4, seconds elsewhere), so a replacement written soon after
    // may take over the freed inode with the same size and times: unless the writers' count says
    // that nothing was replaced since, such a file is read again next time rather than trusted. A
    // replacement of a settled file is made after we read it, and so carries a later change time.
    bool settled() const {
        std::timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return changed.tv_sec + 2 < now.tv_sec;
    }

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified) &&
               sameTime(a.changed, b.changed);
    }

private:
    static bool sameTime(const std::timespec& a, const std::timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
};

// The replacements the suite's writers have counted in the lock file, with that file's identity:
// a lock file made anew starts counting again.
struct WriteCount {
    dev_t device;
    ino_t inode;
    std::uint64_t count;

    friend bool operator==(const WriteCount&, const WriteCount&) = default;
};

// Absent when the descriptor is no regular file or holds no count yet.
std::optional<WriteCount> readWriteCount(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::uint64_t count = 0;
    const ssize_t got = FileIO::retryingInterrupts([&] { return pread(fd, &count, sizeof count, 0); });
    if (got != static_cast<ssize_t>(sizeof count)) return std::nullopt;
    return WriteCount{status.st_dev, status.st_ino, count};
}

// Counts one more replacement; absent when the count could not be written, so that nobody
// trusts it.
std::optional<WriteCount> countReplacement(int lockFd) {
    const std::optional<WriteCount> before = readWriteCount(lockFd);
    struct stat status {};
    if (fstat(lockFd, &status) != 0) return std::nullopt;
    const WriteCount after{status.st_dev, status.st_ino, before ? before->count + 1 : 1};
    const ssize_t put = FileIO::retryingInterrupts([&] { return pwrite(lockFd, &after.count, sizeof after.count, 0); });
    if (put != static_cast<ssize_t>(sizeof after.count)) return std::nullopt;
    return after;
}

// Absent when the file is larger than we read; throws when reading fails.
std::optional<std::string> readWhole(int fd, const struct stat& status) {
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > FileDefaultsBackend::maxFileSize)
        return std::nullopt;
    // The size may have grown since fstat.
    return FileIO::readAll(fd, FileDefaultsBackend::maxFileSize);
}

PropertyListValue::Dictionary decodeDictionary(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto decoded = PropertyListSerialization::decode(*text);
    if (!decoded || !decoded->isDictionary()) return {};
    return *decoded->asDictionary();
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

}  // namespace

struct FileDefaultsBackend::Snapshot {
    std::optional<FileIdentity> identity;  // absent: no regular file was read
    bool settled = false;                  // the file had been left alone for a while when read
    std::optional<WriteCount> count;       // the writers' count, read before the file
    PropertyListValue::Dictionary values;

    // Whether these are still the values of the file with that identity, the count being as now.
    bool holds(const FileIdentity& now, const std::optional<WriteCount>& countNow) const {
        return identity == now && (settled || (count && count == countNow));
    }
};

FileDefaultsBackend::FileDefaultsBackend(std::filesystem::path folder, const std::string& suiteName)
    : m_folder(std::move(folder)) {
    if (!isPlainFileName(suiteName)) throw std::invalid_argument("suite name is not a plain file name: " + suiteName);
    m_file = m_folder / (suiteName + ".defaults");
    m_lockFile = m_folder / (suiteName + ".defaults.lock");
}

FileDefaultsBackend::~FileDefaultsBackend() = default;

const PropertyListValue::Dictionary& FileDefaultsBackend::current() const {
    // Read before the file: a replacement counted later makes the next read read it again.
    // Non-blocking, so a FIFO planted at either path cannot hang us; it is no regular file anyway.
    const auto lockFd = UniqueFd::open(m_lockFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    const std::optional<WriteCount> count = lockFd ? readWriteCount(lockFd->get()) : std::nullopt;
    const auto fd = UniqueFd::open(m_file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!fd && fd.error().code() != std::errc::no_such_file_or_directory &&
        fd.error().code() != std::errc::too_many_symbolic_link_levels)
        throw fd.error();
    struct stat status {};
    if (fd && fstat(fd->get(), &status) != 0) throw POSIXError(errno);
    if (!fd || !S_ISREG(status.st_mode)) {
        m_snapshot = std::make_unique<Snapshot>();
        return m_snapshot->values;
    }
    const FileIdentity identity(status);
    if (m_snapshot && m_snapshot->holds(identity, count)) return m_snapshot->values;
    auto values = decodeDictionary(readWhole(fd->get(), status));
    m_snapshot = std::make_unique<Snapshot>(Snapshot{identity, identity.settled(), count, std::move(values)});
    return m_snapshot->values;
}  // the file is closed here: a replaced version must not keep its disk space in use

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
    PrivateFolder::ensure(m_folder);
    auto lockFd = UniqueFd::open(m_lockFile, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (!lockFd) throw lockFd.error();
    if (FileIO::retryingInterrupts([&] { return flock(lockFd->get(), LOCK_EX); }) != 0) throw POSIXError(errno);
    // Every writer of the suite holds this lock from before it creates its temporary file until
    // after the rename, so what a killed writer left can go now.
    FileReplacement::removeAbandoned(m_file);
    // Read again under the lock: another process may have written since our last read. A file
    // that exists but cannot be read throws here, rather than being replaced by our one key.
    auto values = current();
    if (change(values)) replaceFile(lockFd->get(), std::move(values));
}  // closing lockFd releases the lock, after the rename and its count

void FileDefaultsBackend::write(const std::string& key, PropertyListValue value) {
    modify([&](PropertyListValue::Dictionary& values) {
        values.insert_or_assign(key, std::move(value));
        return true;
    });
}

std::optional<PropertyListValue> FileDefaultsBackend::takeIf(const std::string& key, const TakeCondition& accept) {
    // Under the suite's lock from the read to the rename: a writer in another process either
    // comes before and is what we judge, or after and finds the key gone.
    std::optional<PropertyListValue> taken;
    modify([&](PropertyListValue::Dictionary& values) {
        taken = takeFrom(values, key, accept);
        return taken.has_value();
    });
    return taken;
}

void FileDefaultsBackend::replaceFile(int lockFd, PropertyListValue::Dictionary values) {
    const std::string text = PropertyListSerialization::encode(values);
    if (text.size() > maxFileSize)
        throw std::length_error("defaults file would exceed " + std::to_string(maxFileSize) + " bytes");
    // The file holds the user's settings: 0600 exactly, whatever the umask.
    FileReplacement::replace(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), m_file, 0600);
    // Under the lock the file at the path is the one just written, and the count says when another
    // writer replaces it: the values written are the file's until then, with no need to read it.
    std::optional<FileIdentity> identity;
    if (struct stat status{}; lstat(m_file.c_str(), &status) == 0 && S_ISREG(status.st_mode)) identity.emplace(status);
    m_snapshot = std::make_unique<Snapshot>(Snapshot{identity, false, countReplacement(lockFd), std::move(values)});
}

}  // namespace beamwisp
