/*
 * Checks the store through which a snapshot and a command pass between processes: a defaults suite
 * kept as a file in a temporary folder. The fixture's open() makes a new UserDefaults for each
 * call, so what one call writes the next has to find in the file rather than in memory. Snapshots
 * are written and read; commands can also be taken, which removes them and returns them only while
 * fresh. Further tests cover undecodable values, values that cannot be encoded and a lock that
 * cannot be had. The last test forks two takers that compete for the same commands.
 */
#include "BeamwispKit/Widget/WidgetShared.hpp"

#include "WidgetTestSupport.hpp"
#include "support/Bytes.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::commandID;
using beamwisp::test::textOf;
using beamwisp::test::utcDate;
using Status = WidgetSnapshot::Status;

namespace {

const Date sharedNow = utcDate("2024-06-14T11:00:00Z");  // 740055600 s after 2001

class WidgetSharedTest : public ::testing::Test {
protected:
    // The suite as another process, or the next launch, opens it.
    std::unique_ptr<UserDefaults> open() const {
        // The group name and folder are the same in each call, so separate instances meet in one
        // file. The last test repeats these arguments in its child processes and has to stay in
        // step.
        return UserDefaults::suite(WidgetShared::appGroup("org.example.Beamwisp"), m_folder.path(), m_center);
    }
    // The group name, the application identifier plus ".group", is also the stem of the file name.
    // These two paths spell it out, so they must follow any change to appGroup() or to the suite's
    // file naming.
    std::filesystem::path suiteFile() const { return m_folder.path() / "org.example.Beamwisp.group.defaults"; }
    std::filesystem::path lockFile() const { return m_folder.path() / "org.example.Beamwisp.group.defaults.lock"; }

    // Gives the stored bytes as text without decoding them, so a test can compare the exact JSON
    // or see that the key holds no data.
    std::optional<std::string> stored(std::string_view key) const {
        const auto data = open()->data(std::string(key));
        if (!data) return std::nullopt;
        return textOf(*data);
    }
    // Goes around WidgetShared::write(), which makes it possible to store values that the encoder
    // would not produce.
    void plant(std::string_view key, PropertyListValue value) const { open()->set(std::string(key), std::move(value)); }

    test::TemporaryFolder m_folder;
    // Mutable because the const open() hands it on to the suite.
    mutable NotificationCenter m_center;
};

// A positive age puts the issue time before sharedNow and a negative one after it: -1 gives a
// command issued one second later. The identifier is the same for all ages.
WidgetCommand agedCommand(double age, bool setAwake = true) {
    return WidgetCommand{.id = commandID, .setAwake = setAwake, .issuedAt = sharedNow.adding(-age)};
}

// Forked processes that this test starts; whatever is still running when it ends is killed and
// reaped by its pid.
class Children {
public:
    // Matters when a failed ASSERT leaves the test early: the takers would otherwise go on
    // polling, since nobody told them to stop. After wait() the list is empty and nothing is
    // signalled.
    ~Children() {
        for (const pid_t pid : m_pids) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Runs body in a forked child and uses its return value as the exit status. Only the parent
    // goes on past the if block and records the pid.
    template <typename Body>
    void start(Body body) {
        const pid_t pid = fork();
        if (pid < 0) throw std::system_error(errno, std::generic_category(), "fork");
        if (pid == 0) {
            try {
                // _exit() ends the child without running the destructors and exit handlers it
                // inherited as a copy of the test process. With a plain return the child would
                // carry on with the rest of the test.
                _exit(body());
            } catch (...) {
                // An exception must not travel up into the child's copy of the test runner, so it
                // becomes a status of its own.
                _exit(100);
            }
        }
        m_pids.push_back(pid);
    }
    // Each child's exit status, in the order started; 0 is a clean exit.
    std::vector<int> wait() {
        std::vector<int> statuses;
        for (const pid_t pid : m_pids) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child ended by a signal is reported as 128 plus the signal number, for example 137
            // for SIGKILL (9), so it cannot be mistaken for a clean exit.
            statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        // Once reaped, a pid may be given to an unrelated process. Clearing the list keeps the
        // destructor from killing that one.
        m_pids.clear();
        return statuses;
    }

private:
    std::vector<pid_t> m_pids;
};

}  // namespace

TEST(WidgetSharedNamesTest, AreFormedFromTheAppIdentifier) {
    EXPECT_EQ(WidgetShared::appGroup("org.example.App"), "org.example.App.group");
    EXPECT_EQ(WidgetShared::widgetKind("org.example.App"), "org.example.App.widget");
    EXPECT_EQ(WidgetShared::controlKind("org.example.App"), "org.example.App.control");
    EXPECT_EQ(WidgetShared::commandNotification("org.example.App"), "org.example.App.widget.command");
    // Without an argument the name is formed from the application's own identifier.
    EXPECT_EQ(WidgetShared::appGroup(), std::string(appIdentifier()) + ".group");
}

TEST_F(WidgetSharedTest, AnEmptyStoreReadsAsNotRunningAndNoCommand) {
    EXPECT_EQ(WidgetShared::readSnapshot(*open()), WidgetSnapshot::notRunning());
    EXPECT_EQ(WidgetShared::readCommand(*open()), std::nullopt);
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), std::nullopt);
}

TEST_F(WidgetSharedTest, SnapshotsGoThroughTheSuiteFileAsCompactJSON) {
    // Absent optionals leave no key behind, as the first case shows. In the second, the times are
    // 740055600 - 3600 = 740052000 and 740055600 + 3600.25 = 740059200.25, the slash is written as
    // \/ and the curly quotes stay as they are.
    const struct {
        const char* name;
        WidgetSnapshot snapshot;
        const char* json;
    } cases[] = {
        {"not running", WidgetSnapshot::notRunning(),
         R"({"appRunning":false,"status":"idle","manualActive":false,"moreHolders":0})"},
        {"every field",
         WidgetSnapshot{.appRunning = true,
                        .status = Status::paused,
                        .manualActive = true,
                        .manualStart = sharedNow.adding(-3600),
                        .manualEnd = sharedNow.adding(3600.25),
                        .primaryLabel = "Build \u201Cnightly\u201D a/b",
                        .moreHolders = 2,
                        .pauseTitle = "Paused: low battery"},
         "{\"appRunning\":true,\"status\":\"paused\",\"manualActive\":true,\"manualStart\":740052000,"
         "\"manualEnd\":740059200.25,\"primaryLabel\":\"Build \u201Cnightly\u201D a\\/b\",\"moreHolders\":2,"
         "\"pauseTitle\":\"Paused: low battery\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WidgetShared::write(c.snapshot, *open()));
        EXPECT_TRUE(std::filesystem::exists(suiteFile()));
        EXPECT_EQ(stored(WidgetShared::snapshotKey), c.json);
        EXPECT_EQ(WidgetShared::readSnapshot(*open()), c.snapshot);
    }
}

TEST_F(WidgetSharedTest, CommandsGoThroughTheSuiteFileAndReadingLeavesThemThere) {
    const WidgetCommand written{.id = commandID, .setAwake = true, .issuedAt = sharedNow.adding(0.5)};
    EXPECT_TRUE(WidgetShared::write(written, *open()));
    EXPECT_EQ(stored(WidgetShared::commandKey),
              R"({"id":"6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B","setAwake":true,"issuedAt":740055600.5})");
    EXPECT_EQ(WidgetShared::readCommand(*open()), written);
    EXPECT_EQ(WidgetShared::readCommand(*open()), written);
    // The snapshot and the command live under their own keys.
    EXPECT_EQ(WidgetShared::readSnapshot(*open()), WidgetSnapshot::notRunning());
}

TEST_F(WidgetSharedTest, WhatDoesNotDecodeReadsAsNotRunningOrNoCommand) {
    // The first value is a valid snapshot in JSON, but stored as a string. It is refused for its
    // type in the store, not for its content.
    const struct {
        const char* name;
        PropertyListValue value;
    } cases[] = {
        {"text rather than data", R"({"appRunning":true,"status":"idle","manualActive":false,"moreHolders":0})"},
        {"bytes that are no JSON", bytes("\x89PNG\r\n")},
        {"JSON of another shape", bytes("[1,2]")},
        // One unknown status makes the whole snapshot unreadable, not just that field.
        {"an unknown status",
         bytes(R"({"appRunning":true,"status":"sleeping","manualActive":true,"moreHolders":0,"primaryLabel":"x"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plant(WidgetShared::snapshotKey, c.value);
        plant(WidgetShared::commandKey, c.value);
        EXPECT_EQ(WidgetShared::readSnapshot(*open()), WidgetSnapshot::notRunning());
        EXPECT_EQ(WidgetShared::readCommand(*open()), std::nullopt);
    }
}

TEST_F(WidgetSharedTest, TakingReturnsOnlyAFreshCommandAndRemovesItEitherWay) {
    // The ages on either side of the limits match those in the test of isFresh(). Removing a
    // command that is too early matters too: one dated 1.5 s ahead would become fresh half a
    // second later if it stayed.
    const struct {
        const char* name;
        double age;
        bool returned;
    } cases[] = {
        {"1.5 s in the future", -1.5, false}, {"1 s in the future", -1, true},
        {"0.5 s in the future", -0.5, true},  {"just issued", 0, true},
        {"exactly 10 s old", 10, true},       {"10.001 s old", 10.001, false},
        {"10.5 s old", 10.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WidgetShared::write(agedCommand(c.age), *open()));
        EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow),
                  c.returned ? std::optional(agedCommand(c.age)) : std::nullopt);
        EXPECT_EQ(stored(WidgetShared::commandKey), std::nullopt) << "consumed whether or not it was returned";
    }
}

TEST_F(WidgetSharedTest, ACommandIsTakenOnce) {
    ASSERT_TRUE(WidgetShared::write(agedCommand(2, false), *open()));
    const auto taker = open();
    EXPECT_EQ(WidgetShared::takeCommand(*taker, sharedNow), agedCommand(2, false));
    // The second attempt uses the same instance, which must not answer from an older copy of the
    // value. The third opens the file anew.
    EXPECT_EQ(WidgetShared::takeCommand(*taker, sharedNow), std::nullopt);
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), std::nullopt);
}

TEST_F(WidgetSharedTest, AnUnreadableCommandStaysUntilTheNextCommandReplacesIt) {
    const Data garbage = bytes(R"({"id":"not a uuid","setAwake":true,"issuedAt":740055600})");
    plant(WidgetShared::commandKey, garbage);
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), std::nullopt);
    // Compares the whole value, so the undecodable command was neither removed nor rewritten by
    // the attempt to take it.
    EXPECT_EQ(open()->data(std::string(WidgetShared::commandKey)), garbage);

    ASSERT_TRUE(WidgetShared::write(agedCommand(0), *open()));
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), agedCommand(0));
}

TEST_F(WidgetSharedTest, ASnapshotThatCannotBeEncodedIsNotWritten) {
    const WidgetSnapshot before = WidgetSnapshot::from(KeepAwakeState::idle());
    ASSERT_TRUE(WidgetShared::write(before, *open()));
    WidgetSnapshot broken = before;
    // JSON has no notation for infinity or NaN, so encoding fails and write() reports false. The
    // store must be left as it was: the earlier snapshot is still there afterwards, and no command
    // has appeared.
    broken.manualEnd = Date{std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(WidgetShared::write(broken, *open()));
    EXPECT_FALSE(WidgetShared::write(
        WidgetCommand{.id = commandID, .setAwake = true, .issuedAt = Date{std::numeric_limits<double>::quiet_NaN()}},
        *open()));
    EXPECT_EQ(WidgetShared::readSnapshot(*open()), before);
    EXPECT_EQ(WidgetShared::readCommand(*open()), std::nullopt);
}

TEST_F(WidgetSharedTest, AStoreThatCannotBeChangedReportsFailureAndKeepsTheCommand) {
    ASSERT_TRUE(WidgetShared::write(agedCommand(0), *open()));
    // The suite's lock cannot be taken when its lock file is a folder: nothing can be changed.
    std::filesystem::remove(lockFile());
    // The lock file has to be gone first, since a folder cannot be created where a regular file
    // stands.
    std::filesystem::create_directory(lockFile());

    // A command that cannot be removed is not handed out either. If it were, the next attempt
    // would return it a second time.
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), std::nullopt);
    EXPECT_FALSE(WidgetShared::write(WidgetSnapshot::notRunning(), *open()));
    EXPECT_EQ(WidgetShared::readCommand(*open()), agedCommand(0)) << "a command not taken must not be lost";

    // The folder is empty, so remove() deletes it like a file. With the lock available again, the
    // same command can be taken.
    std::filesystem::remove(lockFile());
    EXPECT_EQ(WidgetShared::takeCommand(*open(), sharedNow), agedCommand(0));
}

TEST_F(WidgetSharedTest, TwoProcessesRacingToTakeEachCommandTakeItExactlyOnce) {
    constexpr int rounds = 300;
    constexpr int takers = 2;
    // Nothing is ever written to this pipe; closing its write end is the signal to stop. Reading
    // is made non-blocking below, so a taker can check for the signal between attempts without
    // waiting.
    int stop[2];
    ASSERT_EQ(pipe2(stop, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(stop[0], F_SETFL, O_NONBLOCK), 0);
    std::vector<int> reports;  // the read end of each taker's report pipe
    Children children;
    for (int taker = 0; taker < takers; ++taker) {
        int report[2];
        ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
        children.start([&] {
            // The child inherited a copy of the write end. End of file arrives only when every
            // copy is closed, so keeping this one would leave the taker polling for ever.
            close(stop[1]);
            close(report[0]);
            // Centre and suite are created after the fork, so the takers have no UserDefaults
            // instance in common and meet only through the file.
            NotificationCenter center;
            const auto defaults =
                UserDefaults::suite(WidgetShared::appGroup("org.example.Beamwisp"), m_folder.path(), center);
            char byte;
            // Until the parent closes its end: read() gives 0 then, and -1 while it stays open.
            while (read(stop[0], &byte, 1) < 0) {
                if (const auto taken = WidgetShared::takeCommand(*defaults, sharedNow)) {
                    // The last two bytes of the identifier carry the round number, high byte
                    // first. Round 299 is sent as 1 and 43, and 1 * 256 + 43 gives 299 again.
                    const std::uint8_t round[2] = {taken->id.bytes()[14], taken->id.bytes()[15]};
                    // The parent reads the reports after the takers have exited. That cannot block
                    // a taker: even one that wins all 300 rounds writes just 600 bytes, which fit
                    // in the pipe's buffer.
                    if (write(report[1], round, 2) != 2) return 2;
                }
                sched_yield();
            }
            return 0;
        });
        // With the parent's copy closed, the taker holds the last write end, and its exit gives
        // the reading loop below its end of file.
        close(report[1]);
        reports.push_back(report[0]);
    }
    close(stop[0]);

    const auto writer = open();
    // The issue time equals the date the takers pass in, so each command counts as fresh however
    // long the test really runs.
    for (int round = 0; round < rounds; ++round) {
        UUID::Bytes bytes{};
        bytes[14] = static_cast<std::uint8_t>(round >> 8);
        bytes[15] = static_cast<std::uint8_t>(round);
        ASSERT_TRUE(
            WidgetShared::write(WidgetCommand{.id = UUID(bytes), .setAwake = true, .issuedAt = sharedNow}, *writer));
        // Wait until a taker has it; a few seconds at most.
        int polls = 0;
        while (writer->hasStoredValue(std::string(WidgetShared::commandKey)) && polls++ < 50000) usleep(100);
        // A round begins only after the last command is gone, because writing replaces an untaken
        // one and would lose it. The polling above allows 50000 pauses of 100 microseconds, at
        // least 5 s. On failure the test returns here, and the destructor of children ends the
        // takers.
        ASSERT_FALSE(writer->hasStoredValue(std::string(WidgetShared::commandKey))) << "round " << round;
    }
    // This has to come before wait(): the takers leave their loop when the last write end closes,
    // and waiting first would never end.
    close(stop[1]);
    EXPECT_EQ(children.wait(), std::vector<int>(takers, 0));

    std::vector<int> taken;
    for (const int fd : reports) {
        std::uint8_t round[2];
        while (read(fd, round, 2) == 2) taken.push_back(round[0] << 8 | round[1]);
        close(fd);
    }
    // The rounds are divided between two pipes in no fixed way, so they are sorted before
    // comparing. A command taken twice then shows as a repeated number, and a lost one as a gap.
    std::sort(taken.begin(), taken.end());
    std::vector<int> expected(rounds);
    for (int round = 0; round < rounds; ++round) expected[round] = round;
    EXPECT_EQ(taken, expected) << "every command taken once, none twice, none lost";
}
