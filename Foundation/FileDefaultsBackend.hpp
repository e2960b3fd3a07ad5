#pragma once

#include "Foundation/UserDefaults.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace beamwisp {

// The stored values of one suite, in "<folder>/<suiteName>.defaults", shared by every process
// that opens the suite. A write or a take holds an exclusive flock on "<suiteName>.defaults.lock"
// while it re-reads the file, changes it and replaces it atomically (temporary file in the
// folder, fsync, rename), so concurrent writers never lose each other's keys and a value is taken
// by one taker only; under that lock a write also removes the temporary files of writers that
// were killed before their rename, and, after its rename, counts the replacement in the lock file
// (eight bytes in the machine's order). Reads take no lock, since the file is only ever replaced
// whole, and re-read it only when it changed: when the count or the file's identity moved since
// it was read. No file stays open between calls. A missing, unreadable, corrupt or oversized file
// reads as empty. The folder is created with mode 0700, the files with 0600.
class FileDefaultsBackend final : public UserDefaultsBackend {
public:
    // A larger file reads as empty and a write that would make one is refused, so a hostile or
    // damaged file cannot make us allocate without bound.
    static constexpr std::size_t maxFileSize = 16 * 1024 * 1024;

    // Touches nothing on disk until the first write. Throws std::invalid_argument unless the
    // suite name is a plain file name.
    FileDefaultsBackend(std::filesystem::path folder, const std::string& suiteName);
    ~FileDefaultsBackend() override;

    const std::filesystem::path& filePath() const { return m_file; }

    std::optional<PropertyListValue> value(const std::string& key) const override;
    PropertyListValue::Dictionary values() const override;
    // Throws POSIXError (a std::system_error) when the file cannot be written, std::length_error
    // when the result would be larger than maxFileSize or nested too deeply; the file is then
    // unchanged.
    void write(const std::string& key, PropertyListValue value) override;
    std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override;

private:
    struct Snapshot;

    // The values in the file now, reading it again only when it changed. Throws POSIXError
    // when a file exists but cannot be read; readable() reads that as empty.
    const PropertyListValue::Dictionary& current() const;
    const PropertyListValue::Dictionary& readable() const;
    // Runs change on the values just read under the exclusive lock; stores them if it returns true.
    template <typename Change>
    void modify(Change change);
    // Replaces the file and counts it in the lock file, open for writing as lockFd.
    void replaceFile(int lockFd, PropertyListValue::Dictionary values);

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::filesystem::path m_lockFile;
    mutable std::mutex m_mutex;  // guards m_snapshot and orders this object's own writes
    mutable std::unique_ptr<Snapshot> m_snapshot;
};

}  // namespace beamwisp
