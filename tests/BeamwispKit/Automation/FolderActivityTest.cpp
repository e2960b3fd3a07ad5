#include "BeamwispKit/Automation/FolderActivity.hpp"

#include "support/FieldChanges.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

using namespace beamwisp;
using beamwisp::test::utcDate;
using beamwisp::test::utcJune14;

namespace {

const char* const kFolder = "/Users/a/Downloads";

class FolderActivityTest : public ::testing::Test {
protected:
    void observe(const std::string& name, bool exists, std::optional<std::int64_t> size, const char* time,
                 bool isDirectory = false) {
        activity.observe(std::string(kFolder) + "/" + name, exists, size, isDirectory, utcJune14(time));
    }

    FolderActivity activity{kFolder};
};

}  // namespace

TEST_F(FolderActivityTest, ANewTrackerKnowsNothingAndStandardizesItsFolder) {
    const FolderActivity tracker("/Users/a//Downloads/./");
    EXPECT_EQ(tracker.folder(), kFolder);
    EXPECT_TRUE(tracker.partials().empty());
    EXPECT_EQ(tracker.lastGrowth(), std::nullopt);
    EXPECT_TRUE(tracker.sizes().empty());
    EXPECT_FALSE(tracker.isBusy(utcJune14("10:00:00")));
    EXPECT_EQ(tracker.nextChange(utcJune14("10:00:00")), std::nullopt);
}

TEST_F(FolderActivityTest, ObservationsOutsideTheFolderOrOfTheFolderItselfChangeNothing) {
    activity.observe("/Users/a/Downloads2/f", true, 10, false, utcJune14("10:00:00"));
    activity.observe("/Users/a/Down", true, 10, false, utcJune14("10:00:00"));
    activity.observe(kFolder, true, 10, false, utcJune14("10:00:00"));
    activity.observe("/Users/a/Downloads2/x.part", true, 10, false, utcJune14("10:00:00"));
    EXPECT_EQ(activity, FolderActivity(kFolder));
}

TEST_F(FolderActivityTest, GrowthMakesTheFolderBusyForSixtySeconds) {
    observe("f.zip", true, 0, "10:00:00");
    // A new empty file is recorded but is not growth.
    EXPECT_EQ(activity.sizes().at(std::string(kFolder) + "/f.zip"), 0);
    EXPECT_EQ(activity.lastGrowth(), std::nullopt);
    observe("f.zip", true, 10, "10:00:10");
    EXPECT_EQ(activity.lastGrowth(), utcJune14("10:00:10"));
    struct Row {
        const char* time;
        bool busy;
        std::optional<Date> nextChange;
    };
    const Row rows[] = {
        {"10:00:05", true, utcJune14("10:01:10")},  // a growth later than the date counts as busy
        {"10:01:09", true, utcJune14("10:01:10")},
        {"10:01:10", false, std::nullopt},  // exactly sixty seconds on, it is over
        {"10:02:00", false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(activity.isBusy(utcJune14(row.time)), row.busy);
        EXPECT_EQ(activity.nextChange(utcJune14(row.time)), row.nextChange);
    }
    EXPECT_TRUE(activity.isBusy(utcJune14("10:01:10").adding(-0.1)));
}

TEST_F(FolderActivityTest, ShrinkingKeepingTheSizeAndDisappearingAreNoGrowth) {
    observe("f", true, 100, "10:00:00");
    observe("f", true, 50, "10:05:00");
    observe("f", true, 50, "10:06:00");
    EXPECT_EQ(activity.lastGrowth(), utcJune14("10:00:00"));
    EXPECT_EQ(activity.sizes().at(std::string(kFolder) + "/f"), 50);
    // A file gone, or one whose size is unknown, loses its recorded size, so it counts anew.
    observe("f", false, std::nullopt, "10:07:00");
    EXPECT_TRUE(activity.sizes().empty());
    observe("f", true, 10, "10:08:00");
    EXPECT_EQ(activity.lastGrowth(), utcJune14("10:08:00"));
    observe("f", true, std::nullopt, "10:09:00");
    EXPECT_TRUE(activity.sizes().empty());
    // Directories never touch the sizes.
    observe("sub", true, 4096, "10:10:00", true);
    EXPECT_TRUE(activity.sizes().empty());
    EXPECT_EQ(activity.lastGrowth(), utcJune14("10:08:00"));
}

TEST_F(FolderActivityTest, APartialDownloadKeepsTheFolderBusyUntilItIsGone) {
    observe("f.crdownload", true, 10, "10:00:00");
    EXPECT_EQ(activity.partials(), (std::set<std::string>{std::string(kFolder) + "/f.crdownload"}));
    EXPECT_TRUE(activity.isBusy(utcJune14("23:00:00")));
    EXPECT_EQ(activity.nextChange(utcJune14("10:00:30")), std::nullopt);
    observe("f.crdownload", false, std::nullopt, "10:30:00");
    EXPECT_TRUE(activity.partials().empty());
    EXPECT_TRUE(activity.sizes().empty());
    // Its last growth was long ago, so nothing keeps the folder busy now.
    EXPECT_FALSE(activity.isBusy(utcJune14("10:30:00")));
}

TEST_F(FolderActivityTest, AFileInsideADownloadBundleKeepsTheBundleUntilTheBundleGoes) {
    observe("x.download/Contents/data", true, 5, "10:00:00");
    observe("x.download/Contents/info", true, 5, "10:00:00");
    const std::string bundle = std::string(kFolder) + "/x.download";
    EXPECT_EQ(activity.partials(), (std::set<std::string>{bundle}));
    observe("x.download/Contents/data", false, std::nullopt, "10:01:00");
    EXPECT_EQ(activity.partials(), (std::set<std::string>{bundle}));
    // The bundle itself reported gone takes every size recorded inside it along.
    observe("x.download", false, std::nullopt, "10:02:00", true);
    EXPECT_TRUE(activity.partials().empty());
    EXPECT_TRUE(activity.sizes().empty());
}

TEST_F(FolderActivityTest, DropMissingPartialsKeepsOnlyWhatStillExists) {
    observe("a.part", true, 1, "10:00:00");
    observe("b.part", true, 1, "10:00:00");
    activity.dropMissingPartials([](const std::string& path) { return path.ends_with("b.part"); });
    EXPECT_EQ(activity.partials(), (std::set<std::string>{std::string(kFolder) + "/b.part"}));
}

TEST_F(FolderActivityTest, SeedingRecordsWithoutCountingGrowth) {
    activity.seed(std::string(kFolder) + "/big.iso", 4'000'000'000, false);
    activity.seed(std::string(kFolder) + "/sub", std::nullopt, true);
    activity.seed(std::string(kFolder) + "/y.part/chunk", 7, false);
    EXPECT_EQ(activity.lastGrowth(), std::nullopt);
    EXPECT_EQ(activity.partials(), (std::set<std::string>{std::string(kFolder) + "/y.part"}));
    // What was already there at its size is no growth when observed again.
    observe("big.iso", true, 4'000'000'000, "10:00:00");
    EXPECT_EQ(activity.lastGrowth(), std::nullopt);
}

// A partial name above the watched folder says nothing about what is written into it. Such a
// root must not enter the partials: nothing inside the folder could ever report it gone, so the
// folder would stay busy for as long as it exists.
TEST(FolderActivityPartialRootTest, ARootAboveTheFolderMakesThePathAnOrdinaryFile) {
    FolderActivity activity("/srv/old.part/inbox");
    activity.seed("/srv/old.part/inbox/seeded", 3, false);
    activity.observe("/srv/old.part/inbox/f.txt", true, 0, false, utcJune14("10:00:00"));
    EXPECT_TRUE(activity.partials().empty());
    EXPECT_FALSE(activity.isBusy(utcJune14("10:00:00")));
    // It is still tracked as a file: it grows, and the growth window ends on time.
    activity.observe("/srv/old.part/inbox/f.txt", true, 20, false, utcJune14("10:00:30"));
    EXPECT_EQ(activity.lastGrowth(), utcJune14("10:00:30"));
    EXPECT_EQ(activity.nextChange(utcJune14("10:00:30")), utcJune14("10:01:30"));
    EXPECT_FALSE(activity.isBusy(utcJune14("10:01:30")));
    // A download inside the folder still counts.
    activity.observe("/srv/old.part/inbox/new.part", true, 1, false, utcJune14("10:02:00"));
    EXPECT_EQ(activity.partials(), (std::set<std::string>{"/srv/old.part/inbox/new.part"}));
}

TEST(FolderActivityEqualityTest, EveryFieldCounts) {
    FolderActivity base("/srv/in");
    base.observe("/srv/in/a", true, 1, false, utcJune14("10:00:00"));
    test::expectEveryFieldCounts<FolderActivity>(
        base,
        {
            [](FolderActivity& a) { a = FolderActivity("/srv/other"); },
            [](FolderActivity& a) { a.observe("/srv/in/x.part", true, std::nullopt, true, utcJune14("10:00:00")); },
            [](FolderActivity& a) { a.observe("/srv/in/b", true, 0, false, utcJune14("11:00:00")); },
            [](FolderActivity& a) { a.observe("/srv/in/a", true, 5, false, utcJune14("11:00:00")); },
        },
        true);
}
