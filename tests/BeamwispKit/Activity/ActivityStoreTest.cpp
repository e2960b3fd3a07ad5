/*
 * Runs the store against real files in a temporary folder and checks both what a call returns and
 * what it leaves on disk: names, bytes, modes and file types. Append splits a batch over month
 * files, load reads them back and may delete or merge them, and clear removes them. The helper
 * makes a new store for each call, so what one call passes to the next lies in the files alone.
 * Failures come from directories and pipes standing at month names, a file size limit, a reader
 * that reports failure, and child processes killed halfway.
 */
#include "BeamwispKit/Activity/ActivityStore.hpp"

#include "ActivityRecordPrinting.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/POSIXError.hpp"
#include "support/ExpectThrows.hpp"
#include "support/Files.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::readFile;
using beamwisp::test::utcDate;
using beamwisp::test::writeFile;
using Kind = ActivityRecord::Kind;
namespace fs = std::filesystem;

namespace {

using Records = std::vector<ActivityRecord>;
using Names = std::vector<std::string>;

ActivityRecord storedEvent(Date date, std::string detail = "Codex") {
    return ActivityRecord{date, Kind::started, std::move(detail), HolderKind::agent, std::nullopt};
}

ActivityRecord storedSpan(Date start, Date end, HolderKind kind = HolderKind::manual) {
    return ActivityRecord{start, Kind::span, "", kind, end};
}

// Expected text is built with the records' own JSON lines, so comparisons against it check which
// lines lie where and in what order, not the JSON format itself.
std::string linesOf(const Records& records) {
    std::string text;
    for (const auto& record : records) text += record.jsonLine() + "\n";
    return text;
}

// Reads the entry itself without following a link. The mask drops the file type and keeps the
// permission, set-id and sticky bits.
mode_t storedModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

bool isFIFO(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }

// Gives 0 when no error was caught. No errno value is 0, so a missing exception also fails the
// comparison at the caller.
int posixErrorOf(const std::function<void()>& action) {
    const auto error = test::expectThrows<POSIXError>(action);
    return error ? error->code().value() : 0;
}

// A March in UTC: the cut-off of a load at kStoreNow lies on 18 February, 12:00.
const Date kStoreNow = utcDate("2025-03-20T12:00:00Z");
// 1 March lies inside the thirty days before kStoreNow and 10 February lies outside them, eight
// days before the cut-off.
const Date kRecent = utcDate("2025-03-01T08:00:00Z");
const Date kOld = utcDate("2025-02-10T08:00:00Z");

class ActivityStoreTest : public ::testing::Test {
protected:
    // The folder does not exist yet, so the tests see what the store creates.
    fs::path folder() const { return m_root.path() / "Beamwisp" / "Activity"; }
    fs::path file(std::string_view month) const { return folder() / ("activity-" + std::string(month) + ".jsonl"); }

    // The zone decides which month a date falls in, and so which file its record goes to.
    ActivityStore store(std::string_view zone = "UTC") const { return ActivityStore(folder(), calendarIn(zone)); }
    // A store whose reads of the named month files fail, as a passing read error would make them.
    ActivityStore storeFailingToRead(std::set<std::string> months) const {
        // An empty optional tells the store that a file could not be read, which is not the same
        // as a file without records. Other months go to the real reader. The function holds a
        // pointer to the fixture, so the store must not outlive the test.
        return ActivityStore(folder(), calendarIn("UTC"), [this, months](const fs::path& path) {
            for (const auto& month : months) {
                if (path == file(month)) return std::optional<std::string>();
            }
            return ActivityStore::readMonthFile(path);
        });
    }

    void makeFolder() const { fs::create_directories(folder()); }

    // Every name in the folder, sorted, so a test sees every file created or left behind.
    Names names() const {
        Names result;
        std::error_code error;
        // With the error code, a missing folder gives an empty list instead of an exception.
        // Directory order is unspecified, hence the sort below.
        for (const auto& entry : fs::directory_iterator(folder(), error)) result.push_back(entry.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }

    // A file that `load` merges and then drops 501 records of: enough to make it compact the log.
    void writeFebruaryWithManyOld() const {
        Records records(501, storedEvent(kOld));
        // This record is dated 1 March, 07:00, although it lies in February's file. A load judges
        // it by its date, not by the file name, so it is recent and keeps the file from being
        // deleted outright.
        records.push_back(storedEvent(kRecent.adding(-3600), "February's recent one"));
        writeFile(file("2025-02"), linesOf(records));
    }

private:
    test::TemporaryFolder m_root;
};

}  // namespace

TEST_F(ActivityStoreTest, DefaultFolderIsActivityInTheApplicationsSupportFolder) {
    struct Case {
        const char* name;
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    // When XDG_DATA_HOME is given, the home folder plays no part in the result.
    const Case cases[] = {
        {"XDG_DATA_HOME", "/data/grace", "/home/grace", "/data/grace/Beamwisp/Activity"},
        {"XDG's default under the home folder", nullptr, "/home/grace", "/home/grace/.local/share/Beamwisp/Activity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ActivityStore::defaultDirectory(c.xdgDataHome, c.home), fs::path(c.folder));
    }
}

TEST_F(ActivityStoreTest, MonthFileNamesUseTheStoresCalendarAndTwoDigitMonths) {
    struct Case {
        const char* name;
        const char* zone;
        const char* date;
        const char* month;
    };
    // Berlin is two hours ahead on that date, so 22:30 UTC is 00:30 on 1 April. New York is five
    // hours behind in winter, so 03:00 UTC on 1 January is 22:00 on 31 December.
    const Case cases[] = {
        {"March has two digits", "UTC", "2025-03-05T10:00:00Z", "2025-03"},
        {"late on 31 March in UTC is already April in Berlin", "Europe/Berlin", "2025-03-31T22:30:00Z", "2025-04"},
        {"New Year's Eve in New York is still December", "America/New_York", "2026-01-01T03:00:00Z", "2025-12"},
        {"the year has four digits", "UTC", "0999-07-01T00:00:00Z", "0999-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store(c.zone).monthFile(utcDate(c.date)), file(c.month));
    }
}

TEST_F(ActivityStoreTest, AppendingNothingCreatesNoFolder) {
    store().append({});
    // Checks the parent folder too, as append creates both levels when it has something to write.
    EXPECT_FALSE(fs::exists(folder().parent_path()));
}

TEST_F(ActivityStoreTest, AppendCreatesAPrivateMonthFileAndLaterAddsToItsEnd) {
    const Records first = {storedEvent(kRecent, "First"), storedSpan(kRecent, kRecent.adding(900))};
    const Records second = {storedEvent(kRecent.adding(1000), "Second")};

    store().append(first);
    EXPECT_EQ(readFile(file("2025-03")), linesOf(first));
    // The log tells what the user was doing, so neither the folder nor the file is open to other
    // users.
    EXPECT_EQ(storedModeOf(folder()), 0700);
    EXPECT_EQ(storedModeOf(file("2025-03")), 0600);

    store().append(second);
    EXPECT_EQ(readFile(file("2025-03")), linesOf(first) + linesOf(second));
    // No temporary or second file remains after the two appends.
    EXPECT_EQ(names(), Names{"activity-2025-03.jsonl"});
}

TEST_F(ActivityStoreTest, AppendKeepsWhatAMonthFileAlreadyHolds) {
    makeFolder();
    // The existing line is not a valid record. Append neither parses nor repairs what is there; it
    // only adds after it.
    writeFile(file("2025-03"), "a line written earlier\n");
    store().append(Records{storedEvent(kRecent)});
    EXPECT_EQ(readFile(file("2025-03")), "a line written earlier\n" + linesOf({storedEvent(kRecent)}));
}

TEST_F(ActivityStoreTest, AppendGroupsRecordsByMonthInTheirGivenOrder) {
    // Within each month the first record has the later date, so a store that sorted by date while
    // writing would fail. Sorting is left to load.
    const auto march1 = storedEvent(utcDate("2025-03-02T10:00:00Z"), "March one");
    const auto march2 = storedEvent(utcDate("2025-03-01T10:00:00Z"), "March two");
    const auto april1 = storedEvent(utcDate("2025-04-02T10:00:00Z"), "April one");
    const auto april2 = storedEvent(utcDate("2025-04-01T10:00:00Z"), "April two");
    // A span lies in the month in which it starts.
    const auto overMonthEnd = storedSpan(utcDate("2025-03-31T23:50:00Z"), utcDate("2025-04-01T00:10:00Z"));

    store().append(Records{april1, march1, overMonthEnd, april2, march2});

    EXPECT_EQ(names(), (Names{"activity-2025-03.jsonl", "activity-2025-04.jsonl"}));
    EXPECT_EQ(readFile(file("2025-03")), linesOf({march1, overMonthEnd, march2}));
    EXPECT_EQ(readFile(file("2025-04")), linesOf({april1, april2}));
}

TEST_F(ActivityStoreTest, AppendWritesMonthsInNameOrderAndStopsAtTheFirstFailure) {
    makeFolder();
    // A directory at April's name makes that month fail. The batch names May, April and March in
    // that order, yet March is written, so the months are taken by file name and May is never
    // reached.
    fs::create_directory(file("2025-04"));
    const Records records = {storedEvent(utcDate("2025-05-01T10:00:00Z")), storedEvent(utcDate("2025-04-01T10:00:00Z")),
                             storedEvent(utcDate("2025-03-01T10:00:00Z"))};

    EXPECT_EQ(posixErrorOf([&] { store().append(records); }), EISDIR);

    EXPECT_EQ(readFile(file("2025-03")), linesOf({records[2]}));
    EXPECT_TRUE(fs::is_directory(file("2025-04")));
    EXPECT_TRUE(fs::is_empty(file("2025-04")));
    EXPECT_FALSE(fs::exists(file("2025-05")));
}

TEST_F(ActivityStoreTest, AppendLeavesAMonthFileItCannotOpenAsItIs) {
    // Root reads and writes any file whatever its mode, so the month files here are things no one
    // can append to. Writing the lines as a new file in their place would lose the month's history.
    makeFolder();
    fs::create_directory(file("2025-03"));
    // A file inside makes the directory more than an empty placeholder, so the test would notice
    // if it were removed and replaced.
    writeFile(file("2025-03") / "kept", "inside");
    ASSERT_EQ(::mkfifo(file("2025-02").c_str(), 0600), 0);

    EXPECT_EQ(posixErrorOf([&] { store().append(Records{storedEvent(kRecent)}); }), EISDIR);
    // Opening a pipe for writing without blocking fails with ENXIO when it has no reader. A
    // blocking open would hang the test here.
    EXPECT_EQ(posixErrorOf([&] { store().append(Records{storedEvent(kOld)}); }), ENXIO);  // a pipe nobody reads

    EXPECT_EQ(readFile(file("2025-03") / "kept"), "inside");
    EXPECT_TRUE(isFIFO(file("2025-02")));
    EXPECT_EQ(names(), (Names{"activity-2025-02.jsonl", "activity-2025-03.jsonl"}));
}

TEST_F(ActivityStoreTest, AppendWritesNothingIntoAPipeThatSomeoneReads) {
    makeFolder();
    ASSERT_EQ(::mkfifo(file("2025-03").c_str(), 0600), 0);
    // Without O_NONBLOCK this open would wait for a writer. Holding the read end open lets the
    // store's own open succeed, so the ENXIO of the test above no longer protects the pipe and the
    // file type has to be checked after opening.
    const int reader = ::open(file("2025-03").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    EXPECT_EQ(posixErrorOf([&] { store().append(Records{storedEvent(kRecent)}); }), POSIXError::inappropriateFileType);

    char byte = 0;
    // Zero means end of file. A byte written by the store would give 1, and a writer still holding
    // the pipe open would give -1.
    EXPECT_EQ(::read(reader, &byte, 1), 0);  // no writer left and nothing written
    ::close(reader);
    EXPECT_TRUE(isFIFO(file("2025-03")));
}

TEST_F(ActivityStoreTest, AppendStopsAtARecordThatCannotBeWrittenWithEarlierMonthsWritten) {
    const auto february = storedEvent(kOld);
    auto broken = storedSpan(kRecent, kRecent);
    // JSON has no number for NaN, so encoding this record throws. It comes first in the batch, but
    // February's file name sorts before March's, so the February record is already written by
    // then.
    broken.end = Date{NAN};

    EXPECT_THROW(store().append(Records{broken, february}), JSONEncodingError);

    EXPECT_EQ(readFile(file("2025-02")), linesOf({february}));
    // Encoding fails before March's file is created, so no empty file is left behind.
    EXPECT_FALSE(fs::exists(file("2025-03")));
}

TEST_F(ActivityStoreTest, AWriteThatFailsPartWayLeavesTheMonthFileAsItWas) {
    // A file size limit makes the write fail after its first bytes. A torn line left behind would
    // swallow the first line of the next batch; a half-written new file would hold half a batch.
    makeFolder();
    const std::string earlier = linesOf({storedEvent(kOld, "written earlier")});
    writeFile(file("2025-02"), earlier);
    const Records batch(20, storedEvent(kRecent));
    const auto appendUnderLimit = [&](const Records& records, rlim_t limit) {
        // The limit and the signal setting last as long as the process, so they are applied in a
        // child and the test process keeps its own. SIGXFSZ would kill the child by default; when
        // it is ignored, the write fails with EFBIG instead.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            // The child's exit code carries the result: 0 for the expected EFBIG, 2 for another
            // POSIX error and 1 when the append succeeded. Using _exit keeps the child from
            // running the parent's exit handlers and from flushing output buffers copied by the
            // fork.
            try {
                store().append(records);
            } catch (const POSIXError& error) {
                ::_exit(error.code().value() == EFBIG ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        // A child ended by a signal gives -1, which matches none of the exit codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // The first run adds to an existing file with room for 100 more bytes, so the store has to cut
    // it back to its earlier length. The second needs a new file, which must not remain at all.
    EXPECT_EQ(appendUnderLimit(Records(20, storedEvent(kOld.adding(60))), earlier.size() + 100), 0);
    EXPECT_EQ(appendUnderLimit(batch, 100), 0);

    EXPECT_EQ(names(), Names{"activity-2025-02.jsonl"});
    EXPECT_EQ(readFile(file("2025-02")), earlier);
    // Without the limit the same batch is written whole.
    store().append(batch);
    EXPECT_EQ(readFile(file("2025-03")), linesOf(batch));
}

TEST_F(ActivityStoreTest, LoadReturnsRecentRecordsSortedByDateAndSkipsBadLines) {
    makeFolder();
    // The offsets are 300, 100, 200 and 200, spread over both files against date order. Expected
    // is 100, then the two ties, then 300. The ties keep the order in which they were read,
    // February's file before March's.
    const auto a = storedEvent(kRecent.adding(300), "A");
    const auto b = storedEvent(kRecent.adding(100), "B");
    const auto tieFirst = storedEvent(kRecent.adding(200), "tie, first in the file");
    const auto tieSecond = storedEvent(kRecent.adding(200), "tie, second in the file");
    // Among the good lines stand empty ones, text that is not JSON, and valid JSON with an unknown
    // kind. Each is skipped by itself and does not end the reading of the file.
    writeFile(file("2025-02"), linesOf({a}) + "\n\nnot json\n" +
                                   R"({"date":1,"detail":"x","kind":"begun"})"
                                   "\n" +
                                   linesOf({tieFirst}));
    writeFile(file("2025-03"), linesOf({tieSecond, b}));
    writeFile(folder() / "notes.txt", "not a month file");

    EXPECT_EQ(store().load(kStoreNow), (Records{b, tieFirst, tieSecond, a}));
    EXPECT_EQ(names(), (Names{"activity-2025-02.jsonl", "activity-2025-03.jsonl", "notes.txt"}));
}

TEST_F(ActivityStoreTest, LoadKeepsWhatEndsWithinThirtyDays) {
    makeFolder();
    const Date cutOff = kStoreNow.adding(-30 * 86400.0);
    // A span is judged by its end. This one started 40 days ago but ended 29 days ago, so it
    // stays.
    const auto longSpan = storedSpan(kStoreNow.adding(-40 * 86400.0), kStoreNow.adding(-29 * 86400.0));  // ends inside
    const auto atCutOff = storedEvent(cutOff, "at the cut-off");
    // One millisecond before the cut-off is already too old, while a record exactly at the cut-off
    // is kept.
    const auto justBefore = storedEvent(cutOff.adding(-0.001), "just before");
    const auto endedBefore = storedSpan(cutOff.adding(-900), cutOff.adding(-1));
    const std::string text = linesOf({longSpan, justBefore, atCutOff, endedBefore});
    writeFile(file("2025-02"), text);

    EXPECT_EQ(store().load(kStoreNow), (Records{longSpan, atCutOff}));
    // The file had recent records, so it stays whole on disk.
    EXPECT_EQ(readFile(file("2025-02")), text);
}

TEST_F(ActivityStoreTest, LoadDeletesMonthFilesWithoutARecentRecord) {
    makeFolder();
    // Three ways to have no recent record: only an old one, only lines that cannot be read as
    // records, and no lines at all. Such files are deleted even though far fewer than 500 records
    // are dropped.
    writeFile(file("2025-01"), linesOf({storedEvent(kOld)}));
    writeFile(file("2025-02"), "garbage\n{\"kind\":\"started\"}\n");
    writeFile(file("2024-12"), "");
    writeFile(file("2025-03"), linesOf({storedEvent(kRecent)}));

    EXPECT_EQ(store().load(kStoreNow), Records{storedEvent(kRecent)});
    EXPECT_EQ(names(), Names{"activity-2025-03.jsonl"});
}

TEST_F(ActivityStoreTest, LoadKeepsTheLatestFiveThousandEventsAndEverySpan) {
    makeFolder();
    Records records;
    // One event more than the limit, a second apart, so exactly the one at offset 0 has to go. The
    // limit counts events only: 5000 of them and the 3 spans make 5003.
    for (int i = 0; i < 5001; ++i) records.push_back(storedEvent(kRecent.adding(i)));
    const Records spans = {storedSpan(kRecent.adding(-100), kRecent),
                           storedSpan(kRecent.adding(50), kRecent.adding(60)),
                           storedSpan(kRecent.adding(9000), kRecent.adding(9900))};
    const std::string text = linesOf(spans) + linesOf(records);
    writeFile(file("2025-03"), text);

    const Records loaded = store().load(kStoreNow);

    ASSERT_EQ(loaded.size(), 5003u);
    EXPECT_EQ(loaded.front(), spans[0]);
    EXPECT_EQ(loaded[1], records[1]);  // the earliest event is gone
    // This span shares its date with the event at offset 50, so it is counted instead of looked up
    // at a fixed position.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), spans[1]), 1);
    EXPECT_EQ(loaded.back(), spans[2]);
    // Only one record was dropped: no compaction.
    EXPECT_EQ(readFile(file("2025-03")), text);
}

TEST_F(ActivityStoreTest, LoadCompactsIntoNowsMonthWhenMoreThanFiveHundredAreDropped) {
    makeFolder();
    writeFebruaryWithManyOld();
    const auto march = storedEvent(kRecent, "March's one");
    writeFile(file("2025-03"), linesOf({march}));
    // The name starts like a month file but does not end like one, so neither the load nor its
    // clean-up may touch it.
    writeFile(folder() / "activity-2025-01.jsonl.bak", "left alone");

    const Records loaded = store().load(kStoreNow);

    const Records expected = {storedEvent(kRecent.adding(-3600), "February's recent one"), march};
    EXPECT_EQ(loaded, expected);
    // February's file is gone because its one recent record now lies in March's file, in date
    // order before the March record.
    EXPECT_EQ(names(), (Names{"activity-2025-01.jsonl.bak", "activity-2025-03.jsonl"}));
    EXPECT_EQ(readFile(file("2025-03")), linesOf(expected));
    EXPECT_EQ(storedModeOf(file("2025-03")), 0600);

    // Nothing left to drop: the next load neither changes nor replaces the file.
    struct stat before {};
    ASSERT_EQ(::stat(file("2025-03").c_str(), &before), 0);
    EXPECT_EQ(store().load(kStoreNow), expected);
    struct stat after {};
    ASSERT_EQ(::stat(file("2025-03").c_str(), &after), 0);
    // A file written anew and renamed into place would have another inode, even with the same
    // bytes. The same inode shows that the second load did not rewrite it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(readFile(file("2025-03")), linesOf(expected));
}

// 500 dropped records are not enough to compact; 501 are (the fixture's February drops 501).
TEST_F(ActivityStoreTest, FiveHundredDroppedRecordsLeaveTheFilesAsTheyAre) {
    makeFolder();
    Records records(500, storedEvent(kOld));
    records.push_back(storedEvent(kRecent.adding(-3600), "February's recent one"));
    const std::string february = linesOf(records);
    writeFile(file("2025-02"), february);

    // The old records are missing from the result but stay on disk, so rewriting is saved for when
    // enough has piled up.
    EXPECT_EQ(store().load(kStoreNow), Records{records.back()});

    EXPECT_EQ(names(), Names{"activity-2025-02.jsonl"});
    EXPECT_EQ(readFile(file("2025-02")), february);
}

// A writer killed at any step of a compaction, and then again at any step of the next load that
// puts it right, leaves files that read back as exactly the records it was compacting.
TEST_F(ActivityStoreTest, ACompactionKilledAtAnyStepLosesNoRecordAndReadsNoneTwice) {
    // This date lies after kStoreNow. A load sets no upper bound on dates, so the record is kept,
    // and compaction moves it into the file of kStoreNow's month, March.
    const auto april = storedEvent(utcDate("2025-04-02T08:00:00Z"), "April's one");
    const auto march = storedEvent(kRecent, "March's one");
    const auto setUp = [&] {
        // A killed run leaves the folder half changed, so each attempt starts again from the same
        // three files.
        fs::remove_all(folder());
        makeFolder();
        writeFebruaryWithManyOld();
        writeFile(file("2025-03"), linesOf({march}));
        writeFile(file("2025-04"), linesOf({april}));
    };
    const Records expected = {storedEvent(kRecent.adding(-3600), "February's recent one"), march, april};
    // Loads in a child process that kills itself after `stop` steps; true when it finished first.
    const auto loadKilledAfter = [&](int stop) {
        // The kill has to take a whole process with it, so the load runs in a child.
        const pid_t child = ::fork();
        if (child == 0) {
            ActivityStore killed = store();
            int steps = 0;
            killed.setCompactionStep([&] {
                // The count is compared before it rises, so a stop of 0 kills at the first step
                // reported. SIGKILL cannot be caught, so no destructor or handler gets to tidy up.
                if (steps++ == stop) ::raise(SIGKILL);
            });
            killed.load(kStoreNow);
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        // False for a child ended by the signal. The outer loop goes on until a load gets through
        // all its steps.
        return WIFEXITED(status);
    };

    const auto expectAll = [&] {
        // This load does the repair as well as the check: it has to recover from whatever the
        // killed runs left. The names below then show that no working folder or moved month file
        // remains.
        ASSERT_EQ(store().load(kStoreNow), expected);
        EXPECT_EQ(names(), Names{"activity-2025-03.jsonl"});
        EXPECT_EQ(readFile(file("2025-03")), linesOf(expected));
    };
    int firstSteps = 0;
    // The count rises after the finishing run too. Stops 0 to 7 kill the child at its eight steps,
    // stop 8 is never reached, and the loop ends with 9.
    for (bool finished = false; !finished; ++firstSteps) {
        SCOPED_TRACE("killed after " + std::to_string(firstSteps + 1) + " steps");
        setUp();
        finished = loadKilledAfter(firstSteps);
        expectAll();
        // Putting a half-done compaction right takes at most four steps; a kill there too.
        for (int secondSteps = 0; secondSteps < 4 && !finished; ++secondSteps) {
            SCOPED_TRACE("and the next load after " + std::to_string(secondSteps + 1));
            setUp();
            loadKilledAfter(firstSteps);
            // Whether this second load was killed or finished does not matter, so its result is
            // ignored. The records have to be complete either way.
            loadKilledAfter(secondSteps);
            expectAll();
        }
    }
    // Eight steps (the folder, the merged file, two months moved aside, the rename, deleting the
    // two and the folder), and a ninth run that finished.
    EXPECT_EQ(firstSteps, 9);
}

TEST_F(ActivityStoreTest, CompactionLeavesAMonthFileThatCouldNotBeReadWithItsRecords) {
    makeFolder();
    // The record is recent although the file is named for January. Losing it would therefore be a
    // real loss, not the normal clean-up of old records.
    const Records january = {storedEvent(kRecent.adding(-7200), "January, read another time")};
    writeFile(file("2025-01"), linesOf(january));
    writeFebruaryWithManyOld();

    // February's 501 old records still trigger a compaction, but January's file takes no part in
    // it. Deleting it as merged would lose records that nobody has read.
    const Records loaded = storeFailingToRead({"2025-01"}).load(kStoreNow);

    const Records february = {storedEvent(kRecent.adding(-3600), "February's recent one")};
    EXPECT_EQ(loaded, february);
    EXPECT_EQ(names(), (Names{"activity-2025-01.jsonl", "activity-2025-03.jsonl"}));
    EXPECT_EQ(readFile(file("2025-01")), linesOf(january));
    EXPECT_EQ(readFile(file("2025-03")), linesOf(february));
    // Once it reads again, its records are back.
    EXPECT_EQ(store().load(kStoreNow), (Records{january[0], february[0]}));
}

TEST_F(ActivityStoreTest, CompactionNeverReplacesNowsMonthFileWhenItCouldNotBeRead) {
    makeFolder();
    writeFebruaryWithManyOld();
    const std::string february = readFile(file("2025-02"));
    const std::string march = linesOf({storedEvent(kRecent, "March's one")});
    writeFile(file("2025-03"), march);

    EXPECT_EQ(storeFailingToRead({"2025-03"}).load(kStoreNow),
              Records{storedEvent(kRecent.adding(-3600), "February's recent one")});

    // The merged file would take March's name and so replace records that were never read. The
    // whole compaction is therefore left out, and February keeps even its old records until a
    // later load.
    EXPECT_EQ(readFile(file("2025-03")), march);
    EXPECT_EQ(readFile(file("2025-02")), february);
    EXPECT_EQ(names(), (Names{"activity-2025-02.jsonl", "activity-2025-03.jsonl"}));
}

TEST_F(ActivityStoreTest, LoadSkipsAFolderAndAPipeAtMonthNamesWithoutWaitingAndKeepsThem) {
    makeFolder();
    fs::create_directory(file("2024-12"));
    // An ordinary open for reading would wait here for a writer that never comes, and the load
    // would hang.
    ASSERT_EQ(::mkfifo(file("2025-01").c_str(), 0600), 0);
    writeFebruaryWithManyOld();

    EXPECT_EQ(store().load(kStoreNow), Records{storedEvent(kRecent.adding(-3600), "February's recent one")});

    EXPECT_TRUE(fs::is_directory(file("2024-12")));
    EXPECT_TRUE(isFIFO(file("2025-01")));
    // Both odd entries stay, yet the compaction still goes through: February's file is gone and
    // March's has been created.
    EXPECT_EQ(names(), (Names{"activity-2024-12.jsonl", "activity-2025-01.jsonl", "activity-2025-03.jsonl"}));
}

TEST_F(ActivityStoreTest, LoadOfAMissingFolderIsEmpty) {
    EXPECT_EQ(store().load(kStoreNow), Records{});
    // Reading alone must not create the folder; only an append with records does.
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ActivityStoreTest, ClearDeletesOnlyMonthFiles) {
    makeFolder();
    // The content is no valid record, which does not matter: clear goes by file name and does not
    // need to read the files.
    writeFile(file("2025-02"), "x\n");
    writeFile(file("2025-03"), "y\n");
    writeFile(folder() / "notes.txt", "kept");

    store().clear();

    EXPECT_EQ(names(), Names{"notes.txt"});
}

TEST_F(ActivityStoreTest, ClearStopsAtTheFirstFailure) {
    makeFolder();
    writeFile(file("2025-01"), "x\n");
    // A directory cannot be unlinked as a file, which stops the clearing in the middle. January,
    // earlier by name, is already gone by then, and March is not reached.
    fs::create_directory(file("2025-02"));
    writeFile(file("2025-03"), "y\n");

    EXPECT_EQ(posixErrorOf([&] { store().clear(); }), EISDIR);

    EXPECT_EQ(names(), (Names{"activity-2025-02.jsonl", "activity-2025-03.jsonl"}));
}

TEST_F(ActivityStoreTest, ClearingAMissingFolderDoesNothing) {
    EXPECT_NO_THROW(store().clear());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ActivityStoreTest, WhatAppendWritesLoadReadsBack) {
    // The records cover what could be lost on the way through JSON: a letter outside ASCII, a
    // fraction of a second, and a record with neither holder kind nor end.
    const Records records = {
        storedEvent(kRecent, "Folder ~/Downloads/α"), storedSpan(kRecent, kRecent.adding(900.125)),
        ActivityRecord{kRecent.adding(901), Kind::paused, "Paused: low battery", std::nullopt, std::nullopt}};
    store("Europe/Berlin").append(records);
    EXPECT_EQ(store("Europe/Berlin").load(kStoreNow), records);
}
