/*
 * Checks how a volume's state becomes one status and which caption each status shows.
 */
#include "BeamwispKit/Drives/VolumeStatus.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(VolumeStatusTest, FromTheVolumesStateInOrderOfWeight) {
    struct Case {
        bool mounted;
        bool readOnly;
        bool lastTouchFailed;
        VolumeStatus status;
    };
    // The first condition that applies decides: not mounted, then read-only, then a failed touch.
    // A read-only volume whose last touch failed is therefore readOnly, and failed needs a
    // mounted, writable volume.
    const Case cases[] = {
        {false, true, true, VolumeStatus::unmounted}, {false, false, false, VolumeStatus::unmounted},
        {true, true, true, VolumeStatus::readOnly},   {true, true, false, VolumeStatus::readOnly},
        {true, false, true, VolumeStatus::failed},    {true, false, false, VolumeStatus::ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mounted << c.readOnly << c.lastTouchFailed);
        EXPECT_EQ(VolumeStatus(c.mounted, c.readOnly, c.lastTouchFailed), c.status);
    }
}

TEST(VolumeStatusTest, Captions) {
    // A ready volume has no caption at all, which is not the same as an empty text.
    EXPECT_EQ(VolumeStatus(VolumeStatus::ready).caption(), std::nullopt);
    EXPECT_EQ(VolumeStatus(VolumeStatus::unmounted).caption(), "Not connected");
    EXPECT_EQ(VolumeStatus(VolumeStatus::readOnly).caption(), "Read-only, skipped");
    EXPECT_EQ(VolumeStatus(VolumeStatus::failed).caption(), "Couldn't write to this drive");
}
