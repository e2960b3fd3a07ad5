#include "support/Linux/RecordingSystemServices.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

// The application's tests rely on these stand-ins keeping the contracts of the real services.
TEST(RecordingSystemServicesTest, EventsReachOnlyAStartedHandler) {
    test::RecordingSystemEvents events;
    std::vector<SystemEvent> heard;
    events.emit(SystemEvent::screenLocked);
    events.start([&](SystemEvent event) { heard.push_back(event); });
    events.emit(SystemEvent::lidClosed);
    events.stop();
    events.emit(SystemEvent::didWake);
    // The lock and the wake fall outside start and stop, so the handler gets the lid event alone.
    // The lock still sets its flag below, because state is kept whether or not a handler listens.
    EXPECT_EQ(heard, std::vector{SystemEvent::lidClosed});
    EXPECT_TRUE(events.isScreenLocked());
    EXPECT_EQ(events.isLidClosed(), true);
}

TEST(RecordingSystemServicesTest, NotificationsReplaceByIdentifierAndAnswerOnlyWhileShown) {
    test::RecordingNotifications notifications;
    std::vector<NotificationResponse> responses;
    notifications.setHandlers({[&](const NotificationResponse& r) { responses.push_back(r); }, {}});
    notifications.add({"beamwisp.safety", "Paused: low battery", "", "", false});
    notifications.add({"beamwisp.safety", "Paused: Computer is running hot", "", "", false});
    ASSERT_EQ(notifications.shown.size(), 1u);
    EXPECT_EQ(notifications.shown[0].title, "Paused: Computer is running hot");
    notifications.respond("beamwisp.safety", "default");
    notifications.remove({"beamwisp.safety"});
    // The notification is gone by now, so this second answer adds nothing and the list keeps the
    // one from before the removal.
    notifications.respond("beamwisp.safety", "default");
    EXPECT_EQ(responses, (std::vector<NotificationResponse>{{"beamwisp.safety", "default"}}));
}

TEST(RecordingSystemServicesTest, ThermalChangesAreToldOnlyWhileWatched) {
    test::RecordingThermalState thermal;
    int changes = 0;
    thermal.change(ThermalLevel::fair);
    thermal.start([&] { ++changes; });
    thermal.change(ThermalLevel::serious);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(thermal.currentLevel(), ThermalLevel::serious);
    // The single read is the currentLevel call just above; start and change don't count as reads.
    EXPECT_EQ(thermal.reads, 1);
}

}  // namespace
}  // namespace beamwisp
