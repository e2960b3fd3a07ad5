#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Views/StatusItem/StatusItemController.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/FakeAgentSampler.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <QTest>

namespace beamwisp {
namespace {

// The status item with the agent watch and the updater it follows for its badges.
class StatusItemBadgesTest : public test::KeepAwakeModelFixture {
protected:
    void SetUp() override {
        started();
        defaults->set(BeamwispDefaults::agentsEnabled, true);
        watch = std::make_unique<AgentWatch>(*defaults, AgentWatch::Surroundings{clock, queue, processes.sampler()});
        watch->start(*model);
        settleSamples();
        StatusItemController::Options options;
        options.agents = watch.get();
        options.updater = &updates.updater;
        controller = std::make_unique<StatusItemController>(*model, clock, bus, loop, options);
    }
    void TearDown() override {
        controller.reset();
        watch->stop();
    }

    void settleSamples() { ASSERT_TRUE(test::settleTogether(watch->sampleQueue(), queue)); }
    void agentNeedsYou() {
        processes.setProcesses({AgentSample{100, "claude", "/home/tester/api", 0}});
        watch->handle(AgentHookEvent{.agentID = "claude",
                                     .phase = AgentHookPhase::needsInput,
                                     .detail = std::nullopt,
                                     .cwd = "/home/tester/api",
                                     .pids = {100},
                                     .date = now()});
        settleSamples();
    }
    // The alpha of a pixel of the 44-pixel icon.
    int alpha(int x, int y) const {
        const auto& icon = controller->item().icon()[1];
        return icon.argb[static_cast<std::size_t>((y * icon.width + x) * 4)];
    }
    std::string label() const { return controller->item().toolTip().title; }

    test::PrivateBus session;
    Bus bus = session.connect();
    PollLoop loop;
    test::FakeAgentSampler processes;
    test::RecordingUpdater updates;
    std::unique_ptr<AgentWatch> watch;
    std::unique_ptr<StatusItemController> controller;
};

TEST_F(StatusItemBadgesTest, APendingUpdateDotsTheIcon) {
    const auto plain = controller->item().icon();
    updates.findOnSchedule(QStringLiteral("2.1"));
    EXPECT_TRUE(controller->hasPendingUpdate());
    EXPECT_NE(controller->item().icon(), plain);
    EXPECT_EQ(alpha(37, 5), 255);
    const auto& icon = controller->item().icon()[1];
    // Drawn in the panel's colour, like the icon: white on the dark panel.
    EXPECT_EQ(icon.argb[(5 * 44 + 37) * 4 + 1], 255);
    EXPECT_EQ(label(), "Beamwisp, sleep allowed, update available");

    updates.finishSession();
    EXPECT_EQ(controller->item().icon(), plain);
    EXPECT_EQ(label(), "Beamwisp, sleep allowed");
}

TEST_F(StatusItemBadgesTest, AnAgentNeedingYouWinsOverTheUpdate) {
    updates.findOnSchedule(QStringLiteral("2.1"));
    agentNeedsYou();
    EXPECT_EQ(controller->needsYouAgent(), "Claude Code");
    // The attention dot's mark is cut out where the update dot would be solid.
    EXPECT_EQ(alpha(35, 5), 0);
    EXPECT_EQ(alpha(30, 8), 255);
    // The agent keeps the computer awake while it waits for you.
    EXPECT_EQ(label(), "Beamwisp, kept awake automatically, Claude Code needs you, update available");
}

// Every frame of the wing animation carries the badge, and so does the resting icon after it.
TEST_F(StatusItemBadgesTest, TheWingsFlutterWithTheBadge) {
    updates.findOnSchedule(QStringLiteral("2.1"));
    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(alpha(37, 5), 255);
    QTest::qWait(800);
    EXPECT_EQ(alpha(37, 5), 255);
    EXPECT_EQ(label(), "Beamwisp, keeping your computer awake, update available");
}

}  // namespace
}  // namespace beamwisp
