/*
 * Checks which volumes need cleaning up after the keep-alive settings change, and how the list of
 * volumes still waiting for that is kept up. volumesToClean compares old and new settings, while
 * pending merges newly found volumes into the current list and drops those that are kept again.
 * Both match volumes by id alone, and settings that are switched off keep nothing.
 */
#include "BeamwispKit/Drives/DriveKeepAliveCleanup.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

const KeptVolume kAlpha{"A", "Alpha", "/media/a", std::nullopt};
const KeptVolume kBeta{"B", "Beta", "/media/b", std::nullopt};
const KeptVolume kGamma{"C", "Gamma", "/media/c", std::nullopt};

DriveKeepAliveSettings on(std::vector<KeptVolume> volumes) {
    return DriveKeepAliveSettings(true, DriveKeepAliveMode::whileAwake, 4, std::move(volumes));
}
// Carries volumes although it is switched off, so the tests can show that a filled list counts for
// nothing then.
DriveKeepAliveSettings off(std::vector<KeptVolume> volumes) {
    return DriveKeepAliveSettings(false, DriveKeepAliveMode::always, 4, std::move(volumes));
}

using Volumes = std::vector<KeptVolume>;

}  // namespace

// The old settings supply the candidates and their order: C, A, B with only A kept gives C, B.
// Whether the old settings were on makes no difference, as the row that goes from off to off still
// returns both volumes.
TEST(DriveKeepAliveCleanupTest, VolumesToClean) {
    struct Case {
        const char* name;
        DriveKeepAliveSettings old;
        DriveKeepAliveSettings updated;
        Volumes clean;
    };
    const Case cases[] = {
        {"removed volumes, in the old order", on({kGamma, kAlpha, kBeta}), on({kAlpha}), {kGamma, kBeta}},
        {"nothing removed", on({kAlpha, kBeta}), on({kBeta, kAlpha, kGamma}), {}},
        {"switched off: every old volume", on({kAlpha, kBeta}), off({kAlpha, kBeta}), {kAlpha, kBeta}},
        {"switched off while it was off already", off({kAlpha, kBeta}), off({kAlpha, kBeta}), {kAlpha, kBeta}},
        // A volume whose name changed keeps its id, and with it its touch file.
        {"kept by id alone", on({kAlpha}), on({KeptVolume{"A", "Renamed", "/media/renamed", std::nullopt}}), {}},
        {"no old volumes", on({}), off({}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveCleanup::volumesToClean(c.old, c.updated), c.clean);
    }
}

// In the first row the lists join to A, B, the second B and C. The second B repeats an id and
// goes, and C goes because the settings keep it, which leaves A and the first B. Repeats inside
// the current list are removed in the same way.
TEST(DriveKeepAliveCleanupTest, PendingList) {
    struct Case {
        const char* name;
        Volumes current;
        Volumes adding;
        DriveKeepAliveSettings settings;
        Volumes pending;
    };
    const Case cases[] = {
        {"the first of an id wins, a kept volume drops out",
         {kAlpha, kBeta},
         {KeptVolume{"B", "Beta again", "/media/b2", std::nullopt}, kGamma},
         on({kGamma}),
         {kAlpha, kBeta}},
        {"kept again by id", {kAlpha, kBeta}, {}, on({KeptVolume{"A", "Renamed", "/x", std::nullopt}}), {kBeta}},
        {"settings that are off keep nothing", {kAlpha}, {kBeta}, off({kAlpha, kBeta}), {kAlpha, kBeta}},
        {"repeats within the pending list itself", {kAlpha, kAlpha, kBeta}, {kAlpha}, off({}), {kAlpha, kBeta}},
        {"nothing pending, nothing added", {}, {}, on({kAlpha}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveCleanup::pending(c.current, c.adding, c.settings), c.pending);
    }
}
