/*
 * Checks the operations the user and the panel call on the keep-awake model: starting, stopping,
 * extending, removing holders, and switching the display choice and automatic mode. An operation
 * changes the controller or a stored setting, and a refresh then derives the state, holds or
 * releases the assertion, saves, and asks the clock for the next wake. Observers of the state hear
 * of it on a later turn, which is why tests call settle() before counting its signals. A change
 * made directly on controller() stays out of the state until a refresh.
 */
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

#include <QSignalSpy>

#include <functional>
#include <thread>

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;
using StateKind = KeepAwakeState::Kind;

class KeepAwakeModelTest : public test::KeepAwakeModelFixture {};

TEST_F(KeepAwakeModelTest, TheOldAutomaticModeKeyMovesBeforeTheDefaultsAreRegistered) {
    // The registered default for automatic mode is on, so the model can be off only if this value
    // was moved to the new key before it looked. Moving also removes the old key, so it cannot
    // override a later choice.
    defaults->set(PanelDefaults::legacyAutomaticMode, false);
    make();
    EXPECT_FALSE(model->automaticEnabled());
    EXPECT_FALSE(model->controller().automaticEnabled());
    EXPECT_FALSE(defaults->hasStoredValue(PanelDefaults::legacyAutomaticMode));
    EXPECT_EQ(defaults->object(Keys::automaticRules), PropertyListValue(false));
}

TEST_F(KeepAwakeModelTest, MakingTheModelRegistersTheDefaultsAndTouchesNothingOfTheSystem) {
    make();
    // Readable although nothing was written: registered defaults answer for missing keys, and the
    // backend's list of writes stays empty.
    EXPECT_EQ(defaults->object(AlertDefaults::safety), PropertyListValue(true));
    EXPECT_EQ(defaults->object(PanelDefaults::showMore), PropertyListValue(false));
    EXPECT_EQ(model->settings(), LiveSettings::load(*defaults));
    EXPECT_TRUE(model->automaticEnabled());
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    // A stand-by value until startUp() takes a real reading; the read counts below are still zero.
    EXPECT_EQ(model->power(), PowerReading::desktop());
    EXPECT_EQ(power.reads + thermal.reads, 0);
    EXPECT_FALSE(power.isStarted() || thermal.isStarted() || clockChanges.isStarted() || events.isStarted());
    EXPECT_TRUE(assertions->calls().empty());
    EXPECT_TRUE(clock.requested.empty());
    EXPECT_TRUE(backend->writes.empty());
}

TEST_F(KeepAwakeModelTest, ToggleStartsTheDefaultDurationAndThenStopsWithTheReasonStopped) {
    defaults->set(Keys::defaultDuration, "m:30");
    started();
    // The result tells whether a session runs afterwards: true here, false for the second call.
    EXPECT_TRUE(model->toggle());
    settle();
    ASSERT_EQ(model->state().kind(), StateKind::awake);
    EXPECT_EQ(model->manualHolder()->label, "Session for 30 minutes");
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(1800));
    ASSERT_EQ(held().size(), 1u);
    // No display choice was made, so this kind comes from the default, which keeps the display on.
    EXPECT_EQ(held()[0].kind, AssertionKind::display);
    EXPECT_EQ(held()[0].name, "Beamwisp");
    EXPECT_EQ(held()[0].details, "Session for 30 minutes");

    EXPECT_FALSE(model->toggle());
    settle();
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(lastEvent(), "Stopped: Session for 30 minutes");
    // The user stopped the session, so what is set to happen at a session's end must not run.
    EXPECT_EQ(lifecycle->endActionRuns(), 0);
}

TEST_F(KeepAwakeModelTest, ToggleWithOnlyAutomaticHoldersStartsASession) {
    started();
    addRule();
    ASSERT_TRUE(model->hasAutomaticHolders());
    // Looks only at the manual session. An automatic holder already keeps the machine awake, but
    // toggle() starts a session beside it and does not stop anything, hence two holders.
    EXPECT_TRUE(model->toggle());
    EXPECT_TRUE(model->controller().manual());
    EXPECT_EQ(model->state().holders().size(), 2u);
}

TEST_F(KeepAwakeModelTest, StartKeepsTheRunningSessionsDisplayChoice) {
    defaults->set(Keys::keepDisplayOn, false);
    started();
    model->start(AwakeDuration::minutes(30));
    EXPECT_FALSE(model->manualHolder()->wantsDisplay);

    model->start(AwakeDuration::minutes(30), true);
    // No display choice is given, so it is taken from the running session, which was started with
    // true, and not from the stored setting, which is still false. The setting counts only when no
    // session runs, as in the first start above.
    model->start(AwakeDuration::minutes(60));
    EXPECT_TRUE(model->manualHolder()->wantsDisplay);
    EXPECT_EQ(model->manualHolder()->label, "Session for 1 hour");

    model->start(AwakeDuration::minutes(60), false);
    EXPECT_FALSE(model->manualHolder()->wantsDisplay);
}

TEST_F(KeepAwakeModelTest, StartClosesThePanelsInlineEditor) {
    started();
    model->setPanelFocus(PanelFocus::custom);
    QSignalSpy focus(model.get(), &KeepAwakeModel::panelFocusChanged);
    model->start(AwakeDuration::minutes(15));
    EXPECT_EQ(model->panelFocus(), std::nullopt);
    EXPECT_EQ(focus.count(), 1);
}

// One way for a holder to go. End actions are suppressed whenever the user did it, for either kind
// of holder. The automation callback hears of automatic holders only, whoever removed them. The
// event gets its "Stopped" prefix only when the user ends the manual session.
struct Removal {
    const char* name;
    bool manual;
    bool userInitiated;
    const char* event;
    bool suppressed;
    int toldToAutomation;
};

const Removal kRemovals[] = {
    {"the user stops the manual session", true, true, "Stopped: Session until you stop it", true, 0},
    {"the manual holder goes without a stop reason", true, false, "Session until you stop it", false, 0},
    {"the user removes an automatic holder", false, true, "Plugged in", true, 1},
    {"an automatic holder goes by itself", false, false, "Plugged in", false, 1},
};

TEST_F(KeepAwakeModelTest, RemovingAHolder) {
    for (const auto& removal : kRemovals) {
        SCOPED_TRACE(removal.name);
        started();
        std::vector<std::string> told;
        model->setOnAutomaticHolderRemoved([&](const Holder& holder) { told.push_back(holder.id); });
        removal.manual ? model->start(AwakeDuration::indefinitely()) : addRule();
        settle();
        // A copy, since the removal below takes the holder out of the very list it comes from.
        const Holder holder = model->state().holders().at(0);
        // Drops the change reported for the start, so the one expected below is the removal.
        lifecycle->changes.clear();

        model->removeHolder(holder, removal.userInitiated);
        settle();
        EXPECT_EQ(model->state(), KeepAwakeState::idle());
        EXPECT_EQ(lastEvent(), removal.event);
        ASSERT_EQ(lifecycle->changes.size(), 1u);
        EXPECT_EQ(lifecycle->changes[0].endActionsSuppressed, removal.suppressed);
        EXPECT_EQ(static_cast<int>(told.size()), removal.toldToAutomation);
    }
}

TEST_F(KeepAwakeModelTest, SettingTheEndToNoMinutesStillRefreshes) {
    started();
    model->controller().startManual(AwakeDuration::minutes(30), false, now());
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    // Zero minutes leaves the end at 1800 seconds, yet the state turns from idle to awake, which
    // shows that the refresh ran all the same.
    model->setManualEnd(0);
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(1800));
    EXPECT_TRUE(model->state().isAwake());

    // Counts from now and not from the old end: 90 minutes give 5400 seconds, where adding to the
    // 30 would give 7200.
    model->setManualEnd(90);
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(5400));
}

TEST_F(KeepAwakeModelTest, ExtendingMovesTheEndOfATimedSessionOnly) {
    started();
    model->start(AwakeDuration::minutes(30));
    // Counts from the current end, unlike setManualEnd(): 30 and 15 minutes make 2700 seconds.
    model->extend(15);
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(2700));
    model->extend(0);
    EXPECT_EQ(model->manualHolder()->expiry, now().adding(2700));
    // The panel's and the alerts' extensions, however many, end at most a week ahead.
    for (int i = 0; i < 3; ++i) model->extend(10080);
    EXPECT_EQ(model->manualHolder()->expiry, AwakeDuration::latestEnd(now()));
}

TEST_F(KeepAwakeModelTest, KeepDisplayOnChangesTheSettingWithoutASessionAndOnlyTheSessionWithOne) {
    started();
    model->setKeepDisplayOn(false);
    EXPECT_EQ(defaults->object(Keys::keepDisplayOn), PropertyListValue(false));
    // The stored value changes at once, but the model's own settings follow only with the queued
    // reload.
    settle();
    EXPECT_FALSE(model->settings().keepDisplayOn);

    model->start(AwakeDuration::minutes(30));
    model->setKeepDisplayOn(true);
    EXPECT_TRUE(model->manualHolder()->wantsDisplay);
    EXPECT_EQ(held().at(0).kind, AssertionKind::display);
    EXPECT_EQ(defaults->object(Keys::keepDisplayOn), PropertyListValue(false));

    model->toggle();
    // The first toggle ends the session and its display choice with it; this one starts a new
    // session, which takes the stored setting, still false.
    model->toggle();
    EXPECT_FALSE(model->manualHolder()->wantsDisplay);
}

TEST_F(KeepAwakeModelTest, TurningAutomaticModeOnWhileSuspendedLiftsTheSuspension) {
    started();
    addRule();
    model->controller().stopEverything(now(), user.context().calendar());
    model->refresh();
    ASSERT_TRUE(model->automaticPaused());
    EXPECT_EQ(model->suspendedAutomaticHolders().size(), 1u);

    // Automatic mode was never off here, only suspended, so the call cannot stop at finding the
    // mode already on: lifting the suspension is its whole effect.
    model->setAutomaticEnabled(true);
    EXPECT_FALSE(model->automaticPaused());
    EXPECT_TRUE(model->hasAutomaticHolders());
    EXPECT_EQ(lastEvent(), "Automatic holders resumed");
}

TEST_F(KeepAwakeModelTest, TurningAutomaticModeOffAndOnAgain) {
    started();
    addRule();
    QSignalSpy automatic(model.get(), &KeepAwakeModel::automaticEnabledChanged);
    model->setAutomaticEnabled(false);
    EXPECT_FALSE(model->automaticEnabled());
    EXPECT_EQ(defaults->object(Keys::automaticRules), PropertyListValue(false));
    // With the mode off a holder counts as ignored, not as suspended, and is kept: turning the
    // mode on again brings it back without adding the rule anew.
    EXPECT_EQ(model->ignoredAutomaticHolders().size(), 1u);
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
    EXPECT_TRUE(model->showsAutomationSwitch());
    settle();
    // Switching off is the user's own act, so the end of the automatic holder must not run the end
    // actions.
    EXPECT_EQ(lifecycle->changes.back().endActionsSuppressed, true);

    model->setAutomaticEnabled(true);
    settle();
    EXPECT_TRUE(model->ignoredAutomaticHolders().empty());
    EXPECT_TRUE(model->state().isAwake());
    EXPECT_EQ(automatic.count(), 2);
}

TEST_F(KeepAwakeModelTest, TheAutomationSwitchShowsOnlyWithSomethingToSay) {
    started();
    EXPECT_FALSE(model->showsAutomationSwitch());
    QSignalSpy configured(model.get(), &KeepAwakeModel::automationConfiguredChanged);
    model->setAutomationConfigured(true);
    // The same value again, which must not signal a second time.
    model->setAutomationConfigured(true);
    EXPECT_TRUE(model->showsAutomationSwitch());
    EXPECT_EQ(configured.count(), 1);
}

// A refresh that derives the same values again tells nobody.
TEST_F(KeepAwakeModelTest, PropertiesNotifyOnlyOnARealChange) {
    started();
    QSignalSpy state(model.get(), &KeepAwakeModel::stateChanged);
    QSignalSpy failed(model.get(), &KeepAwakeModel::assertionFailedChanged);
    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(state.count(), 1);
    model->refresh();
    model->refresh();
    settle();
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(failed.count(), 0);
}

// An observer runs on a later turn, when the refresh has done everything, saving included; a
// refresh it asks for then runs at once and whole.
TEST_F(KeepAwakeModelTest, ChangesMadeByARefreshAreToldOnceItHasFinished) {
    started();
    QSignalSpy state(model.get(), &KeepAwakeModel::stateChanged);
    // Starts empty so that an observer never called can be told apart from one called before the
    // session was saved.
    std::optional<bool> savedWhenTold;
    std::size_t wakesAfterItsRefresh = 0;
    QObject::connect(model.get(), &KeepAwakeModel::stateChanged, model.get(), [&] {
        savedWhenTold = defaults->object(Keys::savedSession).has_value();
        const auto before = clock.requested.size();
        // Derives the same state again and therefore signals nothing. Otherwise each notification
        // would lead to another, and the count below would not stay at one.
        model->refresh();
        wakesAfterItsRefresh = clock.requested.size() - before;
    });
    model->start(AwakeDuration::minutes(30));
    // start() has returned and its refresh is done, yet nobody has been told: delivery waits for
    // settle().
    EXPECT_EQ(state.count(), 0);
    settle();
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(savedWhenTold, true);
    EXPECT_EQ(wakesAfterItsRefresh, 1u);
}

TEST_F(KeepAwakeModelTest, TheManualHolderComesFromTheStateElseFromTheController) {
    started();
    EXPECT_EQ(model->manualHolder(), std::nullopt);
    // Without a refresh the state does not know this session, so manualHolder() has to fall back
    // on the controller.
    model->controller().startManual(AwakeDuration::minutes(5), false, now());
    EXPECT_EQ(model->manualHolder(), model->controller().manual());
}

// Also an operation that would change only a stored setting, and never reaches a refresh.
TEST_F(KeepAwakeModelTest, UseOffTheMainThreadStopsTheProgram) {
    // In this style the test program is run afresh for the child process and not simply forked,
    // which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        std::function<void(KeepAwakeModel&)> use;
    } uses[] = {
        {"a refresh", [](KeepAwakeModel& model) { model.refresh(); }},
        {"keeping the display on without a session", [](KeepAwakeModel& model) { model.setKeepDisplayOn(false); }},
    };
    started();
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        // The statement runs in a child process, so the abort does not end the test run. The join
        // keeps the child from finishing before the worker has made its call.
        EXPECT_DEATH(
            {
                std::thread worker([&] { use.use(*model); });
                worker.join();
            },
            "off the main thread");
    }
}

TEST_F(KeepAwakeModelTest, ShuttingDownReleasesTheAssertionAndCancelsTheWake) {
    started();
    model->start(AwakeDuration::minutes(30));
    // The wake asked for on account of the session's end. It has to be cancelled, or it would
    // still go off after the shutdown.
    ASSERT_EQ(clock.pendingWakes().size(), 1u);
    model->shutDown();
    // Checked without settle(): the assertion must be released by the time shutDown() returns, as
    // no later turn may come.
    EXPECT_TRUE(held().empty());
    EXPECT_TRUE(clock.pendingWakes().empty());
}

}  // namespace
}  // namespace beamwisp
