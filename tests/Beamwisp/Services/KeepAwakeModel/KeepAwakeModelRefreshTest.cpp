/*
 * Drives the model's refresh through fake time, power, heat, idle time and assertions, and checks
 * what each refresh holds, announces and schedules. A start or a change of power or heat refreshes
 * the model at once, while notifications and lifecycle observers are served on a later turn, which
 * settle runs. Moving the clock with pass fires the wakes that have come due. Wakes are requested
 * 0.05 seconds after the moment of interest, so the expected times carry that margin.
 */
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"

#include <QSignalSpy>

#include <set>

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;
using StateKind = KeepAwakeState::Kind;
using Calls = std::vector<FakePowerAssertions::Call>;

constexpr PowerReading plugged(long long percent) { return PowerReading{true, false, percent}; }

class KeepAwakeModelRefreshTest : public test::KeepAwakeModelFixture {};

TEST_F(KeepAwakeModelRefreshTest, AOneMinuteSessionEndsOnceJustAfterItsEnd) {
    started();
    model->start(AwakeDuration::minutes(1));
    settle();
    // The session runs from the fixture's start time, so its end is 60 seconds later and the wake
    // comes at 60.05.
    const Date end = start().adding(60);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{end.adding(0.05)});

    // At exactly 60 seconds the wake has not fired yet, so the state is still awake; the remaining
    // 0.05 brings the refresh that ends it.
    pass(60);
    EXPECT_TRUE(model->state().isAwake());
    pass(0.05);
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    EXPECT_TRUE(held().empty());
    // One change for the start and one for the end. An end by time leaves the end actions enabled.
    ASSERT_EQ(lifecycle->changes.size(), 2u);
    EXPECT_FALSE(lifecycle->changes[1].endActionsSuppressed);
    EXPECT_EQ(lifecycle->endActionRuns(), 1);

    // Two more days without a second run show that no leftover wake reports the same end again.
    pass(2 * 86400);
    EXPECT_EQ(lifecycle->endActionRuns(), 1);
}

TEST_F(KeepAwakeModelRefreshTest, ANewAssertionIsTakenBeforeTheOldOneGoes) {
    started();
    model->start(AwakeDuration::minutes(30), true);
    const auto display = held().at(0).id;
    model->setKeepDisplayOn(false);
    ASSERT_EQ(held().size(), 1u);
    const auto system = held()[0].id;
    EXPECT_EQ(held()[0].kind, AssertionKind::system);
    // The order is the point: the system assertion is created and labelled before the display one
    // is released. The other way round there would be a moment with nothing held, in which the
    // computer could go to sleep.
    const Calls expected{
        FakePowerAssertions::Create{AssertionKind::display, "Beamwisp"},
        FakePowerAssertions::SetDetails{display, "Session for 30 minutes"},
        FakePowerAssertions::Create{AssertionKind::system, "Beamwisp"},
        FakePowerAssertions::SetDetails{system, "Session for 30 minutes"},
        FakePowerAssertions::Release{display},
    };
    EXPECT_EQ(assertions->calls(), expected);
}

// Stands in for the system's word on the assertions it granted.
class RecordingAssertionWatch final : public PowerAssertionWatch {
public:
    // Ids put in here count as lost; any other id is reported as in force, even one never granted.
    std::set<std::uint32_t> dropped;
    // Kept from start so that the test can announce a change itself. Editing dropped alone tells
    // the model nothing.
    std::function<void()> changed;
    bool isInForce(std::uint32_t id) const override { return !dropped.contains(id); }
    void start(std::function<void()> handler) override { changed = std::move(handler); }
};

// A lock the system dropped (logind restarted) leaves the session without cover: the model shows
// the failure as for a refusal, at once, and clears it when the system has the lock again.
TEST_F(KeepAwakeModelRefreshTest, AnAssertionTheSystemDroppedShowsAsFailedUntilItIsBack) {
    RecordingAssertionWatch watch;
    KeepAwakeSystem watched = system();
    watched.assertionWatch = &watch;
    // The watch is handed over at construction, so the fixture's own model cannot be used and is
    // replaced.
    model = std::make_unique<KeepAwakeModel>(assertions, *defaults, watched);
    model->startUp();
    settle();
    ASSERT_TRUE(watch.changed);
    model->start(AwakeDuration::indefinitely());
    settle();
    ASSERT_EQ(held().size(), 1u);
    EXPECT_FALSE(model->assertionFailed());

    watch.dropped.insert(held()[0].id);
    watch.changed();
    settle();
    EXPECT_TRUE(model->assertionFailed());
    // The model keeps the assertion it has: it neither releases it nor takes another, which is
    // what lets the failure clear once the same id is in force again.
    EXPECT_EQ(held().size(), 1u);

    watch.dropped.clear();
    watch.changed();
    settle();
    EXPECT_FALSE(model->assertionFailed());
}

TEST_F(KeepAwakeModelRefreshTest, ARefusedAssertionIsAskedForAgainEveryThirtySeconds) {
    started();
    assertions->refuseCreate = true;
    QSignalSpy failed(model.get(), &KeepAwakeModel::assertionFailedChanged);
    model->start(AwakeDuration::indefinitely());
    settle();
    EXPECT_TRUE(model->assertionFailed());
    EXPECT_EQ(failed.count(), 1);
    // The retry is due after 30 seconds, plus the margin.
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(30.05)});

    pass(30.05);
    // Refused requests are recorded as well, so these are the first attempt and one retry.
    EXPECT_EQ(assertions->calls().size(), 2u);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(30.05)});

    assertions->refuseCreate = false;
    pass(30.05);
    EXPECT_EQ(held().size(), 1u);
    EXPECT_FALSE(model->assertionFailed());
    // The signal follows the value and not the attempts: once when the failure appears, once when
    // it clears, and not for the second refusal.
    EXPECT_EQ(failed.count(), 2);
    // An open session that has its assertion has nothing to wait for.
    EXPECT_TRUE(clock.pendingWakes().empty());
}

// The screen-saver policy at 5 minutes lets the display go once the user has been away that long,
// looks again every 5 s while it is let go, and takes it back after the next input.
TEST_F(KeepAwakeModelRefreshTest, TheDisplayIsLetGoAfterThePoliciesIdleTime) {
    defaults->set(Keys::screenSaverEnabled, true);
    defaults->set(Keys::screenSaverMinutes, 5);
    started();
    // The user has been away for 60 of the 300 seconds allowed, so the next look is due in 300 -
    // 60 = 240 seconds, plus the margin.
    idle.seconds = 60;
    model->start(AwakeDuration::indefinitely(), true);
    EXPECT_EQ(held().at(0).kind, AssertionKind::display);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(240.05)});

    // The fake idle time does not advance with the clock, so it is set to what it would be by
    // then: 60 + 240.05.
    idle.seconds = 300.05;
    pass(240.05);
    EXPECT_TRUE(model->displayYielded());
    // Only the display is let go. The session goes on, so a system assertion takes over.
    EXPECT_EQ(held().at(0).kind, AssertionKind::system);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(5.05)});

    idle.seconds = 0.5;
    pass(5.05);
    EXPECT_FALSE(model->displayYielded());
    EXPECT_EQ(held().at(0).kind, AssertionKind::display);
    // Counted from the latest input: 300 - 0.5 + 0.05 = 299.55.
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(299.55)});
}

// Without an idle time the display stays on, and the time is asked for again a policy's length later.
TEST_F(KeepAwakeModelRefreshTest, AnIdleTimeThatCannotBeReadNeverLetsTheDisplayGo) {
    defaults->set(Keys::screenSaverEnabled, true);
    defaults->set(Keys::screenSaverMinutes, 5);
    started();
    model->start(AwakeDuration::indefinitely(), true);
    pass(3600);
    EXPECT_FALSE(model->displayYielded());
    EXPECT_EQ(held().at(0).kind, AssertionKind::display);
    // Looks 300.05 seconds apart fit 11 times into the hour, so more than 10 reads show that the
    // model kept asking.
    EXPECT_GT(idle.reads, 10);
}

TEST_F(KeepAwakeModelRefreshTest, TheIdleTimeIsReadOnlyWhileItCanMatter) {
    defaults->set(Keys::screenSaverEnabled, true);
    started();
    // This session does not ask for the display, so there is nothing to let go and no reason to
    // read the idle time, even on an explicit refresh.
    model->start(AwakeDuration::indefinitely(), false);
    model->refresh();
    EXPECT_EQ(idle.reads, 0);
}

TEST_F(KeepAwakeModelRefreshTest, TheSafetyNotificationIsPostedOncePerPause) {
    power.reading = test::unplugged(50);
    started();
    model->start(AwakeDuration::indefinitely());
    power.change(test::unplugged(10));
    EXPECT_EQ(model->state().kind(), StateKind::paused);
    EXPECT_TRUE(notifications.added.empty()) << "told only after the refresh";
    settle();
    ASSERT_EQ(notifications.added.size(), 1u);
    const NotificationRequest expected{"beamwisp.safety", "Paused: low battery",
                                       "Paused at 10% battery. Will resume when you plug in.", "", false};
    EXPECT_EQ(notifications.added[0], expected);
    EXPECT_TRUE(held().empty());

    // A lower charge is still the same pause, so neither this nor the extra refresh posts again.
    power.change(test::unplugged(9));
    model->refresh();
    settle();
    EXPECT_EQ(notifications.added.size(), 1u);

    // Plugging in ends the pause. Only then does the next drop count as a new one and earn a
    // second notification.
    power.change(plugged(9));
    EXPECT_TRUE(model->state().isAwake());
    power.change(test::unplugged(8));
    settle();
    EXPECT_EQ(notifications.added.size(), 2u);
    EXPECT_EQ(notifications.added[1].body, "Paused at 8% battery. Will resume when you plug in.");
}

TEST_F(KeepAwakeModelRefreshTest, NoSafetyNotificationWhileTheSettingIsOff) {
    defaults->set(AlertDefaults::safety, false);
    power.reading = test::unplugged(50);
    started();
    model->start(AwakeDuration::indefinitely());
    power.change(test::unplugged(10));
    settle();
    EXPECT_TRUE(notifications.added.empty());

    // The first pause has to end before the setting is turned on. The single notification
    // afterwards belongs to the second pause, so the first was dropped and not merely delayed.
    power.change(plugged(10));
    defaults->set(AlertDefaults::safety, true);
    power.change(test::unplugged(10));
    settle();
    EXPECT_EQ(notifications.added.size(), 1u);
}

// The reason changes from the battery to the heat without the pause ending.
TEST_F(KeepAwakeModelRefreshTest, AHeatPauseThatFollowsABatteryPausePostsNothing) {
    power.reading = test::unplugged(50);
    started();
    model->start(AwakeDuration::indefinitely());
    power.change(test::unplugged(10));
    // The heat sets in while the battery pause is on and must last a minute to count, hence the
    // 60.05 seconds before the charger returns. The battery reason then goes while the heat
    // already holds the pause.
    thermal.change(ThermalLevel::critical);
    pass(60.05);
    power.change(plugged(10));
    settle();
    EXPECT_EQ(model->state().safetyReason(), SafetyReason::heat());
    ASSERT_EQ(notifications.added.size(), 1u);
    EXPECT_EQ(notifications.added[0].title, "Paused: low battery");
}

// "Resume Anyway": the user's override lifts the pause until it ends, and the pause comes back then.
TEST_F(KeepAwakeModelRefreshTest, AnOverrideOfAPauseLastsUntilItsEnd) {
    power.reading = test::unplugged(10);
    started();
    model->start(AwakeDuration::indefinitely());
    ASSERT_EQ(model->state().kind(), StateKind::paused);
    QSignalSpy overrideUntil(model.get(), &KeepAwakeModel::overrideUntilChanged);
    const Date end = now().adding(SafetySettings::overrideLength);
    // This goes to the safety part directly, which does not update the model's state; the refresh
    // on the next line does.
    model->safety().resumeAnyway(now(), SafetySettings::overrideLength);
    model->refresh();
    EXPECT_TRUE(model->state().isAwake());
    EXPECT_EQ(model->overrideUntil(), end);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{end.adding(0.05)});

    pass(SafetySettings::overrideLength + 0.05);
    EXPECT_EQ(model->state().kind(), StateKind::paused);
    EXPECT_EQ(model->overrideUntil(), std::nullopt);
    // One signal when the override is set and one when it runs out.
    EXPECT_EQ(overrideUntil.count(), 2);
    // The pause that returns after the override counts as a new one and is announced again.
    EXPECT_EQ(notifications.added.size(), 2u);
}

TEST_F(KeepAwakeModelRefreshTest, UnpluggingStopsTheSessionInTheSameRefreshWhenAsked) {
    defaults->set(Keys::stopOnBattery, true);
    power.reading = plugged(80);
    started();
    model->start(AwakeDuration::minutes(60));
    settle();
    QSignalSpy state(model.get(), &KeepAwakeModel::stateChanged);
    power.change(test::unplugged(80));
    settle();
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    // A single signal means observers go straight from awake to idle, with no state in between.
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(lastEvent(), "Switched to battery: Session for 1 hour");
    // A stop caused by unplugging does not run the end actions, unlike a session that reaches its
    // end.
    EXPECT_EQ(lifecycle->endActionRuns(), 0);
}

TEST_F(KeepAwakeModelRefreshTest, AHeatPauseBeginsAfterAMinuteOfHeat) {
    started();
    model->start(AwakeDuration::indefinitely());
    thermal.change(ThermalLevel::serious);
    EXPECT_EQ(model->thermal(), ThermalLevel::serious);
    EXPECT_EQ(clock.pendingWakes(), std::vector<Date>{now().adding(60.05)});
    pass(60.05);
    EXPECT_EQ(model->state().safetyReason(), SafetyReason::heat());
    settle();
    EXPECT_EQ(notifications.added.at(0).title, "Paused: Computer is running hot");
}

// A provider that asks for a refresh while the engine calls it: the refresh waits for the next
// turn instead of running inside the one under way.
class RefreshingAssertions final : public PowerAssertionProviding {
public:
    // The count doubles as the id, so ids start at 1. The done flag is set before the callback
    // runs, so a callback that leads back here does not start itself again.
    std::optional<std::uint32_t> create(AssertionKind, const std::string&) override {
        ++creates;
        if (model && !done) {
            done = true;
            during(*model);
        }
        return creates;
    }
    void release(std::uint32_t) override {}

    // Null until a test sets it, and until then create only counts. Tests set it after startup so
    // that the callback fires in the refresh they mean to study.
    KeepAwakeModel* model = nullptr;
    std::function<void(KeepAwakeModel&)> during;
    bool done = false;
    std::uint32_t creates = 0;
};

TEST_F(KeepAwakeModelRefreshTest, ARefreshAskedForInsideARefreshRunsOnTheNextTurn) {
    auto provider = std::make_shared<RefreshingAssertions>();
    model = std::make_unique<KeepAwakeModel>(provider, *defaults, system());
    model->startUp();
    settle();
    provider->model = model.get();
    provider->during = [](KeepAwakeModel& model) { model.refresh(); };

    const auto wakes = clock.requested.size();
    model->start(AwakeDuration::minutes(30));
    // Each refresh of this timed session requests one wake, so the number of requests counts the
    // refreshes.
    EXPECT_EQ(clock.requested.size(), wakes + 1) << "the refresh ran once, not nested";
    queue.runOneTurn();
    EXPECT_EQ(clock.requested.size(), wakes + 2);
    // The second refresh finds the assertion already in place and asks for no other.
    EXPECT_EQ(provider->creates, 1u);
}

// Whoever stops the session while a refresh is under way, it is the user's stop: the refresh that
// shows the session's end must not run the end actions.
TEST_F(KeepAwakeModelRefreshTest, AStopMadeDuringARefreshIsTheUsersStop) {
    struct Case {
        const char* name;
        bool fromInsideTheEngine;
    };
    for (const Case c : {Case{"an observer of the state", false}, Case{"the assertion provider", true}}) {
        SCOPED_TRACE(c.name);
        auto provider = std::make_shared<RefreshingAssertions>();
        model = std::make_unique<KeepAwakeModel>(provider, *defaults, system());
        // The model is new in each case and has no observer yet, while the observer is shared, so
        // its record is emptied as well.
        model->setLifecycle(lifecycle);
        lifecycle->changes.clear();
        model->startUp();
        settle();
        const auto stop = [](KeepAwakeModel& model) {
            // The stop changes the state and so calls the observer again. Without this check, that
            // second call would toggle an idle model and start a new session.
            if (model.state().isAwake()) model.toggle();
        };
        if (c.fromInsideTheEngine) {
            provider->model = model.get();
            provider->during = stop;
        } else {
            // A direct connection runs the stop inside the signal, while the refresh is still
            // under way; a queued one would run it only afterwards and miss the case.
            QObject::connect(
                model.get(), &KeepAwakeModel::stateChanged, model.get(), [&] { stop(*model); }, Qt::DirectConnection);
        }

        model->start(AwakeDuration::minutes(30));
        settle();
        EXPECT_EQ(model->state(), KeepAwakeState::idle());
        ASSERT_FALSE(lifecycle->changes.empty());
        EXPECT_EQ(lifecycle->changes.back().current, KeepAwakeState::idle());
        EXPECT_TRUE(lifecycle->changes.back().endActionsSuppressed);
        EXPECT_EQ(lifecycle->endActionRuns(), 0);
        // The suppression is used up by the change it was meant for. Left on, it would swallow the
        // end actions of a later session.
        EXPECT_FALSE(model->controller().endActionsSuppressed());
    }
}

TEST_F(KeepAwakeModelRefreshTest, StoppingEverythingSuppressesTheEndActionsOfThatChangeOnly) {
    started();
    model->start(AwakeDuration::minutes(1));
    // The controller is called without going through the model, so the model has to be refreshed
    // to notice the stop.
    model->controller().stopEverything(now(), user.context().calendar());
    model->refresh();
    settle();
    EXPECT_TRUE(lifecycle->changes.back().endActionsSuppressed);
    EXPECT_FALSE(model->controller().endActionsSuppressed());

    // A second session that runs out by itself shows that the suppression did not stick: its end
    // runs the actions, and it is the only run counted.
    model->start(AwakeDuration::minutes(1));
    pass(60.05);
    EXPECT_FALSE(lifecycle->changes.back().endActionsSuppressed);
    EXPECT_EQ(lifecycle->endActionRuns(), 1);
}

TEST_F(KeepAwakeModelRefreshTest, TheLifecycleObserverHearsAfterTheRefreshAndNotOnceItIsGone) {
    started();
    lifecycle->onChange = [&](const auto&) { EXPECT_EQ(held().size(), 1u) << "the assertion is in place first"; };
    model->start(AwakeDuration::minutes(30));
    // The observer is not called from within start; its call waits for the next turn.
    EXPECT_TRUE(lifecycle->changes.empty());
    settle();
    ASSERT_EQ(lifecycle->changes.size(), 1u);
    EXPECT_EQ(lifecycle->changes[0].previous, KeepAwakeState::idle());
    EXPECT_TRUE(lifecycle->changes[0].current.isAwake());

    std::weak_ptr<test::RecordingLifecycle> weak = lifecycle;
    // The test gives up its reference and then stops the session, a change the observer would
    // otherwise hear of. That the weak pointer has expired shows the model does not keep the
    // observer alive.
    lifecycle.reset();
    model->toggle();
    settle();
    EXPECT_TRUE(weak.expired());
}

TEST_F(KeepAwakeModelRefreshTest, AModelThatIsNotLiveOnlyDerivesState) {
    defaults->set(Keys::screenSaverEnabled, true);
    // Idle for far longer than a live model would need to let a display go; the reading must not
    // even be asked for here.
    idle.seconds = 10000;
    make(false).startUp();
    power.reading = test::unplugged(50);
    model->start(AwakeDuration::minutes(1));
    settle();
    EXPECT_TRUE(model->state().isAwake());
    // The assertion is still taken, as deriving the state and holding what it needs do not depend
    // on being live.
    EXPECT_EQ(held().size(), 1u);
    EXPECT_FALSE(model->displayYielded());
    // With no wake requested, nothing would bring this model back when the minute is over; it
    // changes only when something else refreshes it.
    EXPECT_TRUE(clock.requested.empty());
    // Neither saved value may be written, so such a model leaves the stored session and suspension
    // as they were.
    EXPECT_EQ(backend->changesOf(Keys::savedSession), 0);
    EXPECT_EQ(backend->changesOf(Keys::automaticSuspendedUntil), 0);
    EXPECT_FALSE(power.isStarted());
    EXPECT_EQ(idle.reads, 0);
}

}  // namespace
}  // namespace beamwisp
