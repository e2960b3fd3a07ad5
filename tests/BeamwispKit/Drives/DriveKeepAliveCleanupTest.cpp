#include "BeamwispKit/Drives/DriveKeepAliveCleanup.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

const KeptVolume kA{"A", "Alpha", "/media/a", std::nullopt};
const KeptVolume kB{"B", "Beta", "/media/b", std::nullopt};
const KeptVolume kC{"C", "Gamma", "/media/c", std::nullopt};

DriveKeepAliveSettings on(std::vector<KeptVolume> volumes) {
    return DriveKeepAliveSettings(true, DriveKeepAliveMode::whileAwake, 4, std::move(volumes));
}
DriveKeepAliveSettings off(std::vector<KeptVolume> volumes) {
    return DriveKeepAliveSettings(false, DriveKeepAliveMode::always, 4, std::move(volumes));
}

using Volumes = std::vector<KeptVolume>;

}  // namespace

TEST(DriveKeepAliveCleanupTest, VolumesToClean) {
    struct Case {
        const char* name;
        DriveKeepAliveSettings old;
        DriveKeepAliveSettings updated;
        Volumes clean;
    };
    const Case cases[] = {
        {"removed volumes, in the old order", on({kC, kA, kB}), on({kA}), {kC, kB}},
        {"nothing removed", on({kA, kB}), on({kB, kA, kC}), {}},
        {"switched off: every old volume", on({kA, kB}), off({kA, kB}), {kA, kB}},
        {"switched off while it was off already", off({kA, kB}), off({kA, kB}), {kA, kB}},
        // A volume whose name changed keeps its id, and with it its touch file.
        {"kept by id alone", on({kA}), on({KeptVolume{"A", "Renamed", "/media/renamed", std::nullopt}}), {}},
        {"no old volumes", on({}), off({}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveCleanup::volumesToClean(c.old, c.updated), c.clean);
    }
}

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
         {kA, kB},
         {KeptVolume{"B", "Beta again", "/media/b2", std::nullopt}, kC},
         on({kC}),
         {kA, kB}},
        {"kept again by id", {kA, kB}, {}, on({KeptVolume{"A", "Renamed", "/x", std::nullopt}}), {kB}},
        {"settings that are off keep nothing", {kA}, {kB}, off({kA, kB}), {kA, kB}},
        {"repeats within the pending list itself", {kA, kA, kB}, {kA}, off({}), {kA, kB}},
        {"nothing pending, nothing added", {}, {}, on({kA}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DriveKeepAliveCleanup::pending(c.current, c.adding, c.settings), c.pending);
    }
}
