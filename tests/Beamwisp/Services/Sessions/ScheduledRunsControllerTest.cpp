#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

#include <QSignalSpy>

#include "support/Beamwisp/RecordingSessionServices.hpp"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

using test::FakeWakes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::StartsWith;

// The scheduled runs over a keep-awake model whose services record, with a clock and a main queue
// that move only when the test moves them (09:00 UTC, US English).
class ScheduledRunsControllerTest : public test::KeepAwakeModelFixture {
protected:
    FakeWakes wakes;
    std::unique_ptr<ScheduledRunsController> runs;

    void SetUp() override { started(); }

    ScheduledRunsController& make() {
        runs = std::make_unique<ScheduledRunsController>(*defaults,
                                                         ScheduledRunsController::Surroundings{clock, queue, wakes});
        return *runs;
    }
    ScheduledRunsController& startRuns() {
        make().start(*model);
        settle();
        return *runs;
    }
    bool add(const ScheduledRun& run) {
        const bool added = runs->add(run);
        settle();
        return added;
    }

    static ScheduledRun manual(std::string id, Date start, long long minutes = 30, bool keepAwakeUntil = false) {
        return ScheduledRun(std::move(id), start, minutes, keepAwakeUntil, ScheduledRun::Source::manual, false);
    }
    static ScheduledRun usageLimit(std::string id, Date start) {
        return ScheduledRun(std::move(id), start, 30, false, ScheduledRun::Source::usageLimit, false);
    }
    Date in(double seconds) const { return now().adding(seconds); }

    void store(const std::vector<ScheduledRun>& stored) {
        defaults->set(BeamwispDefaults::scheduledRuns, *ScheduledRunList(stored).encoded());
    }
    ScheduledRunList stored() const {
        return ScheduledRunList::decode(defaults->data(BeamwispDefaults::scheduledRuns));
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> ids;
        for (const auto& run : runs->list().runs()) ids.push_back(run.id);
        return ids;
    }
    std::vector<std::string> modelHolderIDs() const {
        std::vector<std::string> ids;
        for (const auto& holder : model->state().holders()) ids.push_back(holder.id);
        return ids;
    }
    std::optional<Holder> modelHolder(const std::string& id) const {
        for (const auto& holder : model->state().holders())
            if (holder.id == id) return holder;
        return std::nullopt;
    }
    // Every refresh of the model arms its wake again, 0.05 s after its next deadline; with one run
    // holder in the model that is the run's end, so these requests count the model's refreshes.
    long modelRefreshesFor(Date runEnd) const {
        return std::count(clock.requested.begin(), clock.requested.end(), runEnd.adding(KeepAwakeModel::wakeDelay));
    }
};

TEST_F(ScheduledRunsControllerTest, AFutureRunAsksForAWakeAtItsStart) {
    struct Case {
        const char* name;
        bool accepts;
        WakeSupport support;
        bool wakeScheduled;
    };
    const Case cases[] = {
        {"the system takes the wake", true, WakeSupport::available, true},
        {"the program lacks the privilege", false, WakeSupport::needsPrivileges, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wakes = FakeWakes{};
        wakes.accepts = c.accepts;
        defaults->removeObject(BeamwispDefaults::scheduledRuns);
        startRuns();
        EXPECT_EQ(runs->wakeSupport(), WakeSupport::unknown);
        QSignalSpy supportChanges(runs.get(), &ScheduledRunsController::wakeSupportChanged);

        EXPECT_TRUE(add(manual("later", in(3600))));
        // No lead time: the wake is at the start itself.
        EXPECT_THAT(wakes.requests, ElementsAre(Pair("later", in(3600))));
        EXPECT_EQ(runs->wakeSupport(), c.support);
        EXPECT_EQ(supportChanges.count(), 1);
        ASSERT_EQ(stored().runs().size(), 1u);
        EXPECT_EQ(stored().runs()[0].wakeScheduled, c.wakeScheduled);
        EXPECT_EQ(runs->list(), stored());
        // Nothing to keep awake yet: the run waits without holding the computer.
        EXPECT_THAT(modelHolderIDs(), IsEmpty());
    }
}

TEST_F(ScheduledRunsControllerTest, AUsageLimitResetingWithinTheLeadStartsAtOnceWithoutAWake) {
    startRuns();
    EXPECT_TRUE(runs->addUsageLimitRun("Usage limit reached. Resets at 9:01am"));
    settle();
    ASSERT_EQ(runs->list().runs().size(), 1u);
    const ScheduledRun run = runs->list().runs()[0];
    EXPECT_EQ(run.date, in(60 - ScheduledRunList::usageLimitLead));
    EXPECT_EQ(run.source, ScheduledRun::Source::usageLimit);
    // The start has passed, so no wake is asked for, and the note says wakes are not available.
    EXPECT_THAT(wakes.requests, IsEmpty());
    EXPECT_EQ(runs->wakeSupport(), WakeSupport::needsPrivileges);
    const auto holder = modelHolder(run.holderID());
    ASSERT_TRUE(holder);
    EXPECT_THAT(holder->label, StartsWith("Agent limit reset until 9:29"));
    EXPECT_EQ(holder->expiry, run.end());
    EXPECT_TRUE(model->state().isAwake());
}

TEST_F(ScheduledRunsControllerTest, AMessageWithoutAResetTimeAddsNothing) {
    startRuns();
    EXPECT_FALSE(runs->addUsageLimitRun("Usage limit reached."));
    EXPECT_THAT(runs->list().runs(), IsEmpty());
    EXPECT_FALSE(defaults->data(BeamwispDefaults::scheduledRuns));
}

TEST_F(ScheduledRunsControllerTest, ASecondUsageLimitRunReplacesTheFirstWhoseHolderStaysUntilItsEnd) {
    // The first run got its wake when it was planned, and is under way now.
    ScheduledRun first = usageLimit("first", in(-60));
    first.wakeScheduled = true;
    store({first, manual("manual", in(7200))});
    startRuns();
    ASSERT_TRUE(modelHolder(first.holderID()));
    const Holder firstHolder = *modelHolder(first.holderID());

    ASSERT_TRUE(add(usageLimit("second", in(3600))));
    EXPECT_EQ(ids(), (std::vector<std::string>{"second", "manual"}));
    EXPECT_THAT(wakes.cancels, ElementsAre("first"));
    // Its holder is not taken out: it lapses at the replaced run's own end.
    EXPECT_EQ(modelHolder(first.holderID()), firstHolder);
    pass(first.end().secondsSince(now()) - 1);
    EXPECT_TRUE(modelHolder(first.holderID()));
    pass(1 + KeepAwakeModel::wakeDelay);
    EXPECT_FALSE(modelHolder(first.holderID()));
}

TEST_F(ScheduledRunsControllerTest, AFullListRefusesNewRunsButAUsageLimitRunTakesTheOldOnesPlace) {
    struct Case {
        const char* name;
        bool withUsageLimit;
        ScheduledRun::Source added;
        bool accepted;
    };
    const Case cases[] = {
        {"twenty manual runs, a manual run", false, ScheduledRun::Source::manual, false},
        {"twenty manual runs, a usage-limit run", false, ScheduledRun::Source::usageLimit, false},
        {"a usage-limit run among twenty, a new one", true, ScheduledRun::Source::usageLimit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScheduledRun> full;
        for (int i = 0; i < 20; ++i) full.push_back(manual("m" + std::to_string(i), in(3600 * (i + 1))));
        if (c.withUsageLimit) full.back() = usageLimit("old-limit", in(600));
        store(full);
        startRuns();
        const auto before = runs->list();
        const ScheduledRun run(std::string("new"), in(1800), 30, false, c.added, false);

        EXPECT_EQ(add(run), c.accepted);
        ASSERT_EQ(runs->list().runs().size(), 20u);
        const bool hasNew = std::any_of(runs->list().runs().begin(), runs->list().runs().end(),
                                        [](const ScheduledRun& r) { return r.id == "new"; });
        EXPECT_EQ(hasNew, c.accepted);
        if (!c.accepted) {
            // A refused run touches nothing: no wake, no save.
            EXPECT_EQ(runs->list(), before);
            EXPECT_THAT(wakes.requests, IsEmpty());
        }
        wakes = FakeWakes{};
    }
}

TEST_F(ScheduledRunsControllerTest, OverlappingRunsHoldTwoHoldersAndTheTimerAimsHalfASecondAfterTheFirstBoundary) {
    startRuns();
    ASSERT_TRUE(add(manual("a", in(-600), 60)));
    ASSERT_TRUE(add(manual("b", in(-300), 15)));
    EXPECT_THAT(modelHolderIDs(), ElementsAre("run.a", "run.b"));
    // b ends first, at 09:10; a ends at 09:50.
    const Date boundary = in(600);
    EXPECT_THAT(clock.pendingWakes(), ::testing::Contains(boundary.adding(ScheduledRunsController::timerDelay)));

    pass(600);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b"}));
    pass(ScheduledRunsController::timerDelay);
    // The timer pruned the finished run and saved; b's holder had lapsed at its expiry.
    EXPECT_EQ(ids(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(stored(), runs->list());
    EXPECT_THAT(modelHolderIDs(), ElementsAre("run.a"));
}

TEST_F(ScheduledRunsControllerTest, RemovingARunTakesOutOnlyTheHolderItPublished) {
    startRuns();
    ASSERT_TRUE(add(manual("later", in(3600))));
    ASSERT_TRUE(add(manual("now", in(-60))));
    ASSERT_THAT(modelHolderIDs(), ElementsAre("run.now"));
    const auto stateBefore = model->state();

    runs->remove("later");
    settle();
    EXPECT_EQ(model->state(), stateBefore);
    EXPECT_THAT(wakes.cancels, ElementsAre("later"));

    runs->remove("now");
    settle();
    EXPECT_THAT(modelHolderIDs(), IsEmpty());
    EXPECT_THAT(runs->list().runs(), IsEmpty());
    EXPECT_THAT(stored().runs(), IsEmpty());
    // Only a run with a wake has one to cancel.
    EXPECT_THAT(wakes.cancels, ElementsAre("later"));

    runs->remove("unknown");
    EXPECT_THAT(runs->list().runs(), IsEmpty());
}

TEST_F(ScheduledRunsControllerTest, ARunThatEndedIsPrunedAndSavedItsHolderLapsingAtItsExpiry) {
    startRuns();
    const ScheduledRun run = manual("run", in(60), 10);
    ASSERT_TRUE(add(run));
    pass(60 + ScheduledRunsController::timerDelay);
    ASSERT_THAT(modelHolderIDs(), ElementsAre("run.run"));
    EXPECT_THAT(modelHolder("run.run")->label, StartsWith("Scheduled run until 9:11"));

    // The holder leaves at its expiry (the model's wake follows it closely), before the timer
    // that prunes the run.
    pass(10 * 60 - ScheduledRunsController::timerDelay + 2 * KeepAwakeModel::wakeDelay);
    EXPECT_THAT(modelHolderIDs(), IsEmpty());
    EXPECT_EQ(runs->list().runs().size(), 1u);
    backend->writes.clear();
    pass(ScheduledRunsController::timerDelay);
    EXPECT_THAT(runs->list().runs(), IsEmpty());
    EXPECT_THAT(stored().runs(), IsEmpty());
    EXPECT_THAT(backend->writes, ElementsAre(BeamwispDefaults::scheduledRuns));
    EXPECT_THAT(wakes.cancels, ElementsAre("run"));
    EXPECT_THAT(clock.pendingWakes(), IsEmpty());
}

TEST_F(ScheduledRunsControllerTest, AListWrittenFromOutsideIsFollowed) {
    startRuns();
    ASSERT_TRUE(add(manual("kept", in(3600))));
    ASSERT_TRUE(add(manual("running", in(-60))));
    ASSERT_TRUE(add(manual("planned", in(7200))));
    QSignalSpy listChanges(runs.get(), &ScheduledRunsController::listChanged);
    wakes.cancels.clear();

    // The same list, written again: nothing changes.
    store(runs->list().runs());
    settle();
    EXPECT_EQ(listChanges.count(), 0);
    EXPECT_THAT(wakes.cancels, IsEmpty());

    // A settings import without two of the runs, and with a new one under way.
    const std::vector<ScheduledRun> imported = {manual("imported", in(-120), 20), runs->list().runs()[1]};
    ASSERT_EQ(imported[1].id, "kept");
    store(imported);
    settle();
    EXPECT_EQ(listChanges.count(), 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"imported", "kept"}));
    EXPECT_THAT(wakes.cancels, ElementsAre("planned"));
    EXPECT_THAT(modelHolderIDs(), ElementsAre("run.imported"));
}

TEST_F(ScheduledRunsControllerTest, OwnSavesComeBackEqualAndChangeNothing) {
    startRuns();
    QSignalSpy listChanges(runs.get(), &ScheduledRunsController::listChanged);
    ASSERT_TRUE(runs->add(manual("a", in(3600))));
    ASSERT_TRUE(runs->add(manual("b", in(-60))));
    const auto requestsAfterAdding = clock.requested.size();
    // The saves come back now; a reload that saw a change would arm the timer again.
    settle();
    EXPECT_EQ(listChanges.count(), 2);
    EXPECT_EQ(clock.requested.size(), requestsAfterAdding);
    EXPECT_THAT(wakes.cancels, IsEmpty());
}

TEST_F(ScheduledRunsControllerTest, AnUnreadableStoredEntryIsSkippedAndTheOthersKept) {
    const std::string text = R"([{"id":"broken"},)"
                             R"({"id":"good","date":740048400,"followUpMinutes":30,"keepAwakeUntil":false,)"
                             R"("source":"manual","wakeScheduled":false}])";
    defaults->set(BeamwispDefaults::scheduledRuns, Data(text.begin(), text.end()));
    startRuns();
    EXPECT_EQ(ids(), (std::vector<std::string>{"good"}));
}

TEST_F(ScheduledRunsControllerTest, AHolderIsSetOnlyWhenTheModelLacksAnEqualOne) {
    startRuns();
    const ScheduledRun running = manual("running", in(-60), 30);
    ASSERT_TRUE(add(running));
    const long refreshes = modelRefreshesFor(running.end());
    // A wake from sleep refreshes the model once for itself; the unchanged holder adds none.
    events.emit(SystemEvent::didWake);
    settle();
    EXPECT_EQ(modelRefreshesFor(running.end()), refreshes + 1);

    runs->remove("running");
    const ScheduledRun waiting = manual("waiting", in(3600), 30, true);
    ASSERT_TRUE(add(waiting));
    ASSERT_TRUE(modelHolder("run.waiting"));
    EXPECT_EQ(modelHolder("run.waiting")->start, now());
    EXPECT_THAT(modelHolder("run.waiting")->label, StartsWith("Waiting for the run at 10:00"));
    // A waiting holder carries the time it was asked for, so each pass sets it anew.
    clock.advance(120);
    events.emit(SystemEvent::didWake);
    settle();
    EXPECT_EQ(modelHolder("run.waiting")->start, now());
}

TEST_F(ScheduledRunsControllerTest, StoredWakesAreAskedForAgainAtStart) {
    struct Case {
        const char* name;
        bool accepts;
        bool keptMark;
    };
    const Case cases[] = {
        {"the system takes them again", true, true},
        {"refused: the mark goes and the list is saved", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wakes = FakeWakes{};
        wakes.accepts = c.accepts;
        ScheduledRun ahead = manual("ahead", in(3600));
        ahead.wakeScheduled = true;
        ScheduledRun started = manual("started", in(-60));
        started.wakeScheduled = true;
        store({started, ahead, manual("unmarked", in(7200))});
        startRuns();

        // Only a marked run whose start lies ahead gets its wake again.
        EXPECT_THAT(wakes.requests, ElementsAre(Pair("ahead", in(3600))));
        ASSERT_EQ(stored().runs().size(), 3u);
        EXPECT_EQ(stored().runs()[1].wakeScheduled, c.keptMark);
        EXPECT_TRUE(stored().runs()[0].wakeScheduled);
        EXPECT_EQ(runs->list(), stored());
        // What the system answers at start is no answer to an add.
        EXPECT_EQ(runs->wakeSupport(), WakeSupport::unknown);
    }
}

TEST_F(ScheduledRunsControllerTest, WithoutStartOrAfterStopNothingMoves) {
    const ScheduledRun ended = manual("ended", in(-3600), 30);
    store({ended, manual("later", in(60))});
    make();
    // Read unchanged until start.
    EXPECT_EQ(ids(), (std::vector<std::string>{"ended", "later"}));
    runs->start(*model);
    settle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"later"}));

    runs->stop();
    pass(120);
    // No timer and no observers: the run's start passes unseen, and outside writes are ignored.
    EXPECT_THAT(modelHolderIDs(), IsEmpty());
    store({});
    settle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"later"}));
}

TEST_F(ScheduledRunsControllerTest, WithoutAModelRunsArePrunedAndTimedButPublishNothing) {
    startRuns();
    ASSERT_TRUE(add(manual("soon", in(60), 1)));
    model.reset();
    pass(60 + ScheduledRunsController::timerDelay);
    EXPECT_EQ(ids(), (std::vector<std::string>{"soon"}));
    pass(60);
    EXPECT_THAT(runs->list().runs(), IsEmpty());
    EXPECT_THAT(stored().runs(), IsEmpty());
}

}  // namespace
}  // namespace beamwisp
