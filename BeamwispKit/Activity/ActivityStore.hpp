#pragma once

#include "BeamwispKit/Activity/ActivityRecord.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// The activity log on disk: one JSON Lines file per calendar month ("activity-2025-03.jsonl"),
// directly in `directory`, keeping 30 days of history and at most 5000 events. Other files in the
// folder are never touched.
//
// One instance is shared by its owner and the owner's file queue. It holds no lock: the owner
// makes one call at a time, and no other process writes the month files.
//
// A compaction survives a kill at any step: each of append, load and clear first completes or
// takes back one that a killed process left half done, so no record is lost or read twice.
class ActivityStore {
public:
    static constexpr int retentionDays = 30;
    static constexpr std::size_t maxEvents = 5000;
    // A month file larger than this is left alone unread: it cannot be one we wrote.
    static constexpr std::size_t maxMonthFileSize = std::size_t{64} << 20;

    // The whole content of a month file, or absent when it cannot be read.
    using MonthFileReader = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    // "Activity" in the application's support folder. That folder always has a path here (under
    // the home folder when XDG_DATA_HOME is not set), so the log never falls back to a shared
    // temporary folder; where the folder cannot be made, append says why. Nothing is created.
    static std::filesystem::path defaultDirectory(const char* xdgDataHome, std::string_view home);
    // The same for this process: its environment and the current user context's home folder.
    static std::filesystem::path defaultDirectory();

    // Touches no file. `calendar` decides which month a date belongs to.
    ActivityStore(std::filesystem::path directory, Calendar calendar);
    // Tests pass a reader that fails where they want a read to fail.
    ActivityStore(std::filesystem::path directory, Calendar calendar, MonthFileReader reader);
    ActivityStore(const ActivityStore&) = delete;
    ActivityStore& operator=(const ActivityStore&) = delete;

    // Runs after each step of a compaction and of its recovery: tests stop the process there.
    void setCompactionStep(std::function<void()> step) { m_compactionStep = std::move(step); }

    const std::filesystem::path& directory() const { return m_directory; }
    const Calendar& calendar() const { return m_calendar; }

    // "activity-%04d-%02d.jsonl" with the year and month of the date in the store's calendar (0 for
    // a component the calendar cannot give), inside `directory`.
    std::filesystem::path monthFile(Date date) const;

    // Adds the records, each as one line, to the end of the month file of its `date`, in the given
    // order, months in file-name order. Creates the folder (mode 0700) and a month file (mode 0600)
    // only where missing; an existing file is only ever appended to, and a write that fails
    // part-way is taken back (a file it created is removed). An empty list touches nothing.
    // Throws POSIXError when the folder cannot be made or a month file cannot be opened, is no
    // regular file or cannot be written, and JSONEncodingError for a record whose dates are no
    // numbers; the months before the failing one stay written, the failing one and those after it
    // get nothing.
    void append(std::span<const ActivityRecord> records);

    // The records whose end (or date, when they have none) lies within 30 days of 86,400 s before
    // `now`, sorted by date (ties keep file and line order), with only the latest 5000 events; every
    // recent span is kept. A month file with no recent line is deleted. When more than 500 records
    // were dropped, the files read are compacted into the file of now's month. Never throws: a file
    // that cannot be read and a line that does not decode are skipped, a failed delete or
    // compaction is ignored.
    std::vector<ActivityRecord> load(Date now) const;

    // Deletes the month files in file-name order and throws the first failure (POSIXError); the
    // files before it are gone, the rest remain. A folder that cannot be listed is nothing to clear.
    void clear() const;

    // The whole regular file at `file`, opened without waiting (a pipe is no month file); absent
    // when it cannot be opened or read, is no regular file, or is larger than maxMonthFileSize.
    static std::optional<std::string> readMonthFile(const std::filesystem::path& file);

private:
    // The month files in the folder, sorted by name (which is chronological); empty when the
    // folder cannot be listed.
    std::vector<std::filesystem::path> monthFiles() const;
    // Writes `records` as the whole content of now's month file and removes the other files of
    // `merged`, the month files whose lines this load read. A month file it did not read is never
    // replaced or removed: its lines are not among `records`. Throws the first failure. A process
    // killed at any step leaves the files reading back as before the rewrite or as after it.
    void rewrite(std::span<const ActivityRecord> records, Date now,
                 const std::set<std::filesystem::path>& merged) const;
    // Completes or takes back a rewrite that a killed process left half done (nothing when none
    // is), so that no record is lost or read twice. Throws POSIXError when a step fails.
    void finishCompaction() const;
    void compactionStep() const;

    std::filesystem::path m_directory;
    Calendar m_calendar;
    MonthFileReader m_reader;
    std::function<void()> m_compactionStep;
};

}  // namespace beamwisp
