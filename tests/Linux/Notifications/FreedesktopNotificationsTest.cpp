/*
 * Drives FreedesktopNotifications against a fake notification service on a private bus, checking
 * both what the service is sent and what the program hears back. A request goes out through add(),
 * which turns the loop until the desktop's answer is in; actions and closings come back as signals
 * and reach the handlers only while the loop turns. The handlers do no more than append to
 * responses and closings, so a test must run the loop before it reads either. Where nothing is
 * expected to arrive, a test gives the loop another turn first, as a late signal would otherwise
 * go unnoticed.
 */
#include "Linux/Notifications/FreedesktopNotifications.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "support/Linux/FakeNotifications.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using test::FakeNotifications;
using test::PrivateBus;
using Shown = FakeNotifications::Shown;
using Result = tl::expected<void, DBusError>;

// Each pair is an action's identifier and its button text. Two pairs become four strings on the
// wire, behind the two that stand for the click on the notification itself.
const NotificationCategory endingSoon{"beamwisp.category.endingSoon",
                                      {{"beamwisp.action.add30", "+30 Min"}, {"beamwisp.action.add60", "+1 Hour"}}};

// Sound and transience are off in what this returns; a test that wants them sets them on the
// result. An empty category means no buttons.
NotificationRequest request(std::string identifier, std::string title, std::string category = "") {
    return {std::move(identifier), std::move(title), "Body", std::move(category), false};
}

// The order of the members matters, since they are built from top to bottom and destroyed in
// reverse: the bus daemon outlives the connections to it, and the loop outlives the session that
// is attached to it.
class FreedesktopNotificationsTest : public ::testing::Test {
protected:
    PrivateBus sessionDaemon;
    // Held by pointer so that a test can take the service off the bus, or put one with other
    // capabilities in its place.
    std::unique_ptr<FakeNotifications> desktop = std::make_unique<FakeNotifications>(sessionDaemon);
    PollLoop loop;
    // Attached before notifications is built on it, so answers and signals are handled whenever
    // the loop turns.
    Bus session = attached(sessionDaemon.connect());
    FreedesktopNotifications notifications{session, "Beamwisp", "org.beamwisp.Beamwisp", "org.example.Icon",
                                           test::patience};
    std::vector<NotificationResponse> responses;
    std::vector<std::pair<std::string, NotificationCloseReason>> closings;

    void SetUp() override {
        // Registered before any request, because a request names its category only by identifier.
        notifications.setCategories({endingSoon});
        notifications.setHandlers(
            {[this](const NotificationResponse& r) { responses.push_back(r); },
             [this](const std::string& id, NotificationCloseReason reason) { closings.emplace_back(id, reason); }});
    }
    // Called while the fixture is still being built; it may use loop only because loop is declared
    // above session.
    Bus attached(Bus bus) {
        bus.attach(loop);
        return bus;
    }
    // Adds and waits for the desktop's answer.
    Result add(const NotificationRequest& r) {
        // Empty means no answer yet, which must stay distinct from an answer that is an error, as
        // Result can be either.
        std::optional<Result> result;
        notifications.add(r, [&](Result answer) { result = answer; });
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // After a time-out the made-up error below is returned, so the caller's own ASSERT stops
        // the test.
        EXPECT_TRUE(loop.runUntil([&] { return result.has_value(); }, test::patience));
        return result.value_or(tl::unexpected(DBusError{"timeout", "no answer"}));
    }
    // Gives 0 when nothing is shown, so front() is not called on an empty list; the failed EXPECT
    // has marked the test by then.
    std::uint32_t onlyShownId() {
        const auto shown = desktop->shown();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? 0 : shown.front().id;
    }
};

// Two requests with opposite settings are shown side by side, so that each flag is seen both on
// and off.
TEST_F(FreedesktopNotificationsTest, ShowsTheRequestWithItsCategorysActions) {
    NotificationRequest ending =
        request("beamwisp.alert.endingSoon", "5 minutes of awake time left", endingSoon.identifier);
    ending.sound = true;
    ASSERT_TRUE(add(ending));
    NotificationRequest brief = request("beamwisp.safety", "Paused: low battery");
    brief.transient = true;
    ASSERT_TRUE(add(brief));
    // The first add() had its answer before the second was sent, so shown[0] is the ending alert
    // and shown[1] the safety notice.
    const auto shown = desktop->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].appName, "Beamwisp");
    EXPECT_EQ(shown[0].summary, "5 minutes of awake time left");
    EXPECT_EQ(shown[0].body, "Body");
    EXPECT_EQ(shown[0].desktopEntry, "org.beamwisp.Beamwisp");
    // Servers that take no icon from the desktop entry show this one.
    EXPECT_EQ(shown[0].appIcon, "org.example.Icon");
    EXPECT_EQ(shown[0].actions, (std::vector<std::string>{"default", "", "beamwisp.action.add30", "+30 Min",
                                                          "beamwisp.action.add60", "+1 Hour"}));
    EXPECT_FALSE(shown[0].suppressSound);
    EXPECT_FALSE(shown[0].transient);
    EXPECT_EQ(shown[0].soundName, "message-new-instant");
    // Without a category only a click on the notification itself can answer; without sound, silence.
    EXPECT_EQ(shown[1].actions, (std::vector<std::string>{"default", ""}));
    // Silence takes two things: the flag that suppresses the sound, and no sound name.
    EXPECT_TRUE(shown[1].suppressSound);
    EXPECT_EQ(shown[1].soundName, "");
    EXPECT_TRUE(shown[1].transient);
}

// The desktop must see the second request as an update of the first: the same server id, one
// entry, the new summary. add() waits, so the first id is known by the time the second request
// leaves.
TEST_F(FreedesktopNotificationsTest, ALaterRequestWithTheSameIdentifierReplacesTheEarlierOne) {
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: low battery")));
    const auto first = onlyShownId();
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: Computer is running hot")));
    const auto shown = desktop->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, first);
    EXPECT_EQ(shown[0].summary, "Paused: Computer is running hot");
}

// Two requests under one identifier before the desktop answered the first: one notification stays.
TEST_F(FreedesktopNotificationsTest, ARequestOvertakenBeforeItsAnswerDoesNotStay) {
    // Not waited for, so the desktop's id for it is still unknown when the second request is sent
    // and cannot be named as the one to replace.
    notifications.add(request("beamwisp.safety", "first"));
    ASSERT_TRUE(add(request("beamwisp.safety", "second")));
    ASSERT_TRUE(desktop->waitUntil([](const auto& shown) { return shown.size() == 1; }));
    // One more turn, so that a late answer which wrongly brought back or removed something would
    // show in the checks below.
    loop.runOnce(50ms);
    const auto shown = desktop->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "second");
}

// The desktop speaks of its own numeric id, while the handler must get the request's identifier.
// Button and plain click travel the same way, and the order in which they were invoked is kept.
TEST_F(FreedesktopNotificationsTest, AnActionIsDeliveredWithTheIdentifiersOfBoth) {
    ASSERT_TRUE(add(request("beamwisp.alert.endingSoon", "5 minutes of awake time left", endingSoon.identifier)));
    const auto id = onlyShownId();
    desktop->invokeAction(id, "beamwisp.action.add60");
    desktop->invokeAction(id, "default");
    ASSERT_TRUE(loop.runUntil([&] { return responses.size() == 2; }, test::patience));
    EXPECT_EQ(responses, (std::vector<NotificationResponse>{{"beamwisp.alert.endingSoon", "beamwisp.action.add60"},
                                                            {"beamwisp.alert.endingSoon", "default"}}));
}

// Actions are broadcast: another program's notification, or a client that is not the server,
// reaches this one too and must not count.
TEST_F(FreedesktopNotificationsTest, OnlyTheServersSignalsAboutOurNotificationsCount) {
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: low battery")));
    const auto id = onlyShownId();
    // A connection of its own, so the bus stamps the signal with a sender that does not own the
    // service's name.
    Bus forger = sessionDaemon.connect();
    auto forged = forger.newSignal(FreedesktopNotifications::path, "org.freedesktop.Notifications", "ActionInvoked");
    // The arguments match a real ActionInvoked, with the id of a notification that is showing;
    // only the sender tells it apart.
    forged->append("us", id, "default");
    ASSERT_TRUE(forger.send(*forged));
    forger.dispatch();
    desktop->invokeAction(id + 100, "default");  // someone else's
    // Sent last on purpose: once the marker is in, the signals before it have had their chance.
    // Had either counted, responses would hold more than this one entry.
    desktop->invokeAction(id, "marker");
    ASSERT_TRUE(loop.runUntil([&] { return !responses.empty(); }, test::patience));
    loop.runOnce(50ms);
    EXPECT_EQ(responses, (std::vector<NotificationResponse>{{"beamwisp.safety", "marker"}}));
}

TEST_F(FreedesktopNotificationsTest, RemovingTakesTheNotificationAwayWithoutTellingTheHandler) {
    ASSERT_TRUE(add(request("beamwisp.alert.stillAwake", "Still keeping your computer awake")));
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: low battery")));
    // The second identifier was never added, and naming it must not disturb the removal of the
    // first.
    notifications.remove({"beamwisp.alert.stillAwake", "beamwisp.alert.endingSoon"});
    ASSERT_TRUE(desktop->waitUntil([](const auto& shown) { return shown.size() == 1; }));
    EXPECT_EQ(desktop->shown()[0].summary, "Paused: low battery");

    // A new request under the removed identifier is a new notification.
    ASSERT_TRUE(add(request("beamwisp.alert.stillAwake", "again")));
    EXPECT_EQ(desktop->shown().size(), 2u);
    // Time for the desktop's closing signal to come in; a removal the program asked for itself
    // must not reach the close handler.
    loop.runOnce(50ms);
    EXPECT_TRUE(closings.empty());
}

// The desktop's id is not known yet when remove() is called, so the close can go out only after
// the answer has brought it. The request itself is still sent, hence one notify call and one close
// call.
TEST_F(FreedesktopNotificationsTest, ARemovalBeforeTheAnswerStillTakesItAway) {
    notifications.add(request("beamwisp.safety", "Paused: low battery"));
    notifications.remove({"beamwisp.safety"});
    ASSERT_TRUE(loop.runUntil([&] { return desktop->closeCalls() == 1; }, test::patience));
    EXPECT_EQ(desktop->notifyCalls(), 1);
    EXPECT_TRUE(desktop->shown().empty());
}

// After a dismissal the server id must no longer lead to the identifier, neither for a late action
// nor as something to replace.
TEST_F(FreedesktopNotificationsTest, ADismissalIsToldAndForgetsTheNotification) {
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: low battery")));
    const auto id = onlyShownId();
    desktop->dismiss(id);
    ASSERT_TRUE(loop.runUntil([&] { return !closings.empty(); }, test::patience));
    EXPECT_EQ(closings, (std::vector<std::pair<std::string, NotificationCloseReason>>{
                            {"beamwisp.safety", NotificationCloseReason::dismissed}}));
    desktop->invokeAction(id, "default");  // about a notification that is gone
    // This add() also turns the loop, which gives the stale action time to arrive before responses
    // is checked.
    ASSERT_TRUE(add(request("beamwisp.safety", "Paused: low battery")));
    EXPECT_TRUE(responses.empty());
    // A new id shows that the request did not try to replace the dismissed notification.
    EXPECT_NE(onlyShownId(), id);
}

TEST_F(FreedesktopNotificationsTest, AMissingServiceIsReportedNotFatal) {
    // Nobody owns the service's name from here on, so the bus itself answers with an error.
    desktop.reset();
    const auto result = add(request("beamwisp.safety", "Paused: low battery"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().name, "org.freedesktop.DBus.Error.ServiceUnknown");
    notifications.remove({"beamwisp.safety"});
    notifications.add(request("beamwisp.safety", "again"));  // without a completion: nothing to tell
    loop.runOnce(50ms);
}

// Authorization is read from whether the service can be reached, so the same question gets the
// opposite answer once the desktop is gone.
TEST_F(FreedesktopNotificationsTest, AuthorisedWhileTheServiceHasAnOwner) {
    std::optional<NotificationAuthorization> answer;
    notifications.authorization([&](NotificationAuthorization a) { answer = a; });
    ASSERT_TRUE(loop.runUntil([&] { return answer.has_value(); }, test::patience));
    EXPECT_EQ(*answer, NotificationAuthorization::authorized);

    // Neither owned nor activatable on the private bus.
    desktop.reset();
    // Cleared first, or the wait below would end at once on the earlier answer.
    answer.reset();
    notifications.authorization([&](NotificationAuthorization a) { answer = a; });
    ASSERT_TRUE(loop.runUntil([&] { return answer.has_value(); }, test::patience));
    EXPECT_EQ(*answer, NotificationAuthorization::denied);
}

// A server without the "actions" capability is sent none, not even the click.
TEST_F(FreedesktopNotificationsTest, NoActionsForAServerWithoutThem) {
    // The old server must go before the new one is built; plain assignment would build the new one
    // while the old still held the name.
    desktop.reset();
    desktop = std::make_unique<FakeNotifications>(sessionDaemon, std::vector<std::string>{"body"});
    std::optional<NotificationAuthorization> answer;
    notifications.authorization([&](NotificationAuthorization a) { answer = a; });
    // Waiting here turns the loop with the new server in place before the request goes out.
    ASSERT_TRUE(loop.runUntil([&] { return answer.has_value(); }, test::patience));
    ASSERT_TRUE(add(request("beamwisp.alert.endingSoon", "Ending", endingSoon.identifier)));
    // at() throws if nothing is shown, where an index would read past the end.
    EXPECT_TRUE(desktop->shown().at(0).actions.empty());
}

}  // namespace
}  // namespace beamwisp
