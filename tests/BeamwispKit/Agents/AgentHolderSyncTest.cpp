/*
 * Checks which differences between a published holder and its next version call for an update.
 * Each table row copies kPublished, changes the copy and compares it with the original. Label,
 * kind and wantsDisplay count on any change, expiry only when it moves by 30 seconds or more,
 * appears or vanishes, and id, start and duration not at all.
 */
#include "BeamwispKit/Agents/AgentHolderSync.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace beamwisp;

namespace {

const Date kHolderSyncStart = test::utcDate("2025-03-01T09:00:00Z");

// The expiry lies 300 s after the start, so the rows below are offsets around 300: 329.9 is 29.9 s
// later and too little, 270 is 30 s earlier and just enough.
const Holder kPublished{.id = "agent.100",
                        .kind = HolderKind::agent,
                        .label = "Claude Code working in api",
                        .start = kHolderSyncStart,
                        .expiry = kHolderSyncStart.adding(300),
                        .wantsDisplay = false,
                        .duration = std::nullopt};

}  // namespace

TEST(AgentHolderSyncTest, NeedsUpdate) {
    // Null stands for nothing published yet.
    EXPECT_TRUE(AgentHolderSync::needsUpdate(nullptr, kPublished));

    struct Row {
        const char* name;
        // Gets a fresh copy for each row, so one row's change never reaches the next.
        std::function<void(Holder&)> change;
        bool needsUpdate;
    };
    const Row rows[] = {
        {"unchanged", [](Holder&) {}, false},
        {"expiry 29.9 s later", [](Holder& h) { h.expiry = kHolderSyncStart.adding(329.9); }, false},
        {"expiry 29.9 s earlier", [](Holder& h) { h.expiry = kHolderSyncStart.adding(270.1); }, false},
        {"expiry 30 s later", [](Holder& h) { h.expiry = kHolderSyncStart.adding(330); }, true},
        {"expiry 30 s earlier", [](Holder& h) { h.expiry = kHolderSyncStart.adding(270); }, true},
        {"expiry gone", [](Holder& h) { h.expiry.reset(); }, true},
        {"label", [](Holder& h) { h.label = "Claude Code waiting in api"; }, true},
        {"kind", [](Holder& h) { h.kind = HolderKind::process; }, true},
        {"display", [](Holder& h) { h.wantsDisplay = true; }, true},
        {"id, start and duration are not compared",
         [](Holder& h) {
             h.id = "agent.7";
             h.start = kHolderSyncStart.adding(-100);
             h.duration = AwakeDuration::minutes(5);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Holder next = kPublished;
        row.change(next);
        EXPECT_EQ(AgentHolderSync::needsUpdate(&kPublished, next), row.needsUpdate);
    }

    // The table covers an expiry that vanishes; these two calls start from a published holder
    // without one, where there is no time difference to measure.
    Holder open = kPublished;
    open.expiry.reset();
    EXPECT_FALSE(AgentHolderSync::needsUpdate(&open, open)) << "both without expiry";
    EXPECT_TRUE(AgentHolderSync::needsUpdate(&open, kPublished)) << "an expiry appears";
}
