/*
 * Checks KeepAwakeController::sync, which makes the holders under the given id prefixes match a
 * desired list and leaves the others alone. The tests place holders with setHolder or startManual,
 * call sync at a later time, and compare the holders, their order and the event log. The result is
 * true when something changed, so repeating a call with the same list must give false. Adding and
 * removing are logged, while replacing a holder under the same id is not.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeController.hpp"

#include "KeepAwakeTestSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

using namespace beamwisp;
using ::testing::ElementsAre;
using EventKind = KeepAwakeEvent::Kind;

namespace {

// The prefixes that automation owns.
constexpr std::array<std::string_view, 6> kOwned = {"rule:", "app:", "proc:", "pid:", "folder:", "lease:"};

// Fixes the prefixes and the time of the call, so that a test states only the desired list. The
// controller comes from the base fixture.
class KeepAwakeControllerSyncTest : public test::ControllerTest {
protected:
    // Ownership goes by the start of the id, not by the kind: "run.x" has the rule kind but is not
    // covered by "rule:".
    bool sync(const std::vector<Holder>& desired) { return controller.sync(kOwned, desired, june(10, 0)); }

    // Gives the kinds in log order for the whole log, including events from a test's own setup.
    std::vector<EventKind> eventKinds() const {
        std::vector<EventKind> kinds;
        for (const KeepAwakeEvent& event : controller.events()) kinds.push_back(event.kind);
        return kinds;
    }
};

}  // namespace

TEST_F(KeepAwakeControllerSyncTest, AddsReplacesAndRemovesOnlyAutomationHolders) {
    controller.startManual(AwakeDuration::indefinitely(), false, june(9, 0));
    controller.setHolder(automatic("run.x", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("agent.123", HolderKind::agent), june(9, 0));
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("app:running:x", HolderKind::app), june(9, 0));
    // The setup may have logged events of its own, so this count marks where those of sync begin.
    const std::size_t eventsBefore = controller.events().size();

    Holder changed = automatic("rule:A", HolderKind::rule, june(11, 0));
    const std::vector<Holder> desired = {
        automatic("folder:/srv", HolderKind::folder),
        changed,
        automatic("lease:b", HolderKind::lease),
        // Not automation's: ignored even when offered.
        automatic("agent.999", HolderKind::agent),
    };
    // Here rule:A gets a new expiry, app:running:x is no longer wanted and goes, the folder and
    // the lease are new, and agent.999 is skipped for its prefix.
    EXPECT_TRUE(sync(desired));
    // The changed holder keeps its place, new ones join at the end, others stay untouched.
    EXPECT_EQ(ids(controller.holders()),
              (std::vector<std::string>{"manual", "run.x", "agent.123", "rule:A", "folder:/srv", "lease:b"}));
    EXPECT_EQ(controller.holders()[3], changed);
    const std::vector<KeepAwakeEvent> events(controller.events().begin() + static_cast<std::ptrdiff_t>(eventsBefore),
                                             controller.events().end());
    // The removal is logged before the additions, which follow the order of the desired list. The
    // replaced rule:A has no event.
    EXPECT_THAT(events, ElementsAre(KeepAwakeEvent{june(10, 0), EventKind::holderRemoved, "app:running:x label"},
                                    KeepAwakeEvent{june(10, 0), EventKind::holderAdded, "folder:/srv label"},
                                    KeepAwakeEvent{june(10, 0), EventKind::holderAdded, "lease:b label"}));
    // Removing is not the user's doing.
    EXPECT_FALSE(controller.endActionsSuppressed());

    // The same list again changes and logs nothing.
    const std::size_t eventsAfter = controller.events().size();
    EXPECT_FALSE(sync(desired));
    EXPECT_EQ(controller.events().size(), eventsAfter);
}

TEST_F(KeepAwakeControllerSyncTest, AChangeOfExpiryAloneReplacesInPlaceWithoutAnEvent) {
    controller.setHolder(automatic("app:running:x", HolderKind::app), june(9, 0));
    controller.setHolder(automatic("proc:rsync", HolderKind::process), june(9, 0));
    const std::size_t eventsBefore = controller.events().size();
    // Only the first holder differs from what is stored, and only in its expiry.
    const std::vector<Holder> desired = {automatic("app:running:x", HolderKind::app, june(10, 5)),
                                         automatic("proc:rsync", HolderKind::process)};
    EXPECT_TRUE(sync(desired));
    // The order matters here: removing the first holder and adding it again would put it behind
    // proc:rsync.
    EXPECT_EQ(controller.holders(), desired);
    EXPECT_EQ(controller.events().size(), eventsBefore);
}

TEST_F(KeepAwakeControllerSyncTest, EmptyListsAndPrefixes) {
    controller.startManual(AwakeDuration::minutes(30), false, june(9, 0));
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("run.x", HolderKind::rule), june(9, 0));
    // Without prefixes nothing belongs to the caller.
    EXPECT_FALSE(controller.sync({}, {automatic("rule:B", HolderKind::rule)}, june(10, 0)));
    EXPECT_EQ(ids(controller.holders()), (std::vector<std::string>{"manual", "rule:A", "run.x"}));
    // An empty desired list clears every automation holder and nothing else.
    EXPECT_TRUE(sync({}));
    EXPECT_EQ(ids(controller.holders()), (std::vector<std::string>{"manual", "run.x"}));
    // No owned holder is left by now, so there is nothing to change.
    EXPECT_FALSE(sync({}));
    EXPECT_THAT(eventKinds(), testing::Contains(EventKind::holderRemoved));
}

TEST_F(KeepAwakeControllerSyncTest, HoldersMovedByOnePlacedInFrontAreStillFoundInTheirNewPlaces) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    controller.setHolder(automatic("rule:B", HolderKind::rule), june(9, 0));
    const std::size_t eventsBefore = controller.events().size();
    // A manual holder goes in front of the others, which moves them while the list is synced; an
    // id offered twice is the same holder, the later offer replacing the earlier.
    Holder manual = automatic("rule:M", HolderKind::rule);
    // The id still starts with "rule:", so sync may add the holder, while its kind sends it to the
    // front.
    manual.kind = HolderKind::manual;
    const Holder changedB = automatic("rule:B", HolderKind::rule, june(11, 0));
    const std::vector<Holder> desired = {manual, automatic("rule:A", HolderKind::rule),
                                         automatic("rule:B", HolderKind::rule), changedB};
    // The list goes from A, B to M, A, B as soon as M is added, so A moves from index 0 to 1 and B
    // from 1 to 2. A position remembered from before would make the offer of A hit M. B is then
    // offered once unchanged and once with an expiry, and the second offer replaces it in place.
    EXPECT_TRUE(sync(desired));
    EXPECT_EQ(ids(controller.holders()), (std::vector<std::string>{"rule:M", "rule:A", "rule:B"}));
    EXPECT_EQ(controller.holders()[2], changedB);
    // Only the new holder is logged: A and B were found where they had moved to.
    EXPECT_EQ(controller.events().size(), eventsBefore + 1);
    // The last event is the addition of M, as the replacement of B that came after it is not
    // logged.
    EXPECT_EQ(eventKinds().back(), EventKind::holderAdded);
}

TEST_F(KeepAwakeControllerSyncTest, ANewIdOfferedTwiceIsAddedOnceAsItsLaterOffer) {
    controller.setHolder(automatic("rule:A", HolderKind::rule), june(9, 0));
    const std::size_t eventsBefore = controller.events().size();
    const Holder later = automatic("rule:N", HolderKind::rule, june(11, 0));
    // The new id is not yet held when sync starts, so its second offer has to find the holder that
    // the first one brought in; otherwise the list would end with two of them.
    EXPECT_TRUE(sync({automatic("rule:N", HolderKind::rule), automatic("rule:A", HolderKind::rule), later}));
    // The new holder stands at the end although it was offered before rule:A: the order of the
    // desired list does not rearrange holders already there.
    EXPECT_EQ(ids(controller.holders()), (std::vector<std::string>{"rule:A", "rule:N"}));
    EXPECT_EQ(controller.holders()[1], later);
    // One addition is logged for the two offers, since the later one counts as a replacement.
    EXPECT_EQ(controller.events().size(), eventsBefore + 1);
}
