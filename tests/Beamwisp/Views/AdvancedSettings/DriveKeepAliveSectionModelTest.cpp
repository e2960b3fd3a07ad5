/*
 * Checks the settings section that lists the drives to keep awake: adding and removing them, their
 * states, the interval and the mode. Choices from the panel are resolved to volumes and stored as
 * one encoded list, and a change to that list starts a computation of states whose result is
 * applied later. The test stands in for the panel, the beep, the volumes and the background work,
 * so it decides what is chosen, which writes fail and when each computation ends. One test uses
 * the mount table layer in place of the invented volumes, and the last covers the folder in which
 * the chooser opens.
 */
#include "Beamwisp/Views/AdvancedSettings/DriveKeepAliveSectionModel.hpp"

#include "Beamwisp/Views/AdvancedSettings/DriveChooser.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/Linux/FakeVolumes.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <set>
#include <stdexcept>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using Statuses = DriveKeepAliveSectionModel::Statuses;

// A store whose writes can be made to fail, as a full disk would make a file's.
class FailingBackend final : public UserDefaultsBackend {
public:
    // May be switched in the middle of a test, so a list can first be stored normally and then
    // meet a failing write.
    bool failWrites = false;
    std::optional<PropertyListValue> value(const std::string& key) const override { return m_inner.value(key); }
    PropertyListValue::Dictionary values() const override { return m_inner.values(); }
    void write(const std::string& key, PropertyListValue value) override {
        // Throws before the inner store is touched, so the earlier value stays readable.
        if (failWrites) throw std::length_error("the store is full");
        m_inner.write(key, std::move(value));
    }
    std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override {
        return m_inner.takeIf(key, accept);
    }

private:
    InMemoryDefaultsBackend m_inner;
};

// Volumes of the test's own: folders under a drive's path belong to it, anything else is on the
// root file system.
struct FakeDriveAccess {
    // Searched in order, and the first drive whose path begins the chosen one wins:
    // "/media/u/Backup/Work" gives the drive at "/media/u/Backup".
    std::vector<KeptVolume> drives{};
    std::set<std::string> unmounted{};
    std::set<std::string> readOnly{};  // by path
    std::set<std::string> failed{};    // by id

    // The functions returned refer to this object, so changes to the sets made later are seen by
    // sections that already exist. The object must stay in place and outlive them.
    DriveVolumeAccess access() {
        return {
            .keptVolume = [this](const fs::path& chosen) -> std::optional<KeptVolume> {
                for (const auto& drive : drives)
                    if (chosen.string().starts_with(drive.path)) return drive;
                return std::nullopt;
            },
            .mountedURL = [this](const KeptVolume& volume) -> std::optional<fs::path> {
                // Looked up by id, while the read-only set goes by path; a test has to fill each
                // set with the right one.
                if (unmounted.contains(volume.id)) return std::nullopt;
                return fs::path(volume.path);
            },
            .isReadOnly = [this](const fs::path& root) { return readOnly.contains(root.string()); },
            .lastTouchFailed = [this](const std::string& id) { return failed.contains(id); },
        };
    }
};

// Computations that wait until the test finishes them, in whatever order it likes.
struct HeldComputations {
    // Both halves of one computation: working out the states, and handing them to the section.
    struct Run {
        std::function<Statuses()> compute;
        std::function<void(Statuses)> apply;
    };
    std::vector<Run> runs;

    DriveKeepAliveSectionModel::Background background() {
        // Only stores the two functions. Nothing is computed until finish(), so a computation sees
        // the volumes as they are then and not as they were when it was started.
        return [this](auto compute, auto apply) { runs.push_back({std::move(compute), std::move(apply)}); };
    }
    // The entry stays in the list, so the numbers of the other runs don't shift. An index with no
    // run throws.
    void finish(std::size_t index) { runs.at(index).apply(runs.at(index).compute()); }
    void finishAll() {
        // Finishes in the order they were started, then forgets them, so a later call does not
        // apply old results again.
        for (std::size_t index = 0; index < runs.size(); ++index) finish(index);
        runs.clear();
    }
};

class DriveKeepAliveSectionModelTest : public ::testing::Test {
protected:
    NotificationCenter center;
    // Owned by `defaults`, which takes the pointer in its initializer. It is kept here only to
    // switch failures on, and must be declared before `defaults`.
    FailingBackend* backend = new FailingBackend;
    UserDefaults defaults{std::unique_ptr<UserDefaultsBackend>(backend), center};
    // The third drive has its path for an id, as a volume without a UUID does.
    FakeDriveAccess drives{.drives = {{"AAAA", "Backup", "/media/u/Backup", std::nullopt},
                                      {"BBBB", "Photos", "/media/u/Photos", std::nullopt},
                                      {"/media/u/Share", "Share", "/media/u/Share", std::nullopt}}};
    HeldComputations computations;
    // What the panel returns next; absent means the user cancelled it.
    std::optional<std::vector<fs::path>> chosen;
    int panels = 0;
    int beeps = 0;

    // Called by each test after it has stored its starting list, because building the section
    // already starts a computation.
    std::unique_ptr<DriveKeepAliveSectionModel> make() {
        return std::make_unique<DriveKeepAliveSectionModel>(
            defaults, DriveKeepAliveSectionModel::Surroundings{drives.access(),
                                                               [this] {
                                                                   ++panels;
                                                                   return chosen;
                                                               },
                                                               computations.background(), [this] { ++beeps; }});
    }
    // Reads the stored list and not the section's rows, so it shows what was really written.
    std::vector<std::string> storedIDs() const {
        std::vector<std::string> ids;
        for (const auto& volume : KeptVolume::decode(defaults.data(DriveKeepAliveDefaults::volumes)))
            ids.push_back(volume.id);
        return ids;
    }
};

TEST_F(DriveKeepAliveSectionModelTest, AddingKeepsEachDriveOnceAndBeepsOnceForAllRefusals) {
    auto section = make();
    // Two choices lie on AAAA and one on BBBB, while the documents folder and /etc belong to no
    // drive: two drives stored, two refusals, one beep.
    chosen = {{"/media/u/Backup/Work", "/home/u/Documents", "/media/u/Backup", "/media/u/Photos", "/etc"}};
    section->addDrives();
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"AAAA", "BBBB"}));
    EXPECT_EQ(beeps, 1);

    // The same drive through another folder adds nothing; with nothing refused, no beep.
    chosen = {{"/media/u/Photos/2024"}};
    section->addDrives();
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"AAAA", "BBBB"}));
    EXPECT_EQ(beeps, 1);

    // A cancelled panel writes nothing and says nothing.
    defaults.set(DriveKeepAliveDefaults::volumes, Data{'n', 'o'});
    // The bytes stored just before are no valid list, so any rewrite, even of an empty list, would
    // change them.
    chosen.reset();
    section->addDrives();
    EXPECT_EQ(defaults.data(DriveKeepAliveDefaults::volumes), (Data{'n', 'o'}));
    EXPECT_EQ(beeps, 1);

    // A confirmed one writes the list even when it adds nothing: the unreadable list becomes an
    // empty one.
    chosen = {{"/home/u"}};
    section->addDrives();
    // The folder in the home directory is refused, which gives the second beep, and the list is
    // written all the same.
    EXPECT_EQ(defaults.data(DriveKeepAliveDefaults::volumes), KeptVolume::encode({}));
    EXPECT_EQ(beeps, 2);
    // Each addDrives() opens the panel once, the cancelled one included.
    EXPECT_EQ(panels, 4);
}

// One failure to store the list must not lose it: the stored list stays and the user hears why
// nothing happened.
TEST_F(DriveKeepAliveSectionModelTest, AListThatCannotBeStoredLeavesTheStoredOneAndBeeps) {
    auto section = make();
    chosen = {{"/media/u/Backup"}};
    section->addDrives();
    const auto before = defaults.data(DriveKeepAliveDefaults::volumes);

    // From here adding and removing both fail, and each beeps once, hence two. The exception must
    // not leave either call.
    backend->failWrites = true;
    chosen = {{"/media/u/Photos"}};
    section->addDrives();
    section->remove("AAAA");
    EXPECT_EQ(defaults.data(DriveKeepAliveDefaults::volumes), before);
    EXPECT_EQ(beeps, 2);
    // The rows still match the store: Photos was not added and Backup was not removed.
    EXPECT_EQ(section->drives().size(), 1);
}

TEST_F(DriveKeepAliveSectionModelTest, RemovingTakesEveryEntryOfThatID) {
    defaults.set(DriveKeepAliveDefaults::volumes,
                 *KeptVolume::encode({drives.drives[0], drives.drives[1], drives.drives[0]}));
    auto section = make();
    // The stored list is AAAA, BBBB, AAAA; taking out only the first match would leave one AAAA
    // behind.
    section->remove("AAAA");
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"BBBB"}));
    EXPECT_EQ(beeps, 0);
}

// Not connected comes first, then read-only, then a failed last touch.
TEST_F(DriveKeepAliveSectionModelTest, EachDriveGetsItsStateInOrderOfWhatMatters) {
    struct Case {
        const char* name;
        bool unmounted;
        bool readOnly;
        bool failed;
        VolumeStatus status;
        const char* caption;
    };
    const Case cases[] = {
        {"ready", false, false, false, VolumeStatus::ready, ""},
        {"failed", false, false, true, VolumeStatus::failed, "Couldn't write to this drive"},
        {"read-only beats failed", false, true, true, VolumeStatus::readOnly, "Read-only, skipped"},
        {"read-only", false, true, false, VolumeStatus::readOnly, "Read-only, skipped"},
        {"unmounted beats everything", true, true, true, VolumeStatus::unmounted, "Not connected"},
    };
    const KeptVolume& drive = drives.drives[0];
    defaults.set(DriveKeepAliveDefaults::volumes, *KeptVolume::encode({drive}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three sets are built anew for each case, so no state carries over from the case
        // before.
        drives.unmounted = c.unmounted ? std::set<std::string>{drive.id} : std::set<std::string>{};
        drives.readOnly = c.readOnly ? std::set<std::string>{drive.path} : std::set<std::string>{};
        drives.failed = c.failed ? std::set<std::string>{drive.id} : std::set<std::string>{};
        // A new section for each case, so its rows begin without the state of the last one.
        auto section = make();
        // Rows show without a caption until the first computation ends.
        EXPECT_EQ(section->drives().at(0).toMap().value("caption").toString(), "");
        computations.finishAll();
        EXPECT_EQ(section->currentStatuses().at(drive.id), c.status);
        EXPECT_EQ(section->drives().at(0).toMap().value("caption").toString(), c.caption);
    }
}

// An id listed twice (an edited or imported list) keeps the state of its first entry.
TEST_F(DriveKeepAliveSectionModelTest, AnIDListedTwiceKeepsItsFirstState) {
    // Same id, other path, and only that path is read-only. If the later entry won, the state
    // would be read-only and not ready.
    KeptVolume elsewhere = drives.drives[0];
    elsewhere.path = "/media/u/Elsewhere";
    drives.readOnly = {"/media/u/Elsewhere"};
    const auto statuses = DriveKeepAliveSectionModel::statuses({drives.drives[0], elsewhere}, drives.access());
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses.at("AAAA"), VolumeStatus::ready);
}

// A slow computation that started before the list changed must not overwrite the newer one's
// result, whatever order they finish in; a result that arrives after the section went is dropped.
TEST_F(DriveKeepAliveSectionModelTest, OnlyTheLatestComputationIsShown) {
    auto section = make();
    // Building the section starts the first computation, and storing a new list starts the second
    // without any call to the section.
    ASSERT_EQ(computations.runs.size(), 1);
    defaults.set(DriveKeepAliveDefaults::volumes, *KeptVolume::encode({drives.drives[0]}));
    ASSERT_EQ(computations.runs.size(), 2);
    drives.unmounted = {"AAAA"};
    // Made after both computations were started, so it counts only what their results change.
    QSignalSpy changed(section.get(), &DriveKeepAliveSectionModel::drivesChanged);

    // The newer one finishes first and reports the drive as not connected.
    computations.finish(1);
    EXPECT_EQ(section->currentStatuses().at("AAAA"), VolumeStatus::unmounted);
    // This one was started while the list was empty. Applying its result would take away the only
    // state; instead the states stay and no second signal is sent.
    computations.finish(0);
    EXPECT_EQ(section->currentStatuses().size(), 1);
    EXPECT_EQ(section->currentStatuses().at("AAAA"), VolumeStatus::unmounted);
    EXPECT_EQ(changed.count(), 1);

    defaults.set(DriveKeepAliveDefaults::volumes, *KeptVolume::encode({}));
    // The third computation is still held when the section goes, so finishing it runs both of its
    // functions without a section; neither may reach into it.
    section.reset();
    computations.finish(2);
}

// The interval shows as stored; the first step brings it into 1...30.
TEST_F(DriveKeepAliveSectionModelTest, TheIntervalShowsAsStoredAndStepsIntoRange) {
    struct Case {
        const char* name;
        std::optional<long long> stored;
        int direction;
        const char* title;
        long long written;
    };
    // The step is taken first and the result then brought into range: 45 down is 44, which becomes
    // 30, and 0 up is 1. The other order would give 29 and 2. With nothing stored, the count
    // starts from 4.
    const Case cases[] = {
        {"absent", std::nullopt, 1, "Every 4 min", 5}, {"zero", 0, 1, "Every 0 min", 1},
        {"zero, down", 0, -1, "Every 0 min", 1},       {"too long", 45, -1, "Every 45 min", 30},
        {"too long, up", 45, 1, "Every 45 min", 30},   {"the end", 30, 1, "Every 30 min", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            defaults.set(DriveKeepAliveDefaults::interval, *c.stored);
        else
            defaults.removeObject(DriveKeepAliveDefaults::interval);
        // Built after the value is stored or removed, so the title shows that value before any
        // step.
        auto section = make();
        EXPECT_EQ(section->intervalTitle(), c.title);
        if (c.direction > 0)
            section->interval()->stepUp();
        else
            section->interval()->stepDown();
        EXPECT_EQ(defaults.integer(DriveKeepAliveDefaults::interval), c.written);
    }
}

TEST_F(DriveKeepAliveSectionModelTest, TheModePickerShowsAndWritesTheStoredRawValue) {
    auto section = make();
    // Nothing is stored yet, and the picker shows its first mode.
    EXPECT_EQ(section->modeIndex(), 0);
    section->chooseMode(1);
    EXPECT_EQ(defaults.string(DriveKeepAliveDefaults::mode), "always");
    EXPECT_EQ(section->modeIndex(), 1);
    defaults.set(DriveKeepAliveDefaults::mode, std::string("sometimes"));
    // A stored value that is none of the modes selects nothing, and showing it does not overwrite
    // it.
    EXPECT_EQ(section->modeIndex(), -1);
    // There is no mode at this index, so the call writes nothing and the unknown value stays.
    section->chooseMode(7);
    EXPECT_EQ(defaults.string(DriveKeepAliveDefaults::mode), "sometimes");
}

// Over the mount table itself: a folder on a mounted drive is kept by its UUID, one on the root
// file system is refused, and the states follow the mounts.
TEST_F(DriveKeepAliveSectionModelTest, TheRealVolumeLayerKeepsDrivesAndTellsTheirState) {
    // The volumes and the touch results are declared before the section that reads them, so they
    // outlive it.
    test::FakeVolumes volumes;
    const fs::path backup = volumes.mount({.folder = "Backup", .uuid = "1234-ABCD", .label = "Backup"});
    // Mounted without a UUID, so this share is kept by its mount path.
    const fs::path share = volumes.mount({.folder = "Share", .fsType = "cifs", .source = "//nas/share"});
    const fs::path old = volumes.mount({.folder = "Old", .uuid = "OLD-1", .readOnly = true});
    fs::create_directories(backup / "Work");
    test::TemporaryFolder onRoot;
    DriveTouchResults results;
    auto section = std::make_unique<DriveKeepAliveSectionModel>(
        defaults, DriveKeepAliveSectionModel::Surroundings{DriveVolumeAccess::over(volumes.table(), results),
                                                           [&] { return chosen; }, computations.background(),
                                                           [this] { ++beeps; }});
    // A folder inside Backup gives the whole drive, and the folder on the root file system is the
    // one refusal. The read-only drive is accepted all the same; it only gets another state.
    chosen = {{backup / "Work", onRoot.path(), share, old}};
    section->addDrives();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(storedIDs(), (std::vector<std::string>{"1234-ABCD", share.string(), "OLD-1"}));

    computations.finishAll();
    EXPECT_EQ(section->currentStatuses().at("1234-ABCD"), VolumeStatus::ready);
    EXPECT_EQ(section->currentStatuses().at(share.string()), VolumeStatus::ready);
    EXPECT_EQ(section->currentStatuses().at("OLD-1"), VolumeStatus::readOnly);

    volumes.unmount("Backup");
    results.record(VolumeStatus::failed, share.string());
    // Neither the unmounting nor the failed touch changes the stored list, so a new computation
    // has to be asked for.
    section->refreshStatuses();
    computations.finishAll();
    EXPECT_EQ(section->currentStatuses().at("1234-ABCD"), VolumeStatus::unmounted);
    EXPECT_EQ(section->currentStatuses().at(share.string()), VolumeStatus::failed);
    // The name and the remove label come from the stored entry, so a drive that is gone can still
    // be recognised and removed.
    const QVariantMap first = section->drives().at(0).toMap();
    EXPECT_EQ(first.value("name").toString(), "Backup");
    EXPECT_EQ(first.value("caption").toString(), "Not connected");
    EXPECT_EQ(first.value("removeLabel").toString(), "Remove Backup");
}

// The chooser starts where the desktop mounts the user's drives: Debian's place first, then the
// one of other distributions, then the folder both live under.
TEST(DriveChooserTest, StartsWhereRemovableDrivesAreMounted) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;
        const char* user;
        const char* start;
    };
    // In "elsewhere" the plain media folder exists too, yet the user's own folder under run/media
    // comes before it. Without a user name the user's folder is not looked for, though media/ann
    // is there.
    const Case cases[] = {
        {"Debian", {"media/ann", "run/media/ann"}, "ann", "media/ann"},
        {"elsewhere", {"media", "run/media/ann"}, "ann", "run/media/ann"},
        {"nothing mounted yet", {"media"}, "ann", "media"},
        {"no user name", {"media/ann"}, "", "media"},
        {"no media folder", {}, "ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder root;
        // Parents are created as well, so "media/ann" also makes "media".
        for (const char* folder : c.folders) fs::create_directories(root.path() / folder);
        // An empty start stands for the root itself, which is the answer when none of the places
        // exists.
        EXPECT_EQ(removableMediaFolder(root.path(), c.user), *c.start ? root.path() / c.start : root.path());
    }
}

}  // namespace
}  // namespace beamwisp
