/*
 * Exercises the model behind a list of timed runs and its form for adding one, at two levels. The
 * first fixture puts the model over a fake list, so a test can set the wake support, refuse runs
 * and see exactly what was offered. The second puts it over the real controller with fake wakes,
 * where the answer to one added run changes what the form shows for the next. In both, a run goes
 * from the form through addRun to the list's owner, whose verdict either closes the form or sounds
 * a beep. The section must hear of list changes through runsChanged, which the fake calls itself.
 */
#include "Beamwisp/Views/ScheduledRuns/ScheduledRunsSectionModel.hpp"

#include "Beamwisp/Services/Sessions/ScheduledRunsController.hpp"

#include "BeamwispKit/Scheduling/ScheduledRunList.hpp"
#include "Foundation/UUID.hpp"
#include "Foundation/UserContext.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingSessionServices.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

// A stand-in for the runs controller: it takes runs while it accepts and there is room, keeps
// them by start, and answers wake requests as the test says.
struct FakeRuns {
    std::vector<ScheduledRun> runs;
    WakeSupport wakeSupport = WakeSupport::unknown;
    bool accepts = true;
    std::vector<ScheduledRun> offered;
    ScheduledRunsSectionModel* section = nullptr;

    // The callbacks hold this, so the fake must stay at its address and outlive the section that
    // receives them.
    ScheduledRunsSectionModel::Runs surroundings() {
        return {[this] { return runs; }, [this] { return wakeSupport; },
                [this](ScheduledRun run) {
                    // Recorded before the verdict, so a refused run can be inspected too, and
                    // copied because the run is moved into the list further down.
                    offered.push_back(run);
                    if (!accepts || runs.size() >= ScheduledRunList::maxRuns) return false;
                    runs.push_back(std::move(run));
                    // Comes before the return, so runsChanged runs while the section is still
                    // inside its own addRun.
                    changed();
                    return true;
                },
                [this](std::string_view id) {
                    std::erase_if(runs, [id](const ScheduledRun& run) { return run.id == id; });
                    // Announced even when no run had that id.
                    changed();
                }};
    }
    void changed() {
        // The pointer is null until make() sets it, so a test may fill the list before there is a
        // section to tell.
        if (section) section->runsChanged();
    }
};

// At 19:30 UTC on a Friday in June, in US English.
class ScheduledRunsSectionModelTest : public ::testing::Test {
protected:
    FixedUserContext context{test::utcDate("2024-06-14T19:30:00Z"), TimeZone::utc(), Locale("en_US")};
    FakeRuns controller;
    int beeps = 0;
    // Declared after the context, the fake and the beep counter it was built over, so it is
    // destroyed before them.
    std::unique_ptr<ScheduledRunsSectionModel> section;

    // Tests call this after preparing the fake's list or verdict. The fake gets its pointer back
    // to the section only once the section exists.
    ScheduledRunsSectionModel& make() {
        section = std::make_unique<ScheduledRunsSectionModel>(controller.surroundings(), context, [this] { ++beeps; });
        controller.section = section.get();
        return *section;
    }
    ScheduledRun run(const char* id, const char* start, ScheduledRun::Source source, bool keepAwake, bool wake) {
        // The length is fixed at 30 minutes, which is where the "30 Minutes" in the expected
        // summaries comes from.
        return ScheduledRun(id, test::utcDate(start), 30, keepAwake, source, wake);
    }
};

TEST_F(ScheduledRunsSectionModelTest, AnEmptyListShowsOnlyTheCaptionAndAddRun) {
    make();
    EXPECT_EQ(section->header(), "Scheduled Runs");
    EXPECT_TRUE(section->rows().isEmpty());
    EXPECT_EQ(section->caption(), "Your computer stays awake from a start time for a chosen length, for timed jobs or "
                                  "an agent's limit reset.");
    EXPECT_TRUE(section->canBeginAdding());
    EXPECT_FALSE(section->adding());
    EXPECT_EQ(section->texts().value("beginAdding").toString(), "Add Run\u2026");
    // The form starts at the next 05:00, for an hour, keeping the computer awake until then.
    EXPECT_EQ(section->time(), test::utcDate("2024-06-15T05:00:00Z"));
    EXPECT_EQ(section->hour(), 5);
    EXPECT_EQ(section->minute(), 0);
    EXPECT_EQ(section->followUpChoices(), (QStringList{"15 Minutes", "30 Minutes", "1 Hour", "2 Hours", "4 Hours"}));
    EXPECT_EQ(section->followUpIndex(), 2);
    EXPECT_TRUE(section->keepAwakeUntil());
    EXPECT_TRUE(section->showsKeepAwakeUntil());
}

TEST_F(ScheduledRunsSectionModelTest, HoursInTheLocalesHourCycle) {
    make();
    ASSERT_EQ(section->hourChoices().size(), 24);
    // Index 17 is 17:00, so 5 PM. The hour and the day period are checked apart, which leaves the
    // kind of space between them open.
    EXPECT_TRUE(section->hourChoices().at(17).contains("PM"));
    EXPECT_TRUE(section->hourChoices().at(17).startsWith("5"));
    // The context is replaced in place under a living section, so the choices must be made from
    // the current locale and not kept from construction.
    context = FixedUserContext(context.now(), TimeZone::utc(), Locale("en_GB"));
    EXPECT_EQ(section->hourChoices().at(17), "17");
    EXPECT_EQ(section->hourChoices().at(0), "00");
}

// Today while the time is still ahead, else tomorrow.
TEST_F(ScheduledRunsSectionModelTest, ARunStartsAtTheNextOccurrenceOfItsTime) {
    struct StartCase {
        const char* name;
        int hour;
        int minute;
        const char* start;
    };
    // Now is 19:30, so 20:15 is still today and 07:00 is tomorrow. A time equal to now counts as
    // past, so 19:30 also moves to tomorrow.
    const StartCase cases[] = {
        {"later today", 20, 15, "2024-06-14T20:15:00Z"},
        {"earlier than now", 7, 0, "2024-06-15T07:00:00Z"},
        {"this very minute", 19, 30, "2024-06-15T19:30:00Z"},
    };
    make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the record of offers is emptied. The accepted runs stay in the fake, which is why
        // the ids of two of them can be compared after the loop.
        controller.offered.clear();
        section->beginAdding();
        section->setHour(c.hour);
        section->setMinute(c.minute);
        section->addRun();
        ASSERT_EQ(controller.offered.size(), 1u);
        const ScheduledRun& added = controller.offered.front();
        EXPECT_EQ(added.date, test::utcDate(c.start));
        EXPECT_EQ(added.followUpMinutes, 60);
        EXPECT_TRUE(added.keepAwakeUntil);
        EXPECT_EQ(added.source, ScheduledRun::Source::manual);
        EXPECT_FALSE(added.wakeScheduled);
        // A new upper-case UUID.
        const auto id = UUID::parse(added.id);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(id->uuidString(), added.id);
        EXPECT_FALSE(section->adding()) << "a run taken closes the form";
    }
    EXPECT_NE(controller.runs[0].id, controller.runs[1].id);
}

// The switch shows, and counts, only while wake events are not known to work.
TEST_F(ScheduledRunsSectionModelTest, KeepingAwakeUntilThenFollowsWakeSupport) {
    struct WakeCase {
        WakeSupport support;
        bool switchOn;
        bool shows;
        bool keepAwake;
    };
    const WakeCase cases[] = {
        {WakeSupport::unknown, true, true, true},         {WakeSupport::unknown, false, true, false},
        {WakeSupport::needsPrivileges, true, true, true}, {WakeSupport::needsPrivileges, false, true, false},
        {WakeSupport::available, true, false, false},     {WakeSupport::available, false, false, false},
    };
    make();
    QSignalSpy switchShown(section.get(), &ScheduledRunsSectionModel::wakeSupportChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.support.rawValue()) + (c.switchOn ? ", on" : ", off"));
        // Setting the field tells the section nothing; the runsChanged() call that follows makes
        // it look again.
        controller.wakeSupport = c.support;
        section->runsChanged();
        EXPECT_EQ(section->showsKeepAwakeUntil(), c.shows);
        // Set even while the switch is hidden, and before the form opens. With wakes available and
        // the switch on, the run is still offered with keepAwakeUntil false, and opening the form
        // does not reset the switch.
        section->setKeepAwakeUntil(c.switchOn);
        controller.offered.clear();
        section->beginAdding();
        section->addRun();
        ASSERT_EQ(controller.offered.size(), 1u);
        EXPECT_EQ(controller.offered.front().keepAwakeUntil, c.keepAwake);
    }
    // Six cases but one signal: going from unknown to needsPrivileges leaves the switch shown, and
    // only the step to available hides it.
    EXPECT_EQ(switchShown.size(), 1);
}

TEST_F(ScheduledRunsSectionModelTest, ARefusedRunBeepsAndLeavesTheFormAsItWas) {
    controller.accepts = false;
    make();
    section->beginAdding();
    section->setHour(22);
    // Index 4 is "4 Hours", read back below as 240 minutes.
    section->setFollowUpIndex(4);
    section->setKeepAwakeUntil(false);
    section->addRun();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(section->adding());
    EXPECT_EQ(section->hour(), 22);
    EXPECT_EQ(section->followUp(), 240);
    EXPECT_FALSE(section->keepAwakeUntil());
    EXPECT_TRUE(controller.runs.empty());
}

// Cancel keeps the form's values; opening it again moves the time to its next occurrence.
TEST_F(ScheduledRunsSectionModelTest, TheFormKeepsItsValuesAndMovesItsTimeWhenOpened) {
    make();
    section->beginAdding();
    section->setHour(20);
    section->setMinute(15);
    section->setFollowUpIndex(0);
    EXPECT_EQ(section->time(), test::utcDate("2024-06-14T20:15:00Z"));
    section->cancel();
    EXPECT_FALSE(section->adding());
    EXPECT_TRUE(controller.offered.empty());
    // Moves now past the 20:15 left in the form, so keeping the old date would offer a start that
    // has already gone by.
    context.setNow(test::utcDate("2024-06-14T21:00:00Z"));
    section->beginAdding();
    EXPECT_EQ(section->time(), test::utcDate("2024-06-15T20:15:00Z"));
    EXPECT_EQ(section->followUp(), 15);
    EXPECT_FALSE(section->canBeginAdding()) << "no Add Run… while the form is open";
}

TEST_F(ScheduledRunsSectionModelTest, AddRunGoesAtTwentyRunsAndComesBackWhenOneIsRemoved) {
    // Placed straight into the fake before the section exists, so the rows must come from the list
    // as it stands and not from runs the section added itself.
    for (int i = 0; i < 20; ++i)
        controller.runs.push_back(ScheduledRun("run-" + std::to_string(i), test::utcDate("2024-06-15T08:00:00Z"), 15,
                                               false, ScheduledRun::Source::manual, false));
    make();
    EXPECT_EQ(section->rows().size(), 20);
    EXPECT_FALSE(section->canBeginAdding());
    EXPECT_EQ(section->caption(), QString());
    section->remove("run-3");
    EXPECT_EQ(section->rows().size(), 19);
    EXPECT_TRUE(section->canBeginAdding());
}

TEST_F(ScheduledRunsSectionModelTest, RowsSaySymbolWhenAndWhatHappensBefore) {
    using Source = ScheduledRun::Source;
    // The four runs cover both sources and the four pairings of keeping awake and waking.
    controller.runs = {run("a", "2024-06-14T21:00:00Z", Source::usageLimit, false, true),
                       run("b", "2024-06-15T09:00:00Z", Source::usageLimit, false, false),
                       run("c", "2024-06-15T10:00:00Z", Source::manual, true, false),
                       run("d", "2024-06-15T11:00:00Z", Source::manual, true, true)};
    make();
    struct RowCase {
        const char* symbol;
        const char* summaryStart;
        const char* detail;
    };
    // The symbol follows the source. For the detail a wake wins over keeping awake, so "d" with
    // both says only that it wakes, and "b" with neither says nothing.
    const RowCase rows[] = {
        {"sparkles", "9:00", "Wakes your computer"},
        {"sparkles", "9:00", ""},
        {"alarm", "10:00", "Kept awake until then"},
        {"alarm", "11:00", "Wakes your computer"},
    };
    ASSERT_EQ(section->rows().size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto row = section->rows().at(i).toMap();
        EXPECT_EQ(row.value("symbol").toString(), rows[i].symbol);
        EXPECT_TRUE(row.value("summary").toString().startsWith(rows[i].summaryStart));
        EXPECT_EQ(row.value("detail").toString(), rows[i].detail);
    }
    // The summary in title case: "9:00 PM Today · 30 Minutes".
    EXPECT_EQ(section->rows().at(0).toMap().value("summary").toString(), "9:00\u202fPM Today \u00b7 30 Minutes");
    // The first two rows both begin with "9:00", so only the full text tells 9 PM today from 9 AM
    // tomorrow.
    EXPECT_EQ(section->rows().at(1).toMap().value("summary").toString(), "9:00\u202fAM Tomorrow \u00b7 30 Minutes");
    EXPECT_EQ(section->rows().at(2).toMap().value("id").toString(), "c");
}

// Over the program's controller (09:00, US English): its answers to wake requests decide the
// switch, and the first run of a launch keeps the computer awake until it starts even when its
// wake is then accepted.
class ScheduledRunsSectionOverTheControllerTest : public test::KeepAwakeModelFixture {
protected:
    // Declared before the controller that receives it, so it is still alive while the controller
    // is destroyed.
    test::FakeWakes wakes;
    std::unique_ptr<ScheduledRunsController> runs;
    ScheduledRunsSectionModel* section = nullptr;
    int beeps = 0;

    // The order matters: the controller is started with the fixture's model before the section is
    // made to follow it.
    void SetUp() override {
        started();
        runs = std::make_unique<ScheduledRunsController>(*defaults,
                                                         ScheduledRunsController::Surroundings{clock, queue, wakes});
        runs->start(*model);
        section = ScheduledRunsSectionModel::following(
            *runs, user.context(), [this] { ++beeps; }, runs.get());
    }
    // Settles last, because the tests read the switch and the rows, which depend on the answer to
    // the wake request, right after this returns.
    void add(int hour) {
        section->beginAdding();
        section->setHour(hour);
        section->addRun();
        settle();
    }
};

TEST_F(ScheduledRunsSectionOverTheControllerTest, WakeAnswersDecideTheSwitchAndTheRowsSayWhy) {
    EXPECT_TRUE(section->showsKeepAwakeUntil()) << "unknown until a run is added";
    add(14);
    ASSERT_EQ(runs->list().runs().size(), 1u);
    // Support was still unknown when this run was offered, so the visible switch counted. The run
    // keeps that flag after the wake is accepted, yet its row mentions only the wake.
    EXPECT_TRUE(runs->list().runs()[0].keepAwakeUntil);
    EXPECT_FALSE(section->showsKeepAwakeUntil()) << "the wake was accepted";
    EXPECT_EQ(section->rows().at(0).toMap().value("detail").toString(), "Wakes your computer");
    EXPECT_EQ(section->rows().at(0).toMap().value("summary").toString(), "2:00\u202fPM Today \u00b7 1 Hour");

    add(15);
    EXPECT_FALSE(runs->list().runs()[1].keepAwakeUntil) << "the hidden switch counts as off";

    wakes.accepts = false;
    // The switch is still hidden when this run is offered, so it does not keep the computer awake,
    // and its wake is then refused. With neither in place its detail is empty, and the switch
    // comes back for later runs.
    add(16);
    ASSERT_EQ(runs->list().runs().size(), 3u);
    EXPECT_TRUE(section->showsKeepAwakeUntil());
    EXPECT_EQ(section->rows().at(2).toMap().value("detail").toString(), "");
    // A refused wake is not a refused run: the third run was still taken, so there is no beep.
    EXPECT_EQ(beeps, 0);

    // Removed through the section: gone from the controller and the rows.
    section->remove(section->rows().at(0).toMap().value("id").toString());
    settle();
    EXPECT_EQ(runs->list().runs().size(), 2u);
    EXPECT_EQ(section->rows().size(), 2);
}

TEST_F(ScheduledRunsSectionOverTheControllerTest, AFullListRefusesWithTheAlertSound) {
    // Added to the controller directly, with starts from one to twenty hours after now, so the
    // list is full without the form being used.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(runs->add(ScheduledRun("run-" + std::to_string(i), now().adding(3600.0 * (i + 1)), 15, false,
                                           ScheduledRun::Source::manual, false)));
    settle();
    EXPECT_FALSE(section->canBeginAdding());
    section->beginAdding();  // the form can still be open from before the list filled
    section->addRun();
    // The controller's refusal reaches the section in the same way as the fake's: one beep, and
    // the form stays open.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(section->adding());
}

}  // namespace
}  // namespace beamwisp
