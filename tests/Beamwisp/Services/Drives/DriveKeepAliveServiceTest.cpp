/*
 * Runs the drive keep-alive service against a clock moved by the test, fake volumes and fake mount
 * notices, and reads the outcome back from the touch files, the pending wakes, the recorded
 * results and the stored defaults. A test writes settings with keep(), builds the service with
 * make(), then moves time or announces a mount. The service has a queue of its own beside the main
 * one, and the two hand work to each other, so both have to be drained before an expectation is
 * checked. The settings and the list of cleanups still waiting live in the same defaults, which is
 * how a test can stand in for an earlier launch.
 */
#include "Beamwisp/Services/Drives/DriveKeepAliveService.hpp"

#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Drives/DriveTouchFile.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Linux/FakeVolumes.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using test::FakeVolumes;

// Holds the callback it was given and takes an empty one to mean "not watching". Start and stop
// must strictly alternate: a second start without a stop, or the reverse, fails the test even when
// the final state would look right.
class RecordingMountNotices final : public MountNotices {
public:
    void start(std::function<void()> didMount) override {
        EXPECT_FALSE(watching()) << "started while started";
        m_didMount = std::move(didMount);
    }
    void stop() override {
        EXPECT_TRUE(watching()) << "stopped while stopped";
        m_didMount = nullptr;
    }
    bool watching() const { return m_didMount != nullptr; }
    // A new mount, told only while watched, as the mount table's watch tells it.
    void tell() const {
        if (m_didMount) m_didMount();
    }

private:
    std::function<void()> m_didMount;
};

class DriveKeepAliveServiceTest : public test::KeepAwakeModelFixture {
protected:
    FakeVolumes fake;
    RecordingMountNotices notices;
    DriveTouchResults results;
    // Declared last so that it is destroyed first: its destruction stops the mount notices, which
    // must still exist then.
    std::unique_ptr<DriveKeepAliveService> service;

    void SetUp() override { started(); }

    // The id is the caller's choice: the volume's UUID, or the mount point's path for a volume
    // without one. The name is the last part of the path, so a mount point ending in /Backup is
    // named "Backup".
    static KeptVolume kept(const fs::path& point, std::string id) {
        return KeptVolume{std::move(id), point.filename().string(), point.string(), std::nullopt};
    }
    // The interval is in minutes, so the default 4 is the 240 s seen throughout the tests. This
    // only writes the settings; with a service already running, call settleAll() before checking
    // what the change did.
    void keep(const std::vector<KeptVolume>& volumes, const char* mode = "always", long long interval = 4,
              bool enabled = true) {
        defaults->set(DriveKeepAliveDefaults::enabled, enabled);
        defaults->set(DriveKeepAliveDefaults::mode, mode);
        defaults->set(DriveKeepAliveDefaults::interval, interval);
        defaults->set(DriveKeepAliveDefaults::volumes, *KeptVolume::encode(volumes));
    }
    // Settings written before this call are what the first pass sees, and that pass is finished on
    // return. Don't call it while a service exists: the new one is built before the old one is
    // destroyed, so the two would overlap on the same notices.
    void make() {
        // The table is handed over once, yet later calls to fake.mount() and fake.unmount() are
        // still seen by the running service.
        service = std::make_unique<DriveKeepAliveService>(
            *model, *defaults, DriveKeepAliveService::Surroundings{clock, queue, fake.table(), notices, results});
        settleAll();
    }
    // The drive queue and the main loop, until neither has work.
    void settleAll() {
        // A failed ASSERT returns from this helper only; the calling test goes on and may report
        // further failures that follow from this one.
        ASSERT_TRUE(test::settleTogether(service->queue(), queue)) << "the queues keep feeding each other";
    }
    void passAll(double seconds) {
        pass(seconds);
        settleAll();
    }
    // Does no more than drain the queues when mounts are not being watched, since tell() is then
    // silent.
    void mountNotice() {
        notices.tell();
        settleAll();
    }
    // The whole seconds since 1970 that the drive's touch file holds; absent when there is none.
    static std::optional<long long> touchedAt(const fs::path& point) {
        // Skips three words and reads the fourth as the time: "Beamwisp drive keep-alive 1" gives
        // 1. A file that is missing, shorter or without a number there gives no value.
        std::ifstream in(DriveTouchFile::url(point));
        std::string prefix1, prefix2, prefix3;
        long long seconds = 0;
        if (!(in >> prefix1 >> prefix2 >> prefix3 >> seconds)) return std::nullopt;
        return seconds;
    }
    // Drops the fraction of a second, because the touch file holds whole seconds.
    long long unixNow() const { return static_cast<long long>(now().unixSeconds()); }
    std::vector<KeptVolume> pending() const {
        return KeptVolume::decode(defaults->data(DriveKeepAliveDefaults::pendingCleanup));
    }
};

TEST_F(DriveKeepAliveServiceTest, InactiveSettingsArmNoTimerAndWriteNothing) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "AAAA-1111"});
    struct Case {
        const char* name;
        bool enabled;
        const char* mode;
        bool withVolume;
    };
    for (const Case& c : {Case{"off", false, "always", true}, Case{"no volumes", true, "always", false},
                          Case{"while awake, idle", true, "whileAwake", true}}) {
        SCOPED_TRACE(c.name);
        keep(c.withVolume ? std::vector{kept(drive, "AAAA-1111")} : std::vector<KeptVolume>{}, c.mode, 4, c.enabled);
        make();
        EXPECT_TRUE(clock.pendingWakes().empty());
        // An hour is fifteen intervals of 4 minutes, so a pass armed by mistake would have left a
        // file.
        passAll(3600);
        EXPECT_FALSE(fs::exists(DriveTouchFile::url(drive)));
        // Ends this case's service before the next make(), so that two never share the notices.
        service.reset();
    }
}

TEST_F(DriveKeepAliveServiceTest, KeepingAwakeInWhileAwakeModeTouchesEveryKeptDriveAtOnce) {
    const auto first = fake.mount({.folder = "One", .uuid = "1111"});
    const auto second = fake.mount({.folder = "Two"});
    keep({kept(first, "1111"), kept(second, second.string())}, "whileAwake");
    make();
    // A minute of idling puts the clock past the time of make(), so a stamp equal to now can only
    // come from the start below.
    passAll(60);
    model->start(AwakeDuration::minutes(60));
    settleAll();
    EXPECT_EQ(touchedAt(first), unixNow());
    EXPECT_EQ(touchedAt(second), unixNow());

    // A stop and a new start forget the last touches: due again at once.
    model->toggle();
    settleAll();
    // Only 30 s, well inside the 240 s interval: a fresh stamp after the next start shows that the
    // earlier touch no longer counts.
    passAll(30);
    model->start(AwakeDuration::minutes(60));
    settleAll();
    EXPECT_EQ(touchedAt(first), unixNow());
}

TEST_F(DriveKeepAliveServiceTest, ADriveIsDueOneSecondBeforeItsIntervalIsOverAndTheTimerKeepsTheInterval) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "AAAA-1111"});
    keep({kept(drive, "AAAA-1111")});
    const long long t0 = unixNow();
    make();
    EXPECT_EQ(touchedAt(drive), t0);
    // The first touch happens in make(), and the timer is set a full interval after it, not at the
    // 239 s from which the drive counts as due.
    EXPECT_EQ(clock.pendingWakes(), std::vector{now().adding(240)});

    pass(238);
    mountNotice();  // a look at 238 s: not yet due
    EXPECT_EQ(touchedAt(drive), t0);
    pass(1);
    mountNotice();  // at 239 s it is
    EXPECT_EQ(touchedAt(drive), t0 + 239);
    // The touch at 239 s moves the timer too: it now stands at 239 + 240 = 479 s, and the wake
    // once set for 240 s is gone.
    EXPECT_EQ(clock.pendingWakes(), std::vector{now().adding(240)});

    passAll(240);  // the timer's own pass
    EXPECT_EQ(touchedAt(drive), t0 + 479);
}

TEST_F(DriveKeepAliveServiceTest, MountsAreWatchedOnlyWhileADriveIsKept) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "AAAA-1111"});
    keep({});
    make();
    EXPECT_FALSE(notices.watching()) << "nothing kept: a mount elsewhere must not wake the program";

    keep({kept(drive, "AAAA-1111")});
    settleAll();
    EXPECT_TRUE(notices.watching()) << "the first kept drive";

    keep({});  // mounted, so its file goes at once and nothing waits for it
    settleAll();
    EXPECT_FALSE(notices.watching()) << "the last kept drive removed";

    // Kept again while away: once mounted it is noticed, due a second before its interval is over.
    fake.unmount("Backup");
    keep({kept(drive, "AAAA-1111")});
    settleAll();
    ASSERT_TRUE(notices.watching());
    // The drive was away when it was kept again, and that skipped try still starts the interval,
    // so it is counted from here although nothing was written.
    const long long keptAgain = unixNow();
    // Mounting alone tells the service nothing; it looks when mountNotice() is called, at 239 s.
    fake.mount({.folder = "Backup", .uuid = "AAAA-1111"});
    pass(239);
    mountNotice();
    EXPECT_EQ(touchedAt(drive), keptAgain + 239) << "told before the timer's own pass at 240 s";

    service.reset();
    EXPECT_FALSE(notices.watching()) << "the service's watch goes with it";
}

// The drive stays in the settings throughout and no cleanup is waiting, so starting and stopping
// the keeping awake is all that switches the watch.
TEST_F(DriveKeepAliveServiceTest, InWhileAwakeModeMountsAreWatchedOnlyWhileKeepingAwake) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "AAAA-1111"});
    keep({kept(drive, "AAAA-1111")}, "whileAwake");
    make();
    EXPECT_FALSE(notices.watching()) << "idle: no drive is touched, so no mount matters";
    model->start(AwakeDuration::minutes(60));
    settleAll();
    EXPECT_TRUE(notices.watching());
    model->toggle();
    settleAll();
    EXPECT_FALSE(notices.watching());
}

// The result is the later of the deadline and one second from now: -30 s and +0.4 s both become +1
// s, while +1.5 s stays. Without this floor a deadline already past would be armed as due at once.
TEST_F(DriveKeepAliveServiceTest, TheTimerNeverFiresSoonerThanOneSecondAhead) {
    const Date at = now();
    struct Case {
        const char* name;
        Date next;
        Date expected;
    };
    for (const Case& c : {Case{"a deadline past", at.adding(-30), at.adding(1)},
                          Case{"within the next second", at.adding(0.4), at.adding(1)},
                          Case{"later", at.adding(1.5), at.adding(1.5)}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveService::timerDate(c.next, at), c.expected);
    }
}

TEST_F(DriveKeepAliveServiceTest, UnmountedAndReadOnlyDrivesAreSkippedWithoutAFailure) {
    const auto gone = fake.mount({.folder = "Gone", .uuid = "GONE"});
    fake.unmount("Gone");
    const auto locked = fake.mount({.folder = "Locked", .uuid = "LOCK", .readOnly = true});
    test::ScopedLogRecorder log;
    keep({kept(gone, "GONE"), kept(locked, "LOCK")});
    make();
    // A folder left behind by an unmounted drive can still be written to, but the file would land
    // on the file system beneath it. The service has to go by the mount table, not by whether the
    // path exists.
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(gone)));
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(locked)));
    EXPECT_FALSE(results.lastTouchFailed("GONE"));
    EXPECT_FALSE(results.lastTouchFailed("LOCK"));
    EXPECT_TRUE(log.records().empty());

    // Mounted again: tried one interval after it was marked, not sooner.
    fake.mount({.folder = "Gone", .uuid = "GONE"});
    mountNotice();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(gone)));
    passAll(240);
    EXPECT_EQ(touchedAt(gone), unixNow());
}

TEST_F(DriveKeepAliveServiceTest, AFailedWriteIsRecordedAndLoggedUntilAWriteWorks) {
    const auto drive = fake.mount({.folder = "Backup", .label = "My\\x20Backup"});
    // Opening a FIFO for writing normally blocks until something reads it, so a refusal also keeps
    // the drive queue from hanging.
    ASSERT_EQ(::mkfifo(DriveTouchFile::url(drive).c_str(), 0644), 0);  // refused: no regular file
    test::ScopedLogRecorder log;
    keep({kept(drive, drive.string())});
    make();
    EXPECT_TRUE(results.lastTouchFailed(drive.string()));
    ASSERT_EQ(log.records().size(), 1U);
    EXPECT_EQ(log.records()[0].category, "drive-keepalive");
    EXPECT_EQ(log.records()[0].level, LogLevel::error);
    // The message names the drive as the kept entry does, "Backup", not by the label of the
    // mounted volume.
    EXPECT_TRUE(log.records()[0].message.starts_with("Drive keep-alive couldn't write to Backup: "))
        << log.records()[0].message;

    fs::remove(DriveTouchFile::url(drive));
    // The failed try counts for the interval as well, so the next write is expected one interval
    // later.
    passAll(240);
    EXPECT_FALSE(results.lastTouchFailed(drive.string()));
    EXPECT_EQ(touchedAt(drive), unixNow());
}

TEST_F(DriveKeepAliveServiceTest, RemovedDrivesLoseTheirFileAtOnceOrWhenTheyComeBack) {
    const auto mounted = fake.mount({.folder = "Mounted", .uuid = "MMMM"});
    const auto away = fake.mount({.folder = "Away", .uuid = "AWAY"});
    keep({kept(mounted, "MMMM"), kept(away, "AWAY")});
    make();
    ASSERT_TRUE(touchedAt(mounted) && touchedAt(away));
    fake.unmount("Away");

    keep({});
    settleAll();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(mounted)));
    // The fake unmount leaves the folder and its files on disk, so the file can still be seen
    // here; the service must leave it until the drive is mounted again.
    EXPECT_TRUE(fs::exists(DriveTouchFile::url(away)));
    EXPECT_EQ(pending(), std::vector{kept(away, "AWAY")});
    EXPECT_TRUE(notices.watching()) << "nothing kept, but a file waits for its drive";

    fake.mount({.folder = "Away", .uuid = "AWAY"});
    mountNotice();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(away)));
    EXPECT_FALSE(defaults->hasStoredValue(DriveKeepAliveDefaults::pendingCleanup)) << "gone with its last entry";
    EXPECT_FALSE(notices.watching()) << "nothing left to wait for";
}

TEST_F(DriveKeepAliveServiceTest, APendingCleanupRunsAtTheNextLaunchWhileTheDriveIsMounted) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "BBBB"});
    std::ofstream(DriveTouchFile::url(drive)) << "Beamwisp drive keep-alive 1\n";
    // Stored before make(), as if left by an earlier run. This test keeps no drive, so the stored
    // list alone gives the service something to do.
    defaults->set(DriveKeepAliveDefaults::pendingCleanup, *KeptVolume::encode({kept(drive, "BBBB")}));
    make();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(drive)));
    EXPECT_FALSE(defaults->hasStoredValue(DriveKeepAliveDefaults::pendingCleanup));
    EXPECT_FALSE(notices.watching()) << "watched only until the stored cleanup was done";
}

TEST_F(DriveKeepAliveServiceTest, SwitchingOffCleansMountedDrivesAndRemembersTheOthers) {
    const auto here = fake.mount({.folder = "Here", .uuid = "HERE"});
    const auto there = fake.mount({.folder = "There", .uuid = "THERE"});
    keep({kept(here, "HERE"), kept(there, "THERE")});
    make();
    fake.unmount("There");
    // The same two drives are still listed; only the switch changes. Switching off therefore
    // cleans up as if both had been removed, without emptying the list.
    keep({kept(here, "HERE"), kept(there, "THERE")}, "always", 4, false);
    settleAll();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(here)));
    EXPECT_EQ(pending(), std::vector{kept(there, "THERE")});
}

TEST_F(DriveKeepAliveServiceTest, ADrivePutBackWhileItsCleanupWaitsKeepsItsFile) {
    const auto other = fake.mount({.folder = "Other", .uuid = "OTHER"});
    const auto drive = fake.mount({.folder = "Back", .uuid = "BACK"});
    keep({kept(other, "OTHER"), kept(drive, "BACK")});
    make();
    fake.unmount("Back");
    keep({kept(other, "OTHER")});
    settleAll();
    ASSERT_EQ(pending(), std::vector{kept(drive, "BACK")});

    keep({kept(other, "OTHER"), kept(drive, "BACK")});
    settleAll();
    fake.mount({.folder = "Back", .uuid = "BACK"});
    // The drive is now mounted and still listed for cleanup, but also kept again. The cleanup has
    // to check the kept drives first, or it would delete the file of a drive in use.
    mountNotice();
    passAll(240);
    EXPECT_EQ(touchedAt(drive), unixNow()) << "kept again: its file stays and is touched";
    EXPECT_EQ(pending(), std::vector{kept(drive, "BACK")}) << "skipped, not yet dropped";

    // Removing the other drive starts a new cleanup. Its file goes at once, the entry for the
    // drive kept again is dropped, and with the list empty the stored value is removed too.
    keep({kept(drive, "BACK")});  // the next cleanup's bookkeeping drops it
    settleAll();
    EXPECT_FALSE(fs::exists(DriveTouchFile::url(other)));
    EXPECT_TRUE(fs::exists(DriveTouchFile::url(drive)));
    EXPECT_FALSE(defaults->hasStoredValue(DriveKeepAliveDefaults::pendingCleanup));
}

TEST_F(DriveKeepAliveServiceTest, CleanupLeavesAFolderOfTheTouchFilesNameAlone) {
    const auto drive = fake.mount({.folder = "Backup", .uuid = "BBBB"});
    fs::create_directory(DriveTouchFile::url(drive));
    const auto linked = fake.mount({.folder = "Linked", .uuid = "LINK"});
    // The target does not exist, so what the cleanup has to remove is the link itself.
    fs::create_symlink("/nonexistent", DriveTouchFile::url(linked));
    keep({kept(drive, "BBBB"), kept(linked, "LINK")});
    make();
    keep({});
    settleAll();
    EXPECT_TRUE(fs::is_directory(DriveTouchFile::url(drive)));
    // symlink_status looks at the link and not its target. A plain fs::exists would follow the
    // dangling link and be false even if the link were still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(DriveTouchFile::url(linked)))) << "a link of that name goes";
}

TEST_F(DriveKeepAliveServiceTest, AVolumeIsFoundByItsUUIDOrByItsPath) {
    const auto tagged = fake.mount({.folder = "Tagged", .uuid = "TAG-1"});
    const auto bare = fake.mount({.folder = "Bare"});
    const VolumeTable table = fake.table();
    struct Case {
        const char* name;
        KeptVolume volume;
        std::optional<fs::path> expected;
    };
    // A matching UUID finds the volume wherever it is mounted, even if the stored path is out of
    // date. Otherwise the stored path decides, unless the volume there has a UUID and the id is a
    // different one: "OTHER" at the path of TAG-1 is another drive. A volume without a UUID cannot
    // contradict the id, so its path is enough.
    const Case cases[] = {
        {"an id made from the path", kept(bare, bare.string()), bare},
        {"a path id on a volume with a UUID", kept(tagged, tagged.string()), tagged},
        {"the UUID at its path", kept(tagged, "TAG-1"), tagged},
        {"the UUID mounted elsewhere now", KeptVolume{"TAG-1", "Tagged", "/media/old", std::nullopt}, tagged},
        {"another UUID at the path", kept(tagged, "OTHER"), std::nullopt},
        {"a UUID id on a volume without one", kept(bare, "SOME-UUID"), bare},
        {"a path where nothing is mounted", kept(fake.root() / "media", "/nowhere"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveService::mountedURL(c.volume, table), c.expected);
    }
}

TEST_F(DriveKeepAliveServiceTest, AChosenFolderNamesTheVolumeThatHoldsIt) {
    const auto tagged = fake.mount({.folder = "Tagged", .uuid = "TAG-1", .label = "Holiday\\x20Photos"});
    const auto bare = fake.mount({.folder = "Bare"});
    fs::create_directories(tagged / "2024/summer");
    const VolumeTable table = fake.table();
    // A folder two levels down leads up to its mount point, which becomes the stored path. The
    // name is the label with its \x20 escape turned into a space; without a label or UUID, as
    // below, the folder's name and the path take their places.
    EXPECT_EQ(DriveKeepAliveService::keptVolume(tagged / "2024/summer", table),
              (KeptVolume{"TAG-1", "Holiday Photos", tagged.string(), std::nullopt}));
    EXPECT_EQ(DriveKeepAliveService::keptVolume(bare, table),
              (KeptVolume{bare.string(), "Bare", bare.string(), std::nullopt}));
    EXPECT_EQ(DriveKeepAliveService::keptVolume(fake.root(), table), std::nullopt) << "the root file system";
    // The folder must exist, even though its parent is a mounted volume.
    EXPECT_EQ(DriveKeepAliveService::keptVolume(bare / "missing", table), std::nullopt);
}

TEST_F(DriveKeepAliveServiceTest, OneServiceIsTheProcesssCurrentOne) {
    EXPECT_EQ(DriveKeepAliveService::current(), nullptr);
    keep({});
    make();
    EXPECT_EQ(DriveKeepAliveService::current(), service.get());
    // Sharing the notices with the first service works here because nothing is kept, so neither
    // starts watching.
    DriveKeepAliveService second(*model, *defaults,
                                 DriveKeepAliveService::Surroundings{clock, queue, fake.table(), notices, results});
    EXPECT_EQ(DriveKeepAliveService::current(), service.get());
    service.reset();
    // The second service is still alive at this point, but it does not move up when the first one
    // goes.
    EXPECT_EQ(DriveKeepAliveService::current(), nullptr);
}

}  // namespace
}  // namespace beamwisp
