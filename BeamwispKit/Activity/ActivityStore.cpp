#include "BeamwispKit/Activity/ActivityStore.hpp"

#include "BeamwispKit/Agents/AgentHookFiles.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/ApplicationSupport.hpp"
#include "Foundation/FileIO.hpp"
#include "Foundation/FileReplacement.hpp"
#include "Foundation/POSIXError.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/PrivateFolder.hpp"
#include "Foundation/UniqueFd.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace beamwisp {
namespace {

constexpr std::string_view folderName = "Activity";
constexpr std::string_view monthFilePrefix = "activity-";
constexpr std::string_view monthFileSuffix = ".jsonl";
constexpr mode_t monthFileMode = 0600;
// More records than this dropped at once make a load compact the files.
constexpr std::size_t rewriteThreshold = 500;
// The folder of a compaction under way, in the store's folder: the merged records, and the month
// files they were merged from, moved aside. No month file name.
constexpr std::string_view compactionFolderName = "activity-compaction";
constexpr std::string_view mergedName = "merged";

bool isMonthFileName(std::string_view name) {
    return name.starts_with(monthFilePrefix) && name.ends_with(monthFileSuffix);
}

std::span<const std::uint8_t> byteView(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each record's line followed by a line feed.
std::string linesOf(std::span<const ActivityRecord* const> records) {
    std::string text;
    for (const ActivityRecord* record : records) {
        text += record->jsonLine();
        text += '\n';
    }
    return text;
}

std::vector<ActivityRecord> decodeLines(std::string_view text) {
    std::vector<ActivityRecord> records;
    // Split at the one separator, found with memchr; testing every byte against a set costs a
    // quarter of a load.
    for (const std::string_view line : splitKeepingEmpty(text, '\n')) {
        if (line.empty()) continue;
        if (auto record = ActivityRecord::fromJSONLine(line)) records.push_back(std::move(*record));
    }
    return records;
}

// The records without their earliest events beyond maxEvents; spans all stay, order unchanged.
std::vector<ActivityRecord> cappingEvents(std::vector<ActivityRecord> records) {
    const auto events = static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const ActivityRecord& r) { return r.isEvent(); }));
    if (events <= ActivityStore::maxEvents) return records;
    std::size_t excess = events - ActivityStore::maxEvents;
    std::vector<ActivityRecord> kept;
    kept.reserve(records.size() - excess);
    for (ActivityRecord& record : records) {
        if (excess > 0 && record.isEvent()) {
            --excess;
            continue;
        }
        kept.push_back(std::move(record));
    }
    return kept;
}

void removeOrThrow(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) throw POSIXError(errno);
}

// Moves a file to a name where nothing is, in one step.
void moveOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) throw POSIXError(errno);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    if (error) throw POSIXError(error.value());
    return names;
}

// Adds the lines to the end of the month file, creating it only when there is none: a file that
// is there is never replaced, whatever else fails. A write that fails part-way is taken back, so
// a torn last line cannot swallow the first line of the next batch, and a file this call created
// goes again. Not waiting keeps a pipe from blocking.
void appendLines(const std::filesystem::path& file, const std::string& lines) {
    bool created = false;
    auto fd = UniqueFd::open(file, O_WRONLY | O_APPEND | O_NONBLOCK);
    if (!fd && fd.error().code().value() == ENOENT) {
        fd = UniqueFd::open(file, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK, monthFileMode);
        created = fd.has_value();
    }
    if (!fd) throw fd.error();
    struct stat status {};
    if (::fstat(fd->get(), &status) != 0) throw POSIXError(errno);
    if (!S_ISREG(status.st_mode)) throw POSIXError(POSIXError::inappropriateFileType);
    try {
        FileIO::writeAll(fd->get(), byteView(lines));
    } catch (const POSIXError&) {
        if (created) {
            ::unlink(file.c_str());
        } else {
            [[maybe_unused]] const int ignored = ::ftruncate(fd->get(), status.st_size);
        }
        throw;
    }
}

}  // namespace

std::filesystem::path ActivityStore::defaultDirectory(const char* xdgDataHome, std::string_view home) {
    return PathText::appendingPathComponent(ApplicationSupport::folder(xdgDataHome, home), folderName);
}

std::filesystem::path ActivityStore::defaultDirectory() {
    return PathText::appendingPathComponent(ApplicationSupport::currentFolder(), folderName);
}

ActivityStore::ActivityStore(std::filesystem::path directory, Calendar calendar)
    : ActivityStore(std::move(directory), std::move(calendar), readMonthFile) {}

ActivityStore::ActivityStore(std::filesystem::path directory, Calendar calendar, MonthFileReader reader)
    : m_directory(std::move(directory)),
      m_calendar(std::move(calendar)),
      m_reader(std::move(reader)) {}

std::filesystem::path ActivityStore::monthFile(Date date) const {
    const DateComponents components = m_calendar.components(date);
    char name[64];
    std::snprintf(name, sizeof name, "activity-%04d-%02d.jsonl", components.year.value_or(0),
                  components.month.value_or(0));
    return m_directory / name;
}

void ActivityStore::append(std::span<const ActivityRecord> records) {
    if (records.empty()) return;
    finishCompaction();
    PrivateFolder::ensure(m_directory);
    // Keyed by the path text, so the months are written in name order.
    std::map<std::string, std::vector<const ActivityRecord*>> groups;
    for (const ActivityRecord& record : records) groups[monthFile(record.date).string()].push_back(&record);
    for (const auto& [file, group] : groups) appendLines(file, linesOf(group));
}

std::vector<ActivityRecord> ActivityStore::load(Date now) const {
    const Date cutOff = now.adding(-retentionDays * 86400.0);
    const auto isRecent = [cutOff](const ActivityRecord& record) { return record.end.value_or(record.date) >= cutOff; };

    try {
        finishCompaction();
    } catch (const std::exception&) {
        // What could not be put right is not read: its records are neither lost nor read twice.
    }
    std::vector<ActivityRecord> loaded;
    std::set<std::filesystem::path> merged;
    for (const std::filesystem::path& file : monthFiles()) {
        const std::optional<std::string> text = m_reader(file);
        if (!text) continue;  // kept as it is, and kept out of any compaction
        std::vector<ActivityRecord> records = decodeLines(*text);
        if (std::none_of(records.begin(), records.end(), isRecent)) {
            ::unlink(file.c_str());
            continue;
        }
        std::move(records.begin(), records.end(), std::back_inserter(loaded));
        merged.insert(file);
    }

    std::vector<ActivityRecord> recent;
    recent.reserve(loaded.size());
    std::copy_if(loaded.begin(), loaded.end(), std::back_inserter(recent), isRecent);
    std::stable_sort(recent.begin(), recent.end(),
                     [](const ActivityRecord& a, const ActivityRecord& b) { return a.date < b.date; });
    std::vector<ActivityRecord> result = cappingEvents(std::move(recent));

    if (loaded.size() - result.size() > rewriteThreshold) {
        try {
            rewrite(result, now, merged);
        } catch (const std::exception&) {
            // The files stay as they were read; the next load tries again.
        }
    }
    return result;
}

void ActivityStore::clear() const {
    finishCompaction();
    for (const std::filesystem::path& file : monthFiles()) removeOrThrow(file);
}

std::optional<std::string> ActivityStore::readMonthFile(const std::filesystem::path& file) {
    const auto fd = UniqueFd::open(file, O_RDONLY | O_NONBLOCK);
    if (!fd) return std::nullopt;
    struct stat status {};
    if (::fstat(fd->get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(status.st_size) > maxMonthFileSize) return std::nullopt;
    try {
        return FileIO::readAll(fd->get(), maxMonthFileSize);
    } catch (const POSIXError&) {
        return std::nullopt;
    }
}

std::vector<std::filesystem::path> ActivityStore::monthFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(m_directory, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isMonthFileName(name)) names.push_back(std::move(name));
    }
    if (error) return {};
    std::sort(names.begin(), names.end());
    std::vector<std::filesystem::path> files;
    files.reserve(names.size());
    for (const std::string& name : names) files.push_back(m_directory / name);
    return files;
}

// Every step leaves the month files reading back as the same records: the merged records reach
// the disk in the compaction folder first; the month files they came from then move into that
// folder one by one (from where a recovery can put them back); the merged file then takes the
// place of now's month file in one rename, or, with nothing to keep, is removed. That is the
// step that commits; afterwards only the moved files remain to be deleted.
void ActivityStore::rewrite(std::span<const ActivityRecord> records, Date now,
                            const std::set<std::filesystem::path>& merged) const {
    PrivateFolder::ensure(m_directory);
    const std::filesystem::path current = monthFile(now);
    std::error_code noStatus;
    if (!merged.contains(current) && std::filesystem::exists(std::filesystem::symlink_status(current, noStatus))) {
        throw POSIXError(EEXIST);
    }
    const std::filesystem::path folder = m_directory / compactionFolderName;
    if (::mkdir(folder.c_str(), 0700) != 0) throw POSIXError(errno);
    compactionStep();

    std::vector<const ActivityRecord*> all;
    all.reserve(records.size());
    for (const ActivityRecord& record : records) all.push_back(&record);
    FileReplacement::replace(byteView(linesOf(all)), folder / mergedName, monthFileMode);
    compactionStep();

    // Now's month file is replaced by the rename below; it moves aside only when nothing is kept.
    for (const std::filesystem::path& file : merged) {
        if (file == current && !records.empty()) continue;
        moveOrThrow(file, folder / file.filename());
        compactionStep();
    }

    if (records.empty()) {
        removeOrThrow(folder / mergedName);
    } else if (::rename((folder / mergedName).c_str(), current.c_str()) != 0) {
        throw POSIXError(errno);
    }
    compactionStep();
    finishCompaction();
}

void ActivityStore::finishCompaction() const {
    const std::filesystem::path folder = m_directory / compactionFolderName;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return;
    // The merged file still there: the compaction never committed, and what moved aside goes back.
    const bool committed = ::access((folder / mergedName).c_str(), F_OK) != 0 && errno == ENOENT;
    // Month files first: the merged file must stay until every one of them is back.
    std::vector<std::string> names = namesIn(folder);
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) { return isMonthFileName(name); });
    for (const std::string& name : names) {
        const std::filesystem::path file = folder / name;
        if (isMonthFileName(name) && !committed) {
            moveOrThrow(file, m_directory / name);
        } else {
            removeOrThrow(file);
        }
        compactionStep();
    }
    if (::rmdir(folder.c_str()) != 0) throw POSIXError(errno);
    compactionStep();
}

void ActivityStore::compactionStep() const {
    if (m_compactionStep) m_compactionStep();
}

}  // namespace beamwisp
