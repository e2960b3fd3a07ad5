/*
 * Exercises the permission objects for Bluetooth, location and calendar as they behave on Linux.
 * The Bluetooth and calendar objects take a closure standing in for the platform, so a test
 * changes a local variable and then asks again. Bluetooth changes are observed through the default
 * notification centre, calendar answers through a main queue that the test drains by hand.
 */
#include "Linux/Signals/SignalAccess.hpp"

#include "Foundation/MainQueue.hpp"
#include "Foundation/NotificationCenter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace beamwisp {
namespace {

using B = BluetoothAuthorization;

// Counts posts of one notification name on the default centre.
struct Posts {
    int count = 0;
    NotificationCenter::Token token;
    // The observer captures this, so it has to be removed before the object goes; the destructor
    // does that with the token.
    explicit Posts(std::string_view name)
        : token(NotificationCenter::defaultCenter().addObserver(std::string(name), nullptr,
                                                                [this](const auto&) { ++count; })) {}
    ~Posts() { NotificationCenter::defaultCenter().removeObserver(token); }
};

struct BluetoothCase {
    const char* name;
    B atCreation, atRefresh;
    int posts;
};
const BluetoothCase kBluetooth[] = {
    {"unchanged", B::allowed, B::allowed, 0},
    {"decided", B::notDetermined, B::allowed, 1},
    {"refused", B::notDetermined, B::denied, 1},
    {"taken back", B::allowed, B::denied, 1},
};

TEST(SignalAccessTest, BluetoothPostsOnlyWhenItsStatusChanges) {
    for (const auto& c : kBluetooth) {
        SCOPED_TRACE(c.name);
        B platform = c.atCreation;
        BluetoothAccess access([&] { return platform; });
        Posts posts(BluetoothAccess::changedNotification);
        // The closure reads this variable by reference, so the access object meets the new status
        // only when it next asks. Request and refresh together may post once at most.
        platform = c.atRefresh;
        access.request();
        access.refresh();
        EXPECT_EQ(access.status(), c.atRefresh);
        EXPECT_EQ(posts.count, c.posts);
    }
}

TEST(SignalAccessTest, LinuxAsksNoPermissionForLocationOrBluetooth) {
    EXPECT_EQ(LocationAccess::shared().status(), LocationAuthorization::authorizedAlways);
    EXPECT_FALSE(LocationAccess::shared().isDenied());
    EXPECT_TRUE(LocationAccess::isDenied(LocationAuthorization::restricted));
    EXPECT_TRUE(LocationAccess::isDenied(LocationAuthorization::denied));
    EXPECT_EQ(BluetoothAccess::shared().status(), B::allowed);
    EXPECT_FALSE(PrivacySettings::exist);
}

TEST(SignalAccessTest, CalendarAccessFollowsTheStoreAndAnswersOnALaterTurn) {
    auto mainQueue = std::make_shared<ManualMainQueue>();
    MainQueue::setShared(mainQueue);
    bool storeAnswers = true;
    const CalendarAccess access([&] { return storeAnswers; });
    std::optional<bool> granted;
    EXPECT_EQ(access.status(), CalendarAuthorization::fullAccess);
    access.request([&](bool answer) { granted = answer; });
    // The answer waits on the main queue, so nothing is granted until drain runs it.
    EXPECT_EQ(granted, std::nullopt);
    mainQueue->drain();
    EXPECT_EQ(granted, true);
    storeAnswers = false;
    EXPECT_EQ(access.status(), CalendarAuthorization::restricted);
    access.request([&](bool answer) { granted = answer; });
    access.request();  // without a completion
    mainQueue->drain();
    EXPECT_EQ(granted, false);
    // The shared queue outlives this test, so it is put back for the tests that follow.
    MainQueue::setShared(nullptr);
}

}  // namespace
}  // namespace beamwisp
