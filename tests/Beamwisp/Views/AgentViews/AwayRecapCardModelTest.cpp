/*
 * Drives the away recap card through a real AwayWatch with a manual clock and recorded events.
 * Setting a recap on the watch makes the card visible and signals the change once; the card's
 * texts are then compared with what the recap and its runs return, so their wording is not fixed
 * here. Dismissing goes the other way: it clears the watch's recap, and the card empties with it.
 */
#include "Beamwisp/Views/AgentViews/AwayRecapCardModel.hpp"

#include "Beamwisp/Services/Agents/AwayWatch.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

namespace beamwisp {
namespace {

class AwayRecapCardModelTest : public ::testing::Test {
protected:
    // The watch is built from the clock and the events, and the card from the watch, so they must
    // be declared in this order.
    test::ManualWallClock clock{test::utcDate("2024-06-14T09:00:00Z")};
    test::RecordingAwayEvents events;
    AwayWatch away{AwayWatch::Surroundings{clock, events}};
    AwayRecapCardModel card{away};

    // The recap starts 3900 before the clock's now and ends at it; the tests vary only the agents.
    AwayRecap recap(std::vector<AwayAgentRun> agents) const {
        return AwayRecap{clock.now().adding(-3900), clock.now(),  AwayReason::idle, 3000,
                         std::move(agents),         std::nullopt, std::nullopt,     ThermalLevel::nominal};
    }
};

TEST_F(AwayRecapCardModelTest, EntriesFollowTheRecapAndOnlyANeedingAgentsDetailIsPrimary) {
    EXPECT_FALSE(card.visible());
    QSignalSpy changed(&card, &AwayRecapCardModel::recapChanged);
    // Only the run whose activity is needsInput is expected to be flagged; waiting does not count
    // as needing the user.
    const AwayAgentRun waiting{"agent.10", "Claude Code", "api", 2, 1, true, AgentActivity::needsInput};
    const AwayAgentRun done{"agent.11", "Codex", std::nullopt, 1, 0, true, AgentActivity::waiting};
    const AwayRecap shown = recap({waiting, done});
    away.setRecap(shown);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(card.visible());
    EXPECT_EQ(card.title().toStdString(), shown.title());
    EXPECT_EQ(card.facts().toStdString(), shown.facts());
    const QVariantList entries = card.entries();
    ASSERT_EQ(entries.size(), 2);
    struct Row {
        const AwayAgentRun& run;
        bool needsYou;
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entry 0 must be the first run handed over, so the loop also checks that the recap's
        // order is kept.
        const Row row = i == 0 ? Row{waiting, true} : Row{done, false};
        const QVariantMap entry = entries[i].toMap();
        SCOPED_TRACE(row.run.id);
        EXPECT_EQ(entry["id"].toString().toStdString(), row.run.id);
        EXPECT_EQ(entry["title"].toString().toStdString(), row.run.title());
        EXPECT_EQ(entry["detail"].toString().toStdString(), row.run.detail());
        EXPECT_EQ(entry["needsYou"].toBool(), row.needsYou);
    }
}

TEST_F(AwayRecapCardModelTest, ARecapWithoutAgentsHasOnlyItsHeaderAndFactsAndDismissingClearsTheWatch) {
    away.setRecap(recap({}));
    EXPECT_TRUE(card.visible());
    EXPECT_TRUE(card.entries().isEmpty());
    // The facts describe the recap as a whole and do not need an agent.
    EXPECT_FALSE(card.facts().isEmpty());
    card.dismiss();
    EXPECT_FALSE(away.recap().has_value());
    EXPECT_FALSE(card.visible());
    // Without a recap the title is an empty text.
    EXPECT_TRUE(card.title().isEmpty());
}

}  // namespace
}  // namespace beamwisp
