/*
 * Checks when kept drives are to be touched again. The schedule holds only the last touch of a
 * volume by id; the settings, whether the machine is awake and the current time come in with the
 * calls. mark records a touch, due and nextDeadline read the dates, and prune drops those no
 * longer needed. The tests use a fixed time, so the limits can be met exactly.
 */
#include "BeamwispKit/Drives/DriveKeepAliveSchedule.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

constexpr Date kScheduleNow{740'000'000};

Date before(double seconds) { return kScheduleNow.adding(-seconds); }
Date after(double seconds) { return kScheduleNow.adding(seconds); }

const KeptVolume kA{"A", "Alpha", "/media/a", std::nullopt};
const KeptVolume kB{"B", "Beta", "/media/b", std::nullopt};
const KeptVolume kC{"C", "Gamma", "/media/c", std::nullopt};

// By default the settings are active with an interval of 4 minutes, or 240 s, which the numbers in
// the tests rest on.
DriveKeepAliveSettings driveSettings(std::vector<KeptVolume> volumes, long long minutes = 4,
                                     DriveKeepAliveMode mode = DriveKeepAliveMode::always, bool enabled = true) {
    return DriveKeepAliveSettings(enabled, mode, minutes, std::move(volumes));
}

// The const key matches the element type of a standard map, so the list can initialise lastTouch
// directly.
DriveKeepAliveSchedule touched(std::initializer_list<std::pair<const std::string, Date>> dates) {
    return DriveKeepAliveSchedule{.lastTouch = dates};
}

std::vector<std::string> volumeIDs(const std::vector<KeptVolume>& volumes) {
    std::vector<std::string> result;
    for (const auto& volume : volumes) result.push_back(volume.id);
    return result;
}

}  // namespace

// The limit is 240 - 1 = 239 s and is inclusive: 239 s counts as due, 238.5 s does not. A date
// ahead of now gives a negative age and so is not due either.
TEST(DriveKeepAliveScheduleTest, DueAtTheIntervalLessOneSecond) {
    struct Case {
        const char* name;
        DriveKeepAliveSchedule schedule;
        std::vector<std::string> due;
    };
    const Case cases[] = {
        {"never touched", {}, {"A"}},
        {"239 s ago is due for four minutes", touched({{"A", before(239)}}), {"A"}},
        {"238.5 s ago is not", touched({{"A", before(238.5)}}), {}},
        {"long ago", touched({{"A", before(10'000)}}), {"A"}},
        {"a touch in the future is not due", touched({{"A", after(5)}}), {}},
        {"another volume's date does not count", touched({{"B", before(1)}}), {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volumeIDs(c.schedule.due(driveSettings({kA}), true, kScheduleNow)), c.due);
    }
}

// C has no date and B is 300 s old, so both are due, while A at 10 s is not. They come in the
// order of the settings, not by age or id.
TEST(DriveKeepAliveScheduleTest, DueVolumesKeepTheSettingsOrder) {
    const auto schedule = touched({{"B", before(300)}, {"A", before(10)}});
    EXPECT_EQ(volumeIDs(schedule.due(driveSettings({kC, kB, kA}), true, kScheduleNow)),
              (std::vector<std::string>{"C", "B"}));
}

// Unlike due, this does not take off the second: a touch 239 s ago falls due 1 s from now. A time
// already past is raised to now, as with 241 s. Among several the earliest wins: 230, 140 and 190
// s left give 140.
TEST(DriveKeepAliveScheduleTest, NextDeadlineUsesTheFullInterval) {
    struct Case {
        const char* name;
        DriveKeepAliveSchedule schedule;
        std::vector<KeptVolume> volumes;
        Date deadline;
    };
    const Case cases[] = {
        {"a recent touch falls due a whole interval later", touched({{"A", before(239)}}), {kA}, after(1)},
        {"an overdue volume is due now", touched({{"A", before(241)}}), {kA}, kScheduleNow},
        {"a volume never touched is due now", touched({{"A", before(10)}}), {kA, kB}, kScheduleNow},
        {"the earliest of several",
         touched({{"A", before(10)}, {"B", before(100)}, {"C", before(50)}}),
         {kA, kB, kC},
         after(140)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.schedule.nextDeadline(driveSettings(c.volumes), true, kScheduleNow), c.deadline);
    }
}

// The touch is 1000 s old and would be due under active settings, so the empty answers come from
// the settings alone. Once pruned, a volume counts as never touched and is due as soon as the
// settings are active again.
TEST(DriveKeepAliveScheduleTest, InactiveSettingsGiveNothingAndPruneForgetsEverything) {
    struct Case {
        const char* name;
        DriveKeepAliveSettings settings;
        bool isAwake;
    };
    const Case cases[] = {
        {"no volumes", driveSettings({}), true},
        {"switched off", driveSettings({kA}, 4, DriveKeepAliveMode::always, false), true},
        {"while awake, not awake", driveSettings({kA}, 4, DriveKeepAliveMode::whileAwake), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto schedule = touched({{"A", before(1000)}});
        EXPECT_TRUE(schedule.due(c.settings, c.isAwake, kScheduleNow).empty());
        EXPECT_EQ(schedule.nextDeadline(c.settings, c.isAwake, kScheduleNow), std::nullopt);
        schedule.prune(c.settings, c.isAwake);
        EXPECT_TRUE(schedule.lastTouch.empty());
    }
}

// Keeping only while awake counts as active here because the machine is awake. C is kept but has
// no date, and prune must not invent one, or C would no longer be due at once.
TEST(DriveKeepAliveScheduleTest, PruneKeepsOnlyTheKeptVolumesWhileActive) {
    auto schedule = touched({{"A", before(1)}, {"B", before(2)}, {"gone", before(3)}});
    schedule.prune(driveSettings({kB, kA, kC}, 4, DriveKeepAliveMode::whileAwake), true);
    EXPECT_EQ(schedule, touched({{"A", before(1)}, {"B", before(2)}}));
}

// The second mark has to overwrite. If the first date stayed, A would be 500 s old and still due,
// instead of having its next touch 240 s from now.
TEST(DriveKeepAliveScheduleTest, MarkReplacesTheEarlierDate) {
    DriveKeepAliveSchedule schedule;
    schedule.mark("A", before(500));
    schedule.mark("A", kScheduleNow);
    EXPECT_EQ(schedule, touched({{"A", kScheduleNow}}));
    EXPECT_TRUE(schedule.due(driveSettings({kA}), true, kScheduleNow).empty());
    EXPECT_EQ(schedule.nextDeadline(driveSettings({kA}), true, kScheduleNow), after(240));
}
