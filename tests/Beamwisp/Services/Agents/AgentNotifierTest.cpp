/*
 * Checks when AgentNotifier posts a banner for an agent session and when it takes it away.
 * AgentProcess feeds samples and hook events into a real AgentActivityTracker and hands back
 * session lists. The tests pass an earlier and a later list to update(), with a flag for whether
 * notifications are on, and read the outcome from the recording center and from posted(). Posting
 * depends on the change between the two lists, so which list goes first matters.
 */
#include "Beamwisp/Services/Agents/AgentNotifier.hpp"

#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/TestDates.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace beamwisp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The banner's id is a fixed prefix followed by the session's id, agent.4242, which ends in the
// process number used by sample(). posted() lists the session's id without the prefix.
constexpr const char* claudeID = "beamwisp.agent.needsYou.agent.4242";

// One agent process, 4242, moved through its activities as samples and hook events would.
class AgentProcess {
public:
    explicit AgentProcess(std::string agent = "claude", std::optional<std::string> cwd = "/home/tester/api")
        : m_agent(std::move(agent)),
          m_cwd(std::move(cwd)) {
        // The process is sampled once before any hook event, so the tracker already knows 4242
        // when the first event names it.
        m_tracker.update({sample()}, m_at);
    }

    std::vector<AgentSession> needsInput(std::optional<std::string> detail = "Allow Bash?") {
        return hook(AgentHookPhase::needsInput, std::move(detail));
    }
    std::vector<AgentSession> working() { return hook(AgentHookPhase::working); }
    std::vector<AgentSession> waiting() { return hook(AgentHookPhase::turnDone); }
    // A process ends by being absent from the next sample: the tracker gets an empty list five
    // seconds later, and no hook event is involved.
    std::vector<AgentSession> ended() {
        m_at = m_at.adding(5);
        m_tracker.update({}, m_at);
        return m_tracker.list();
    }

private:
    AgentSample sample() const { return AgentSample{4242, m_agent, m_cwd, 0}; }
    std::vector<AgentSession> hook(AgentHookPhase phase, std::optional<std::string> detail = std::nullopt) {
        // Each step moves the time on by five seconds, so events never share a date: the sample is
        // at 09:00:00, the first hook at 09:00:05 and the second at 09:00:10.
        m_at = m_at.adding(5);
        m_tracker.apply(AgentHookEvent{m_agent, phase, std::move(detail), m_cwd, {4242}, m_at});
        return m_tracker.list();
    }

    std::string m_agent;
    std::optional<std::string> m_cwd;
    Date m_at = test::utcDate("2024-06-14T09:00:00Z");
    AgentActivityTracker m_tracker;
};

class AgentNotifierTest : public ::testing::Test {
protected:
    test::RecordingNotifications center;
    // Holds a pointer to center, which is therefore declared first and destroyed last.
    AgentNotifier notifier{&center};
    AgentProcess claude;
};

TEST_F(AgentNotifierTest, ASessionThatStartsNeedingTheUserIsToldOfOnceWithSound) {
    const auto working = claude.working();
    const auto needing = claude.needsInput();
    notifier.update(working, needing, true);
    ASSERT_EQ(center.added.size(), 1u);
    // The body joins the last part of the working folder, api from /home/tester/api, with the
    // hook's detail.
    EXPECT_EQ(center.added[0],
              (NotificationRequest{claudeID, "Claude Code Needs You", "api · Allow Bash?", "", true, false}));
    EXPECT_THAT(notifier.posted(), ElementsAre("agent.4242"));

    // The session needs the user in both lists, so there is no change to tell of and no second
    // banner.
    notifier.update(needing, needing, true);
    EXPECT_EQ(center.added.size(), 1u);
    EXPECT_THAT(center.removed, IsEmpty());
}

TEST_F(AgentNotifierTest, ASessionAlreadyNeedingTheUserIsNotToldOfWhenNotificationsComeOn) {
    const auto needing = claude.needsInput();
    notifier.update(needing, needing, false);
    // Turning notifications on is not itself a reason to post, because the session needed the user
    // in the earlier list too.
    notifier.update(needing, needing, true);
    EXPECT_THAT(center.added, IsEmpty());
}

// One way for a request to be resolved, with the step that brings it about and whether the same
// session is then asked to need the user again.
struct Resolution {
    const char* name;
    std::function<std::vector<AgentSession>(AgentProcess&)> resolve;
    bool live;  // the session can need the user again
};

TEST_F(AgentNotifierTest, AResolvedRequestIsTakenAwayAndALaterOneToldOfAgain) {
    const Resolution resolutions[] = {
        {"back to work", [](AgentProcess& p) { return p.working(); }, true},
        {"waiting", [](AgentProcess& p) { return p.waiting(); }, true},
        {"ended", [](AgentProcess& p) { return p.ended(); }, false},
        {"gone from the list", [](AgentProcess&) { return std::vector<AgentSession>{}; }, false},
    };
    for (const auto& resolution : resolutions) {
        SCOPED_TRACE(resolution.name);
        // Every case has its own center, notifier and process, so ids posted in one can't affect
        // the counts in the next.
        test::RecordingNotifications shown;
        AgentNotifier told(&shown);
        AgentProcess process;
        const auto needing = process.needsInput();
        // An empty earlier list counts as not needing the user, so a session first seen in that
        // state is told of.
        told.update({}, needing, true);
        const auto resolved = resolution.resolve(process);
        told.update(needing, resolved, true);
        // The outer list holds the calls and the inner one the ids in a call: a single removal,
        // naming a single banner.
        EXPECT_THAT(shown.removed, ElementsAre(ElementsAre(claudeID)));
        EXPECT_THAT(told.posted(), IsEmpty());
        EXPECT_THAT(shown.shown, IsEmpty());

        if (!resolution.live) continue;
        told.update(resolved, process.needsInput(), true);
        // The first banner and the one for the later request, which shows that resolving a request
        // lets the same session be told of again.
        EXPECT_EQ(shown.added.size(), 2u);
    }
}

TEST_F(AgentNotifierTest, WithNotificationsOffNothingIsPostedButResolvedOnesAreStillTakenAway) {
    const auto needing = claude.needsInput();
    notifier.update({}, needing, true);
    const auto working = claude.working();
    // The flag holds back new banners only. One posted while it was on would otherwise stay on the
    // desktop after its request was answered.
    notifier.update(needing, working, false);
    EXPECT_THAT(center.removed, ElementsAre(ElementsAre(claudeID)));

    notifier.update(working, claude.needsInput(), false);
    EXPECT_EQ(center.added.size(), 1u);
    // A request that comes while notifications are off isn't remembered as posted, so there is
    // nothing to take away for it later.
    EXPECT_THAT(notifier.posted(), IsEmpty());
}

TEST_F(AgentNotifierTest, TheTitleNamesTheAgentAndTheBodyJoinsWhatIsKnown) {
    struct Case {
        const char* name;
        const char* agent;
        std::optional<std::string> cwd;
        std::optional<std::string> detail;
        const char* title;
        const char* body;
    };
    // Missing parts leave no separator behind. The folder "/" has no last name, so only the
    // message is left, and an agent that isn't in the catalogue appears under its raw name, as in
    // "mystery Needs You".
    const Case cases[] = {
        {"both", "claude", "/home/tester/api", "Allow Bash?", "Claude Code Needs You", "api · Allow Bash?"},
        {"neither", "claude", std::nullopt, std::nullopt, "Claude Code Needs You", ""},
        {"folder only", "codex", "/srv/web", std::nullopt, "Codex Needs You", "web"},
        {"message only", "codex", "/", "Continue?", "Codex Needs You", "Continue?"},
        {"not catalogued", "mystery", "/home/tester/api", "Go on?", "mystery Needs You", "api · Go on?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgentProcess process(c.agent, c.cwd);
        const auto needing = process.needsInput(c.detail);
        ASSERT_EQ(needing.size(), 1u);
        const auto banner = AgentNotifier::needsYou(needing[0]);
        // The id is the same for every agent in the table, since it comes from the process and not
        // from the agent's name.
        EXPECT_EQ(banner.id, claudeID);
        EXPECT_EQ(banner.title, c.title);
        EXPECT_EQ(banner.body, c.body);
        EXPECT_TRUE(banner.sound);
        EXPECT_FALSE(banner.replaces);
    }
}

TEST_F(AgentNotifierTest, WhenTheDesktopShowsNothingTheSessionStaysPostedUntilItResolves) {
    // The desktop refuses, so nothing reaches added, yet the session is still kept in posted()
    // until its request resolves.
    center.authorizationAnswer = NotificationAuthorization::denied;
    const auto needing = claude.needsInput();
    notifier.update({}, needing, true);
    EXPECT_THAT(center.added, IsEmpty());
    EXPECT_THAT(notifier.posted(), ElementsAre("agent.4242"));

    notifier.update(needing, needing, true);
    EXPECT_EQ(center.authorizationQuestions, 1) << "not asked again while it still needs the user";
    notifier.update(needing, claude.working(), true);
    // Resolving clears the entry even though no banner was ever shown, so a later request starts
    // afresh.
    EXPECT_THAT(notifier.posted(), IsEmpty());
}

TEST_F(AgentNotifierTest, APostWaitsForTheDesktopAndAReplacingOneTakesTheShownOneAwayFirst) {
    // The center keeps its answers in heldAnswers until the test calls them, which makes the time
    // between asking and being answered visible.
    center.holdAnswers = true;
    notifier.post({"beamwisp.agent.awayRecap", "While you were away · 1h", "Codex: finished", false, true});
    // The older banner stays up until the desktop has answered; taking it away sooner could leave
    // the user with neither.
    EXPECT_THAT(center.removed, IsEmpty());
    EXPECT_THAT(center.added, IsEmpty());

    ASSERT_EQ(center.heldAnswers.size(), 1u);
    // The answer sets off both steps: the banner with the same id is taken away, and the new one
    // is added.
    center.heldAnswers[0](NotificationAuthorization::authorized);
    EXPECT_THAT(center.removed, ElementsAre(ElementsAre("beamwisp.agent.awayRecap")));
    EXPECT_EQ(center.added, (std::vector<NotificationRequest>{{"beamwisp.agent.awayRecap", "While you were away · 1h",
                                                               "Codex: finished", "", false}}));
}

}  // namespace
}  // namespace beamwisp
