/*
 * Checks what the panel shows and how it answers keys, first through the static holder filter with
 * plain lists, then through a content model on the keep-awake fixture. Tests change the model, its
 * controller or the defaults, call settle(), and then read the content's flags. What the content
 * sends outward lands in two records: the explainer's callbacks append words to calls, and the
 * close callback counts in closes.
 */
#include "Beamwisp/Views/Panel/PanelContentModel.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

#include <string>
#include <vector>

namespace beamwisp {
namespace {

// The tracker builds the session from one sample, so its other fields are what real tracking
// gives. The activity is overwritten afterwards, which lets a test pick a state without a history
// that leads to it.
AgentSession session(std::int32_t pid, AgentActivity activity) {
    AgentActivityTracker tracker;
    tracker.update({AgentSample{pid, "claude", "/home/u/api", 0}}, test::utcDate("2024-06-14T09:00:00Z"));
    AgentSession made = tracker.list().at(0);
    made.activity = activity;
    return made;
}

// Only the id and kind vary, as these are what the filter cases differ in.
Holder holder(std::string id, HolderKind kind) {
    return Holder{std::move(id), kind, "label", Date{0}, std::nullopt, false, std::nullopt};
}

// Hands out a list that a test can fill directly. In the fixture below it stays empty, so no
// holder there is matched to an agent session.
class AgentSessions final : public AgentSessionList {
public:
    const std::vector<AgentSession>& sessions() const override { return list; }
    std::vector<AgentSession> list;
};

TEST(PanelHolderFilterTest, LiveAgentsAreShownElsewhereAndOneManualSessionIsNoList) {
    // The pids tie these to the holder ids: "agent.10" is working, "agent.11" has ended and
    // "agent.12" needs the user. No session has pid 13.
    const std::vector<AgentSession> sessions{session(10, AgentActivity::working), session(11, AgentActivity::ended),
                                             session(12, AgentActivity::needsInput)};
    struct Case {
        const char* name;
        std::vector<Holder> holders;
        std::vector<std::string> kept;
        bool shown;
    };
    const std::vector<Case> cases{
        {"nothing", {}, {}, false},
        {"manual alone", {holder("manual", HolderKind::manual)}, {"manual"}, false},
        {"one automatic", {holder("rule:x", HolderKind::rule)}, {"rule:x"}, true},
        {"manual and automatic",
         {holder("manual", HolderKind::manual), holder("app:y", HolderKind::app)},
         {"manual", "app:y"},
         true},
        {"working agent", {holder("agent.10", HolderKind::agent)}, {}, false},
        {"agent needing the user", {holder("agent.12", HolderKind::agent)}, {}, false},
        {"ended agent", {holder("agent.11", HolderKind::agent)}, {"agent.11"}, true},
        {"agent unknown to the watch", {holder("agent.13", HolderKind::agent)}, {"agent.13"}, true},
        {"manual and a working agent",
         {holder("manual", HolderKind::manual), holder("agent.10", HolderKind::agent)},
         {"manual"},
         false},
        // Only agents are matched by session: a rule with an agent's id stays.
        {"not an agent", {holder("agent.10", HolderKind::rule)}, {"agent.10"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kept = PanelContentModel::keptHolders(c.holders, sessions);
        std::vector<std::string> ids;
        for (const auto& h : kept) ids.push_back(h.id);
        EXPECT_EQ(ids, c.kept);
        // Asked about the kept holders, not the original ones. A manual session beside working
        // agent 10 is reduced to the manual one alone, which then shows no list.
        EXPECT_EQ(PanelContentModel::showsHolderList(kept), c.shown);
    }
}

class PanelContentTest : public test::KeepAwakeModelFixture {
protected:
    PanelContentTest() {
        // The base fixture has to be started first, since the content is built on its model and
        // clock.
        started();
        content = std::make_unique<PanelContentModel>(
            *model, clock, &agents,
            PanelContentModel::Explainer{[this](bool laptop) { calls.push_back(laptop ? "laptop" : "desktop"); },
                                         [this] { calls.push_back("start"); }, [this] { calls.push_back("stop"); }},
            [this] { ++closes; });
    }
    // These members are declared before content and so are destroyed after it. The callbacks write
    // to calls and closes through this, and content holds a pointer to agents, so all three must
    // outlive it.
    std::vector<std::string> calls;
    int closes = 0;
    AgentSessions agents;
    std::unique_ptr<PanelContentModel> content;
};

TEST_F(PanelContentTest, TheColumnFollowsTheState) {
    EXPECT_FALSE(content->sessionBlock());
    EXPECT_FALSE(content->holderList());
    // The system refuses: the notice shows while awake.
    assertions->refuseCreate = true;
    model->start(AwakeDuration::minutes(30));
    settle();
    ASSERT_TRUE(model->assertionFailed());
    EXPECT_TRUE(content->refusedNotice());
    EXPECT_TRUE(content->sessionBlock());
    // A manual session alone is no list; the rule added next makes it one.
    EXPECT_FALSE(content->holderList());
    addRule();
    EXPECT_TRUE(content->holderList());

    // Stop Everything pauses the automatic reasons; Resume lifts the pause.
    model->controller().stopEverything(now(), user.context().calendar());
    // The controller was changed directly, behind the model, so the model is told to read it again
    // before the flags are checked.
    model->refresh();
    settle();
    EXPECT_TRUE(content->automaticPausedNotice());
    EXPECT_FALSE(content->sessionBlock());
    EXPECT_FALSE(content->refusedNotice());
    content->resumeAutomatic();
    settle();
    EXPECT_FALSE(content->automaticPausedNotice());
}

// Number keys pick within the chips (two presets and Indefinitely); with an editor open digits and
// Return stay for the field; Escape always closes.
TEST_F(PanelContentTest, Keys) {
    defaults->set(BeamwispDefaults::presets, PropertyListValue::Array{15, 30});
    settle();
    ASSERT_EQ(model->settings().presets, (std::vector<long long>{15, 30}));
    // Two presets and Indefinitely make three chips, so 3 is the last digit taken. A digit past
    // the chips returns false and starts nothing.
    EXPECT_FALSE(content->handleKey(Qt::Key_4, "4"));
    EXPECT_FALSE(content->handleKey(Qt::Key_8, "8"));
    EXPECT_FALSE(model->manualHolder());
    EXPECT_TRUE(content->handleKey(Qt::Key_3, "3"));
    settle();
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::indefinitely());

    model->setPanelFocus(PanelFocus::custom);
    EXPECT_FALSE(content->handleKey(Qt::Key_1, "1"));
    EXPECT_FALSE(content->handleKey(Qt::Key_Return, "\r"));
    EXPECT_TRUE(content->handleKey(Qt::Key_Escape, ""));
    EXPECT_EQ(closes, 1);
    // The digit typed for the editor has not replaced the session with the 15 minute preset, and
    // Escape closed the panel without ending the session.
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::indefinitely());

    model->setPanelFocus(std::nullopt);
    // With no editor open, Return ends the running session.
    EXPECT_TRUE(content->handleKey(Qt::Key_Return, "\r"));
    settle();
    EXPECT_FALSE(model->manualHolder());
    EXPECT_TRUE(content->handleKey(Qt::Key_1, "1"));
    settle();
    EXPECT_EQ(model->manualHolder()->duration, AwakeDuration::minutes(15));
}

// Live while shown and either More is open or the state is idle; stopped when the panel goes.
TEST_F(PanelContentTest, TheExplainerIsLiveWhileShownAndIdleOrMoreIsOpen) {
    content->shown();
    // Each update while shown reports the machine's form first and then whether to run, so the
    // order is part of what is checked.
    EXPECT_EQ(calls, (std::vector<std::string>{"desktop", "start"}));
    calls.clear();
    model->start(AwakeDuration::minutes(30));
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"desktop", "stop"}));
    calls.clear();
    content->setMoreOpen(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"desktop", "start"}));
    calls.clear();
    model->start(AwakeDuration::minutes(60));
    settle();
    // The second session changes neither condition: More is still open and the state is still not
    // idle. The explainer is therefore not started again.
    EXPECT_TRUE(calls.empty());
    content->hidden();
    EXPECT_EQ(calls, std::vector<std::string>{"stop"});
    calls.clear();
    content->setMoreOpen(false);
    EXPECT_TRUE(calls.empty());
    // Closing More is still stored once the panel is hidden, though it no longer reaches the
    // explainer.
    EXPECT_FALSE(defaults->boolValue(PanelDefaults::showMore));
}

}  // namespace
}  // namespace beamwisp
