/*
 * Follows session alerts from the keep-awake model to a recording notification centre, and the
 * answers to them back to the model. A change of session or settings is planned for once the queue
 * settles; a new plan with an alert in it asks for authorization, and only when that is granted
 * does the alert become pending and get posted at its date. The tests look at these stages
 * separately, as planned dates, pending identifiers and notices added or removed. End actions hang
 * on the same sessions and are recorded in the same way.
 */
#include "Beamwisp/Services/Sessions/SessionAlerts.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingEndActions.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string endingSoonID = "beamwisp.alert.endingSoon";
const std::string stillAwakeID = "beamwisp.alert.stillAwake";

// Session alerts over the keep-awake model, a notification centre that records, and a clock and
// main queue that move only when the test moves them.
class SessionAlertsTest : public test::KeepAwakeModelFixture {
protected:
    PollLoop loop;
    test::RecordingEndActions endActions;
    std::shared_ptr<SessionAlerts> alerts;
    int panelOpened = 0;

    void SetUp() override {
        started();
        alerts = SessionAlerts::make(*model, *defaults,
                                     SessionAlerts::Surroundings{clock, queue, loop, &notifications, endActions});
        alerts->setOpenPanel([this] { ++panelOpened; });
        alerts->start();
        settle();
    }
    void startSession(AwakeDuration duration) {
        model->start(duration);
        settle();
    }
    // The date the pending alert of the plan fires at.
    std::optional<Date> planned(const std::string& identifier) const {
        for (const auto& alert : alerts->scheduled())
            if (alert.kind.identifier() == identifier) return alert.fireDate;
        return std::nullopt;
    }
    std::vector<std::string> addedIdentifiers() const {
        std::vector<std::string> identifiers;
        for (const auto& request : notifications.added) identifiers.push_back(request.identifier);
        return identifiers;
    }
    void respond(const std::string& identifier, const std::string& action) {
        notifications.respond(identifier, action);
        settle();
    }
    void reminders(int hours) {
        defaults->set(AlertDefaults::reminder, PropertyListValue(true));
        defaults->set(AlertDefaults::reminderHours, PropertyListValue(static_cast<long long>(hours)));
        settle();
    }
};

TEST_F(SessionAlertsTest, EndingSoonFiresFiveMinutesBeforeTheEndAndMovesWithAnExtension) {
    const Date start = now();
    startSession(AwakeDuration::minutes(60));
    EXPECT_EQ(planned(endingSoonID), start.adding(55 * 60));
    EXPECT_THAT(alerts->pendingIdentifiers(), ElementsAre(endingSoonID));
    pass(55 * 60 - 1);
    EXPECT_THAT(notifications.added, IsEmpty());
    pass(1);
    ASSERT_THAT(addedIdentifiers(), ElementsAre(endingSoonID));
    const auto& shown = notifications.added[0];
    EXPECT_EQ(shown.categoryIdentifier, "beamwisp.category.endingSoon");
    EXPECT_TRUE(shown.sound);

    respond(endingSoonID, "beamwisp.action.add30");
    // The end moves from 60 to 90 minutes, so a fresh alert is planned for 85 under the same
    // identifier, although the first was already delivered.
    EXPECT_EQ(planned(endingSoonID), start.adding(85 * 60));
    EXPECT_THAT(alerts->pendingIdentifiers(), ElementsAre(endingSoonID));
    // The shown notice stays while the session runs.
    EXPECT_THAT(notifications.removed, IsEmpty());
}

TEST_F(SessionAlertsTest, CategoriesCarryTheButtons) {
    ASSERT_EQ(notifications.categories.size(), 2u);
    EXPECT_EQ(notifications.categories[0],
              (NotificationCategory{"beamwisp.category.endingSoon",
                                    {{"beamwisp.action.add30", "+30 Min"}, {"beamwisp.action.add60", "+1 Hour"}}}));
    EXPECT_EQ(notifications.categories[1],
              (NotificationCategory{"beamwisp.category.stillAwake",
                                    {{"beamwisp.action.keep", "Keep Awake"}, {"beamwisp.action.stop", "Stop"}}}));
}

TEST_F(SessionAlertsTest, ShortSessionPlansNothing) {
    startSession(AwakeDuration::minutes(4));
    EXPECT_THAT(alerts->scheduled(), IsEmpty());
    // With four minutes to run, the five-minute mark lies before the start. An empty plan must not
    // trouble the user with the permission question.
    EXPECT_EQ(notifications.authorizationQuestions, 0);
    pass(4 * 60);
    EXPECT_THAT(notifications.added, IsEmpty());
}

TEST_F(SessionAlertsTest, AddingAfterTheSessionEndedStartsANewOne) {
    startSession(AwakeDuration::minutes(10));
    pass(5 * 60);
    ASSERT_THAT(addedIdentifiers(), ElementsAre(endingSoonID));
    // The extra second is for the model, whose wake comes shortly after the expiry and not exactly
    // on it.
    pass(5 * 60 + 1);
    ASSERT_FALSE(model->manualHolder());
    // The session's end took the notice away; the answer had been given just before.
    EXPECT_THAT(notifications.shown, IsEmpty());
    // Called directly because the notice is gone from the centre. With no session left to extend,
    // the 30 minutes count from now and not from the old end.
    alerts->handleAlertAction("beamwisp.action.add30");
    settle();
    ASSERT_TRUE(model->manualHolder());
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(30 * 60));
}

TEST_F(SessionAlertsTest, AddingToASessionWithoutEndDoesNothing) {
    reminders(1);
    startSession(AwakeDuration::indefinitely());
    pass(3600);
    ASSERT_THAT(addedIdentifiers(), ElementsAre(stillAwakeID));
    const auto before = model->manualHolder();
    // The reminder's own buttons are keep and stop, so this answer is passed in by hand. An
    // endless session has no expiry to move, and its holder must stay equal to what it was.
    alerts->handleAlertAction("beamwisp.action.add60");
    settle();
    EXPECT_EQ(model->manualHolder(), before);
}

TEST_F(SessionAlertsTest, KeepAwakePlansTheReminderFromThatMoment) {
    reminders(2);
    const Date start = now();
    startSession(AwakeDuration::indefinitely());
    EXPECT_EQ(planned(stillAwakeID), start.adding(2 * 3600));
    pass(2 * 3600 + 600);
    ASSERT_THAT(addedIdentifiers(), ElementsAre(stillAwakeID));
    const Date kept = now();
    respond(stillAwakeID, "beamwisp.action.keep");
    // The answer comes ten minutes after the notice, so the next reminder falls 4 h 10 min after
    // the start and not at 4 h.
    EXPECT_EQ(planned(stillAwakeID), kept.adding(2 * 3600));
    pass(2 * 3600);
    EXPECT_THAT(addedIdentifiers(), ElementsAre(stillAwakeID, stillAwakeID));
}

TEST_F(SessionAlertsTest, StopFromTheReminderEndsTheSession) {
    reminders(1);
    startSession(AwakeDuration::indefinitely());
    pass(3600);
    respond(stillAwakeID, "beamwisp.action.stop");
    EXPECT_FALSE(model->manualHolder());
    EXPECT_THAT(lastEvent(), ::testing::StartsWith("Stopped"));
}

TEST_F(SessionAlertsTest, StoppingWithdrawsPendingAndRemovesDelivered) {
    startSession(AwakeDuration::minutes(60));
    model->toggle();
    settle();
    EXPECT_THAT(alerts->pendingIdentifiers(), IsEmpty());
    // One removal call names both identifiers, though only the ending-soon alert was planned here.
    EXPECT_THAT(notifications.removed, ElementsAre(ElementsAre(endingSoonID, stillAwakeID)));
    pass(3600);
    EXPECT_THAT(notifications.added, IsEmpty());
}

// The notice was shown and a later re-plan already left the plan empty: the stop finds an
// unchanged plan and touches nothing.
TEST_F(SessionAlertsTest, StopAfterAnEmptyPlanRemovesNothing) {
    startSession(AwakeDuration::minutes(60));
    pass(55 * 60);
    // At 55 minutes the alert's date has been reached, so planning again finds nothing ahead and
    // leaves the plan empty while the session still runs.
    alerts->replanAlerts();
    ASSERT_THAT(alerts->scheduled(), IsEmpty());
    model->toggle();
    settle();
    EXPECT_THAT(notifications.removed, IsEmpty());
    EXPECT_THAT(notifications.shown, ElementsAre(::testing::Field(&NotificationRequest::identifier, endingSoonID)));
}

TEST_F(SessionAlertsTest, SettingsChangesReplanOnlyWhenThePlanChanges) {
    startSession(AwakeDuration::minutes(60));
    const int asked = notifications.authorizationQuestions;
    // The reminder is not in this session's plan, so its hours can change without altering the
    // plan or asking for authorization again.
    defaults->set(AlertDefaults::reminderHours, PropertyListValue(8LL));
    settle();
    EXPECT_EQ(notifications.authorizationQuestions, asked);
    EXPECT_THAT(alerts->pendingIdentifiers(), ElementsAre(endingSoonID));

    defaults->set(AlertDefaults::endingSoon, PropertyListValue(false));
    settle();
    EXPECT_THAT(alerts->pendingIdentifiers(), IsEmpty());
    // Only the pending alert is withdrawn; unlike a stop, a plan emptied by a setting makes no
    // removal call.
    EXPECT_THAT(notifications.removed, IsEmpty());
}

TEST_F(SessionAlertsTest, LateAnswerForAnOlderPlanAddsNothing) {
    notifications.holdAnswers = true;
    const Date start = now();
    startSession(AwakeDuration::minutes(60));
    model->extend(30);
    settle();
    ASSERT_EQ(notifications.heldAnswers.size(), 2u);
    // Answer 1 belongs to the extended plan (end at 90, alert at 85) and answer 0 to the first
    // (alert at 55). Giving them newest first makes the outdated one arrive last, where it must
    // not replace the current plan's alert.
    notifications.heldAnswers[1](NotificationAuthorization::authorized);
    notifications.heldAnswers[0](NotificationAuthorization::authorized);
    settle();
    EXPECT_THAT(alerts->pendingIdentifiers(), ElementsAre(endingSoonID));
    pass(90 * 60);
    ASSERT_THAT(addedIdentifiers(), ElementsAre(endingSoonID));
    // No wake was ever asked for the older plan's date.
    EXPECT_EQ(std::count(clock.requested.begin(), clock.requested.end(), start.adding(55 * 60)), 0);
}

TEST_F(SessionAlertsTest, DeniedNotificationsAddNothingUntilThePlanChanges) {
    notifications.authorizationAnswer = NotificationAuthorization::denied;
    startSession(AwakeDuration::minutes(60));
    EXPECT_EQ(notifications.authorizationQuestions, 1);
    // The plan is unchanged, so a refusal is not followed by a second question.
    alerts->replanAlerts();
    EXPECT_EQ(notifications.authorizationQuestions, 1);
    pass(3600);
    EXPECT_THAT(notifications.added, IsEmpty());
}

TEST_F(SessionAlertsTest, ClickOnAnyNotificationOpensThePanel) {
    // An identifier that is none of the session alerts', put in the centre directly: the click
    // alone opens the panel.
    notifications.add(NotificationRequest{"beamwisp.safety", "Paused", "", "", false, false});
    respond("beamwisp.safety", NotificationResponse::defaultActionIdentifier);
    EXPECT_EQ(panelOpened, 1);
    // Dismissing is no action of ours.
    respond("beamwisp.safety", "dismiss");
    EXPECT_EQ(panelOpened, 1);
}

TEST_F(SessionAlertsTest, EndActionsRunWhenASessionEndsByItself) {
    defaults->set(AlertDefaults::endAction, PropertyListValue(std::string("displayOff")));
    startSession(AwakeDuration::minutes(10));
    model->toggle();  // the user's stop: suppressed
    settle();
    EXPECT_THAT(endActions.performed, IsEmpty());
    EXPECT_THAT(alerts->scheduled(), IsEmpty());

    startSession(AwakeDuration::minutes(10));
    // Nothing is answered or stopped this time, so the session ends at its expiry and the action
    // runs once.
    pass(10 * 60 + 1);
    EXPECT_THAT(endActions.performed, ElementsAre(EndAction::displayOff));
}

// The clock is set past the alert's date: its wake fires once, and no later turn adds it again.
TEST_F(SessionAlertsTest, AlertPassedByAClockJumpFiresOnce) {
    startSession(AwakeDuration::minutes(60));
    // 57 minutes lies between the alert's date at 55 and the end at 60, so the session is still
    // running when the late alert fires. The zero advance then lets the wakes already due go off.
    clock.set(now().adding(57 * 60));
    clock.advance(0);
    settle();
    EXPECT_THAT(addedIdentifiers(), ElementsAre(endingSoonID));
    // The date is behind the clock now, so planning again must not bring the alert back; the two
    // minutes that follow stop at 59, short of the session's end.
    alerts->replanAlerts();
    pass(2 * 60);
    EXPECT_THAT(addedIdentifiers(), ElementsAre(endingSoonID));
}

}  // namespace
}  // namespace beamwisp
