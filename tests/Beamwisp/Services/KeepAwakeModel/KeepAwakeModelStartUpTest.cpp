/*
 * Checks what a keep-awake model does from launch on: which readings it takes, which system
 * sources it follows, what it brings back from the stored preferences, and how later clock, power,
 * thermal, lock and preference events lead to a refresh. Two stored values run through the tests,
 * the manual session and the end of an automatic suspension; start-up judges them, and a refresh
 * writes them back only when they have changed. Anything start-up should see must be stored before
 * started() is called. Preference writes made later reach the model only when settle() runs the
 * queued work.
 */
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/PersistedSession.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/RecordingLogSink.hpp"
#include "support/TemporaryFolder.hpp"

#include <filesystem>
#include <limits>
#include <utility>

#include <QSignalSpy>

namespace beamwisp {
namespace {

namespace Keys = BeamwispDefaults;

class KeepAwakeModelStartUpTest : public test::KeepAwakeModelFixture {
protected:
    // Goes past the model and writes the encoded session straight to the preferences, as if an
    // earlier run had left it there. The dereference needs the encoding to succeed.
    void save(const AwakeSession& session) { defaults->set(Keys::savedSession, *PersistedSession{session}.encoded()); }
    // Empty both when nothing is stored and when the stored bytes do not decode, so an empty
    // result alone does not prove that the key is gone.
    std::optional<AwakeSession> saved() const {
        const auto decoded = PersistedSession::decode(defaults->data(Keys::savedSession));
        return decoded ? std::optional(decoded->session) : std::nullopt;
    }
};

TEST_F(KeepAwakeModelStartUpTest, StartUpTakesTheReadingsAndFollowsTheSystem) {
    power.reading = PowerReading{true, true, 64};
    thermal.level = ThermalLevel::fair;
    make();
    // Attached between make() and startUp(), so it counts only what start-up causes. The count is
    // read without settle(), which means the signal must have been given by the time startUp()
    // returns.
    QSignalSpy powerChanged(model.get(), &KeepAwakeModel::powerChanged);
    model->startUp();
    EXPECT_EQ(model->power(), power.reading);
    EXPECT_EQ(powerChanged.count(), 1);
    EXPECT_TRUE(power.isStarted());
    EXPECT_TRUE(clockChanges.isStarted());
    EXPECT_TRUE(events.isStarted());
}

// Nothing kept awake, nothing to pause: the thermal zones are read only while something is.
TEST_F(KeepAwakeModelStartUpTest, TheThermalLevelIsFollowedOnlyWhileSomethingIsKeptAwake) {
    thermal.level = ThermalLevel::fair;
    started();
    EXPECT_FALSE(thermal.isStarted());
    EXPECT_EQ(thermal.reads, 0);

    model->start(AwakeDuration::minutes(60));
    EXPECT_TRUE(thermal.isStarted());
    EXPECT_EQ(thermal.reads, 1);
    EXPECT_EQ(model->thermal(), ThermalLevel::fair);

    model->toggle();
    EXPECT_FALSE(thermal.isStarted());
    EXPECT_EQ(thermal.reads, 1);
    // This change comes while nobody follows the source, so the model stays at fair. The next
    // session start reads the level afresh, which is the second read, and only that brings in
    // serious.
    thermal.change(ThermalLevel::serious);
    EXPECT_EQ(model->thermal(), ThermalLevel::fair);

    model->start(AwakeDuration::minutes(60));
    EXPECT_EQ(model->thermal(), ThermalLevel::serious);
    EXPECT_EQ(thermal.reads, 2);
}

TEST_F(KeepAwakeModelStartUpTest, TheFirstRefreshWritesBothValuesAndAnUnchangedOneNothing) {
    started();
    // Even with no session and no suspension, the first refresh touches each key once, so that a
    // leftover from an earlier run cannot survive it.
    EXPECT_EQ(backend->changesOf(Keys::savedSession), 1);
    EXPECT_EQ(backend->changesOf(Keys::automaticSuspendedUntil), 1);

    backend->forget();
    model->refresh();
    pass(3600);
    EXPECT_TRUE(backend->writes.empty() && backend->removals.empty());

    model->start(AwakeDuration::minutes(120));
    EXPECT_EQ(backend->writes, std::vector<std::string>{Keys::savedSession});
    EXPECT_EQ(saved(), model->manualHolder()->session());
    // The session is stored as a start and a duration, not as the time remaining, so a minute
    // passing leaves the stored value equal and the write count at one.
    model->refresh();
    pass(60);
    EXPECT_EQ(backend->writes.size(), 1u);

    // The display choice is part of the stored session, so changing it makes the second write.
    model->setKeepDisplayOn(false);
    EXPECT_EQ(backend->writes.size(), 2u);
    EXPECT_EQ(saved()->keepDisplayOn, false);

    model->toggle();
    EXPECT_FALSE(defaults->object(Keys::savedSession));
    EXPECT_EQ(backend->changesOf(Keys::automaticSuspendedUntil), 0);
}

TEST_F(KeepAwakeModelStartUpTest, TheSuspensionIsSavedAsADate) {
    started();
    addRule();
    // Called on the controller, behind the model's back: nothing is saved until the refresh that
    // follows.
    model->controller().stopEverything(now(), user.context().calendar());
    model->refresh();
    // Unlike the session, which is stored as encoded data, the suspension is a plain date in the
    // preferences. Its value is the midnight that follows the stop.
    EXPECT_EQ(defaults->object(Keys::automaticSuspendedUntil),
              PropertyListValue(test::utcDate("2024-06-15T00:00:00Z")));
}

TEST_F(KeepAwakeModelStartUpTest, AFailedWriteIsLoggedAndTriedAgainAtTheNextRefresh) {
    started();
    // Created after started(), so the single record expected below can only come from the failed
    // write.
    const test::ScopedLogRecorder log;
    backend->failWrites = true;
    model->start(AwakeDuration::minutes(30));
    // A failed save does not hold up the session: the model is awake although nothing was stored.
    EXPECT_TRUE(model->state().isAwake());
    EXPECT_FALSE(defaults->object(Keys::savedSession));
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].category, "keep-awake");
    EXPECT_EQ(log.records()[0].level, LogLevel::error);

    backend->failWrites = false;
    // Nothing about the session has changed since the failure. The refresh writes it only because
    // a failed write does not count as saved; if it did, the unchanged value would be skipped for
    // good.
    model->refresh();
    EXPECT_EQ(saved(), model->manualHolder()->session());
}

// On a full disk the stop cannot be saved over the running session; the permit is gone before
// the write is tried, so a restart (with space again) never brings that session back. The user
// is told once, not at every failed save.
TEST_F(KeepAwakeModelStartUpTest, AStopThatCannotBeSavedIsNeverUndoneByARestart) {
    const test::TemporaryFolder folder;
    // Has to be set before started(), since the model must know the path when it starts its first
    // session.
    sessionPermit = folder.path() / "permit";
    defaults->set(Keys::resumeAfterRelaunch, true);
    started();
    model->start(AwakeDuration::minutes(120));
    const auto session = model->manualHolder()->session();
    EXPECT_TRUE(std::filesystem::exists(sessionPermit));

    const test::ScopedLogRecorder log;
    backend->failWrites = true;
    model->toggle();
    settle();
    EXPECT_FALSE(model->controller().manual());
    EXPECT_EQ(saved(), session);  // the stale session is still stored
    EXPECT_FALSE(std::filesystem::exists(sessionPermit));
    // Another start and stop under the same failure; the notification count below still has to be
    // one.
    model->start(AwakeDuration::minutes(30));
    model->toggle();
    settle();
    ASSERT_EQ(notifications.added.size(), 1u);
    EXPECT_EQ(notifications.added[0].identifier, KeepAwakeModel::diskFullIdentifier);
    EXPECT_EQ(notifications.added[0].title, "Beamwisp can't save its settings while the disk is full.");

    // The model goes while writes still fail, so the old two-hour session stays in the store.
    // Resuming is turned on and that session has time left, so the missing permit is what keeps
    // the next launch from restoring it.
    model.reset();
    backend->failWrites = false;
    started();
    EXPECT_FALSE(model->controller().manual());

    // With space again a saved session comes back as before.
    model->start(AwakeDuration::minutes(120));
    const auto restarted = model->manualHolder()->session();
    model.reset();
    started();
    ASSERT_TRUE(model->controller().manual());
    EXPECT_EQ(model->manualHolder()->session(), restarted);
}

// One launch: what was stored, the two settings, and what start-up must leave. A session that can
// be resumed wins over start on launch; otherwise start on launch, if set, begins the default 45
// minutes with the display on. A 120-minute session started at -1800 ends at 5400, so 90 minutes
// are left and it resumes with its old start; a 60-minute one started at -7200 ended at -3600 and
// is dropped.
struct Restore {
    const char* name;
    std::optional<AwakeSession> saved;  // started relative to the launch
    bool resumeAfterRelaunch;
    bool startOnLaunch;
    std::optional<AwakeSession> expected;  // the manual session after start-up, relative too
    const char* event;
};

// Dates in the table count from the launch (Date{0} is the moment of launch).
const Restore kRestores[] = {
    {"a session with time left is resumed as it was", AwakeSession{Date{-1800}, AwakeDuration::minutes(120), false},
     true, true, AwakeSession{Date{-1800}, AwakeDuration::minutes(120), false}, "Restored: Session for 2 hours"},
    {"without resuming, a session of the default duration starts",
     AwakeSession{Date{-1800}, AwakeDuration::minutes(120), false}, false, true,
     AwakeSession{Date{0}, AwakeDuration::minutes(45), true}, "Session for 45 minutes"},
    {"an ended session is not restored", AwakeSession{Date{-7200}, AwakeDuration::minutes(60), false}, true, false,
     std::nullopt, ""},
    {"an ended session leaves it to start on launch", AwakeSession{Date{-7200}, AwakeDuration::minutes(60), false},
     true, true, AwakeSession{Date{0}, AwakeDuration::minutes(45), true}, "Session for 45 minutes"},
    {"an indefinite session is saved but never restored", AwakeSession{Date{-60}, AwakeDuration::indefinitely(), false},
     true, false, std::nullopt, ""},
    {"nothing saved, nothing started", std::nullopt, true, false, std::nullopt, ""},
    // Its start is ahead of the launch: the clock was set back an hour since it was saved.
    {"a week-long session comes back after the clock was set back",
     AwakeSession{Date{3600}, AwakeDuration::minutes(10080), false}, true, false,
     AwakeSession{Date{3600}, AwakeDuration::minutes(10080), false}, "Restored: Session for 168 hours"},
};

AwakeSession atLaunch(AwakeSession session, Date launch) {
    // The table's start is read as an offset in seconds, so -1800 becomes half an hour before
    // launch. Only the start moves: a duration that holds a fixed end date would not be shifted
    // along with it.
    session.start = launch.adding(session.start.secondsSinceReferenceDate);
    return session;
}

TEST_F(KeepAwakeModelStartUpTest, TheSavedSessionOrStartOnLaunch) {
    for (const auto& restore : kRestores) {
        SCOPED_TRACE(restore.name);
        // Differs from every duration in the table, so a session of 45 minutes can only be one
        // freshly started on launch and not a restored one.
        defaults->set(Keys::defaultDuration, "m:45");
        defaults->set(Keys::resumeAfterRelaunch, restore.resumeAfterRelaunch);
        defaults->set(Keys::startOnLaunch, restore.startOnLaunch);
        if (restore.saved) save(atLaunch(*restore.saved, now()));
        started();
        const auto manual = model->controller().manual();
        EXPECT_EQ(manual ? manual->session() : std::nullopt,
                  restore.expected ? std::optional(atLaunch(*restore.expected, now())) : std::nullopt);
        EXPECT_EQ(lastEvent(), restore.event);
        // After start-up the store must agree with what runs. A session that was not restored is
        // therefore cleared or replaced, and does not wait for the following launch.
        EXPECT_EQ(saved(), manual ? manual->session() : std::nullopt);
        // The model is destroyed before the key is cleared, so it cannot react to the removal, and
        // the next row begins with nothing stored.
        model.reset();
        defaults->removeObject(Keys::savedSession);
    }
}

TEST_F(KeepAwakeModelStartUpTest, UnreadableSavedDataIsIgnoredAndReplaced) {
    defaults->set(Keys::savedSession, Data{'{', 'x'});
    // Gives the model a session of its own to save, which shows that the unreadable bytes are
    // overwritten and not merely skipped.
    defaults->set(Keys::startOnLaunch, true);
    started();
    EXPECT_TRUE(model->controller().manual());
    EXPECT_EQ(saved(), model->controller().manual()->session());
}

// Each restart would otherwise arm the end's timer again and save the session again.
TEST_F(KeepAwakeModelStartUpTest, ASavedSessionEndingBeyondAWeekIsDroppedWithALogLine) {
    // Ends far out of range, reached through the end date, the minute count or the start. The
    // largest minute count, multiplied by 60, would not even fit a 64-bit number of seconds. The
    // limit is not strictly a week from launch: the week-long session in the table above starts
    // 3600 seconds ahead, ends 608400 seconds after launch and is still restored.
    const std::pair<const char*, AwakeSession> absurd[] = {
        {"until 1e300", AwakeSession{now(), AwakeDuration::until(Date{1e300}), false}},
        {"until 9.3e18 Unix seconds", AwakeSession{now(), AwakeDuration::until(Date::fromUnix(9.3e18)), false}},
        {"until the year 10000", AwakeSession{now(), AwakeDuration::until(Date::fromUnix(253402300800.0)), false}},
        {"the most minutes there are",
         AwakeSession{now(), AwakeDuration::minutes(std::numeric_limits<long long>::max()), false}},
        {"started a year ahead", AwakeSession{now().adding(365 * 86400.0), AwakeDuration::minutes(60), false}},
    };
    defaults->set(Keys::resumeAfterRelaunch, true);
    for (const auto& [name, session] : absurd) {
        SCOPED_TRACE(name);
        save(session);
        const test::ScopedLogRecorder log;
        started();
        EXPECT_FALSE(model->controller().manual());
        EXPECT_FALSE(saved());
        // One line for each launch that finds such a session. Since the session is also removed
        // from the store, a later launch has nothing left to report.
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].level, LogLevel::error);
        model.reset();
    }
}

struct Suspension {
    const char* name;
    // A general stored value and not a Date, so that a row can hold something of the wrong type.
    PropertyListValue stored;
    std::optional<Date> restored;
};

TEST_F(KeepAwakeModelStartUpTest, ASuspensionThatHasNotEndedIsRestoredBeforeTheSession) {
    const Date midnight = test::utcDate("2024-06-15T00:00:00Z");
    // The number in the last row is the very count of seconds of the valid midnight in the first,
    // so only its type can be the reason for refusing it. The middle row ended one second before
    // the launch.
    const Suspension suspensions[] = {
        {"until midnight, before midnight", midnight, midnight},
        {"one that has ended", start().adding(-1), std::nullopt},
        {"a number is not a date", midnight.secondsSinceReferenceDate, std::nullopt},
    };
    for (const auto& suspension : suspensions) {
        SCOPED_TRACE(suspension.name);
        defaults->set(Keys::automaticSuspendedUntil, suspension.stored);
        started();
        EXPECT_EQ(model->automaticSuspendedUntil(), suspension.restored);
        // The model reports the suspension but the controller applies it, so both have to hold the
        // restored date.
        EXPECT_EQ(model->controller().automaticSuspendedUntil(), suspension.restored);
        if (suspension.restored) {
            EXPECT_EQ(defaults->object(Keys::automaticSuspendedUntil), PropertyListValue(*suspension.restored));
        } else {
            EXPECT_FALSE(defaults->object(Keys::automaticSuspendedUntil));
        }
    }
}

// A suspension lasts until the next day begins; a stored one that ends later was never the
// program's, and would keep automatic reasons off for as long as it says.
TEST_F(KeepAwakeModelStartUpTest, ASavedSuspensionEndingAfterTheNextMidnightIsDroppedWithALogLine) {
    // The first row marks the boundary: midnight itself is accepted by the test above, and one
    // second later is already too late.
    const std::pair<const char*, Date> absurd[] = {
        {"a second past the next midnight", test::utcDate("2024-06-15T00:00:01Z")},
        {"a week ahead", start().adding(7 * 86400.0)},
        {"the year 10000", Date::fromUnix(253402300800.0)},
        {"1e300", Date{1e300}},
    };
    for (const auto& [name, until] : absurd) {
        SCOPED_TRACE(name);
        defaults->set(Keys::automaticSuspendedUntil, until);
        const test::ScopedLogRecorder log;
        started();
        EXPECT_EQ(model->controller().automaticSuspendedUntil(), std::nullopt);
        EXPECT_FALSE(defaults->object(Keys::automaticSuspendedUntil));
        ASSERT_EQ(log.records().size(), 1u);
        EXPECT_EQ(log.records()[0].category, "keep-awake");
        EXPECT_EQ(log.records()[0].level, LogLevel::error);
        model.reset();
    }
}

// Starting a session on launch ends the suspension, as every start does; it comes after the restore.
TEST_F(KeepAwakeModelStartUpTest, StartingOnLaunchEndsARestoredSuspension) {
    defaults->set(Keys::automaticSuspendedUntil, test::utcDate("2024-06-15T00:00:00Z"));
    defaults->set(Keys::startOnLaunch, true);
    started();
    EXPECT_TRUE(model->controller().manual());
    // The stored suspension is still running and would be restored on its own. Were the session
    // started first, the restore would put the suspension back and automatic reasons would be
    // paused here.
    EXPECT_FALSE(model->automaticPaused());
}

TEST_F(KeepAwakeModelStartUpTest, ABurstOfPreferenceWritesIsOneReloadAndOneRefresh) {
    started();
    model->start(AwakeDuration::minutes(60));
    // Empties the queue first, so the one pending job counted below belongs to the burst alone.
    settle();
    QSignalSpy settings(model.get(), &KeepAwakeModel::settingsChanged);
    // While a timed session runs, each refresh asks the clock for one wake, so the number of
    // requests serves as a count of refreshes here and in the tests below.
    const auto refreshes = clock.requested.size();

    defaults->set(Keys::screenSaverEnabled, true);
    defaults->set(Keys::endOnLock, true);
    defaults->set(Keys::closedLidEnabled, true);
    // The first write queues the reload and the next two find it already waiting.
    EXPECT_EQ(queue.pendingCount(), 1u);
    settle();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(clock.requested.size(), refreshes + 1);
    EXPECT_TRUE(model->settings().endOnLock);
    EXPECT_EQ(model->safety().settings(), model->settings().safety);

    // Leaves the live settings as they were, so the reload ends without a signal and without a
    // refresh.
    defaults->set("beamwisp.panel.showMore", true);
    settle();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(clock.requested.size(), refreshes + 1);
}

TEST_F(KeepAwakeModelStartUpTest, AutomaticModeFollowsItsStoredValue) {
    started();
    addRule();
    // Written to the store and not through setAutomaticEnabled(), so the change arrives with the
    // queued reload. The rule's holder is kept and listed as ignored, ready for when the mode
    // comes back on.
    defaults->set(Keys::automaticRules, false);
    settle();
    EXPECT_FALSE(model->automaticEnabled());
    EXPECT_EQ(model->ignoredAutomaticHolders().size(), 1u);
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
}

TEST_F(KeepAwakeModelStartUpTest, AClockJumpRefreshes) {
    for (const ClockChange change : {ClockChange::clockSet, ClockChange::timeZone}) {
        started();
        model->start(AwakeDuration::minutes(60));
        clock.set(now().adding(7200));
        // The clock is now an hour past the session's end, yet the state is still awake: it is
        // derived only in a refresh, and moving the clock does not cause one. The change event
        // does, for either kind, before emit() returns.
        EXPECT_TRUE(model->state().isAwake());
        clockChanges.emit(change);
        EXPECT_EQ(model->state(), KeepAwakeState::idle());
    }
}

TEST_F(KeepAwakeModelStartUpTest, AWakeReadsThePowerSourceAgainAndRefreshes) {
    started();
    model->start(AwakeDuration::minutes(60));
    clock.set(now().adding(7200));
    // The source does not announce this reading, as it might change while the machine sleeps. The
    // model can learn of it only by asking again on wake.
    power.reading = PowerReading{true, false, 90};
    events.emit(SystemEvent::didWake);
    EXPECT_EQ(model->power(), power.reading);
    EXPECT_EQ(model->state(), KeepAwakeState::idle());
}

struct Lock {
    const char* name;
    bool endOnLock;
    bool manual;
    bool manualAfter;
};

TEST_F(KeepAwakeModelStartUpTest, LockingTheScreenEndsOnlyTheUsersSessionAndOnlyWhenAsked) {
    const Lock locks[] = {
        {"a session ends on lock", true, true, false},
        {"without the setting it runs on", false, true, true},
        {"without a session nothing happens", true, false, false},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.name);
        defaults->set(Keys::endOnLock, lock.endOnLock);
        started();
        // Present in each row to show that locking leaves automatic holders alone, even where it
        // ends the user's session.
        addRule();
        if (lock.manual) model->start(AwakeDuration::minutes(60));
        const auto refreshes = clock.requested.size();
        events.emit(SystemEvent::screenLocked);
        EXPECT_EQ(model->controller().manual().has_value(), lock.manualAfter);
        EXPECT_TRUE(model->hasAutomaticHolders());
        if (lock.manual && !lock.manualAfter) {
            EXPECT_EQ(lastEvent(), "Screen locked: Session for 1 hour");
        } else {
            EXPECT_EQ(clock.requested.size(), refreshes) << "no refresh";
        }
        model->removeHolder(ruleHolder(now()), false);
    }
}

TEST_F(KeepAwakeModelStartUpTest, OtherSystemEventsChangeNothing) {
    started();
    // Gives a refresh something to ask a wake for; without it the count could not reveal one.
    model->start(AwakeDuration::minutes(60));
    const auto refreshes = clock.requested.size();
    for (const auto event :
         {SystemEvent::willSleep, SystemEvent::screenUnlocked, SystemEvent::lidClosed, SystemEvent::sessionInactive}) {
        events.emit(event);
    }
    EXPECT_EQ(clock.requested.size(), refreshes);
}

TEST_F(KeepAwakeModelStartUpTest, APowerChangeRefreshesOnlyWhenTheReadingDiffers) {
    started();
    model->start(AwakeDuration::minutes(60));
    const auto refreshes = clock.requested.size();
    // Announces the reading the model already has, which is compared and ignored.
    power.change(power.reading);
    EXPECT_EQ(clock.requested.size(), refreshes);
    power.change(PowerReading{true, false, 99});
    EXPECT_EQ(clock.requested.size(), refreshes + 1);
    EXPECT_EQ(model->power(), power.reading);
}

TEST_F(KeepAwakeModelStartUpTest, AThermalChangeAlwaysRefreshes) {
    started();
    // Needed because the thermal source is followed only while something is kept awake. Unlike
    // power readings, reported levels are not filtered: two reports make two refreshes.
    model->start(AwakeDuration::minutes(60));
    const auto refreshes = clock.requested.size();
    thermal.change(ThermalLevel::nominal);
    thermal.change(ThermalLevel::fair);
    EXPECT_EQ(model->thermal(), ThermalLevel::fair);
    EXPECT_EQ(clock.requested.size(), refreshes + 2);
}

TEST_F(KeepAwakeModelStartUpTest, AModelThatIsNotLiveReadsAndRestoresNothing) {
    save(AwakeSession{start().adding(-60), AwakeDuration::minutes(120), false});
    // A live model would have a session after this, so the missing one below is due to
    // make(false).
    defaults->set(Keys::startOnLaunch, true);
    make(false).startUp();
    settle();
    EXPECT_EQ(power.reads + thermal.reads, 0);
    EXPECT_FALSE(power.isStarted() || thermal.isStarted() || clockChanges.isStarted() || events.isStarted());
    EXPECT_FALSE(model->controller().manual());
}

// Handlers hold the model weakly: a source that outlives it tells nobody.
TEST_F(KeepAwakeModelStartUpTest, SourcesThatOutliveTheModelReachNothing) {
    started();
    model.reset();
    EXPECT_FALSE(power.isStarted() || thermal.isStarted() || clockChanges.isStarted() || events.isStarted());
    // There is nothing to expect after this: the test passes if the write and the queued work do
    // not reach into the destroyed model.
    defaults->set(Keys::endOnLock, true);
    settle();
}

}  // namespace
}  // namespace beamwisp
