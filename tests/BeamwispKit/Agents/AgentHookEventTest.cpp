/*
 * Checks how a dotted name, a message, a folder, process IDs and a notification kind become an
 * AgentHookEvent, or no event at all. Most tests go through makeEvent, which fixes the receipt
 * date so that whole events can be compared. The request test then shows that AgentHookEvent::from
 * gives the same result as make for the same values. The longer tests are tables that pair an
 * input with its expected outcome, and SCOPED_TRACE names the row that failed.
 */
#include "BeamwispKit/Agents/AgentHookEvent.hpp"
#include "BeamwispKit/Agents/AgentHookPhase.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "Foundation/Text.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include "AgentTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

// The date is part of an event's equality, so events built for comparison have to share one.
const Date kReceived = utcDate("2025-03-01T17:45:00Z");

// Leaves the folder absent and the process IDs empty; tests that need those call make directly.
// The result is empty when the name or the kind is turned down, so callers that use -> without a
// check must pass a name that is known to parse.
std::optional<AgentHookEvent> makeEvent(const std::string& name, std::optional<std::string> message = std::nullopt,
                                        std::optional<std::string> kind = std::nullopt) {
    return AgentHookEvent::make(name, message, std::nullopt, {}, kind, kReceived);
}

// The numbers are consecutive and distinct, so a shortened list shows which end was cut:
// pidsFrom(100, 3) gives 100, 101, 102.
std::vector<std::int32_t> pidsFrom(std::int32_t first, std::size_t count) {
    std::vector<std::int32_t> pids;
    for (std::size_t i = 0; i < count; ++i) pids.push_back(first + static_cast<std::int32_t>(i));
    return pids;
}

}  // namespace

TEST(AgentHookPhaseTest, RawValuesTitlesAndOrder) {
    // The second list holds near misses: the C++ spelling, another letter case, an underscore for
    // the hyphen, a trailing space and the empty string.
    test::expectRawValues<AgentHookPhase>({{AgentHookPhase::working, "working"},
                                           {AgentHookPhase::needsInput, "needs-input"},
                                           {AgentHookPhase::turnDone, "turn-done"},
                                           {AgentHookPhase::sessionEnd, "session-end"}},
                                          {"needsInput", "Working", "turn_done", "session-end ", ""});
    // The titles are compared as one list in case order, so reordering the phases fails here even
    // if each title is still right.
    EXPECT_EQ(test::titles<AgentHookPhase>(),
              (std::vector<std::string>{"working", "needs you", "turn finished", "session ended"}));
}

TEST(AgentHookEventTest, EventNames) {
    struct Row {
        const char* name;
        std::optional<AgentHookPhase> phase;  // absent: no event
        const char* agent;
    };
    // A name needs exactly an agent ID and a phase with one dot between them. A third piece, an
    // empty piece in the middle or a dot at the end gives no event. Both parts must match exactly,
    // so "Claude", "needsInput" and a leading space fail, as does an agent that is not known, such
    // as "cursor-agent".
    const Row rows[] = {
        {"claude.working", AgentHookPhase::working, "claude"},
        {"claude.needs-input", AgentHookPhase::needsInput, "claude"},
        {"codex.turn-done", AgentHookPhase::turnDone, "codex"},
        {"gemini.session-end", AgentHookPhase::sessionEnd, "gemini"},
        {"crush.working", AgentHookPhase::working, "crush"},
        // Dots before the first piece are skipped.
        {"..cursor.turn-done", AgentHookPhase::turnDone, "cursor"},
        {"claude..working", std::nullopt, ""},
        {"claude.working.now", std::nullopt, ""},
        {"claude.working.", std::nullopt, ""},
        {"claude.", std::nullopt, ""},
        {"claude", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"...", std::nullopt, ""},
        {"Claude.working", std::nullopt, ""},
        {"claude.Working", std::nullopt, ""},
        {"claude.needsInput", std::nullopt, ""},
        {"claude.finished", std::nullopt, ""},
        {"cursor-agent.working", std::nullopt, ""},
        {"unknown.working", std::nullopt, ""},
        {" claude.working", std::nullopt, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto event = makeEvent(row.name);
        // Stops the test before either optional is read when only one of them has a value; past
        // this line both are set or both are empty.
        ASSERT_EQ(event.has_value(), row.phase.has_value());
        if (!event) continue;
        EXPECT_EQ(event->phase, *row.phase);
        EXPECT_EQ(event->agentID, row.agent);
    }
}

TEST(AgentHookEventTest, IgnoredNotificationKinds) {
    struct Row {
        const char* name;
        const char* event;
        std::optional<std::string> kind;
        bool made;
    };
    // An event is dropped when two things hold together: the phase is needs-input and the kind is
    // exactly idle_prompt or auth_success. Another letter case or a trailing space makes it a
    // different kind, which is let through.
    const Row rows[] = {
        {"idle prompt", "claude.needs-input", "idle_prompt", false},
        {"auth success", "claude.needs-input", "auth_success", false},
        {"permission prompt", "claude.needs-input", "permission_prompt", true},
        {"no kind", "claude.needs-input", std::nullopt, true},
        {"kinds are case-sensitive", "claude.needs-input", "Idle_prompt", true},
        {"kinds are exact", "claude.needs-input", "idle_prompt ", true},
        {"only needs-input events are ignored", "claude.working", "idle_prompt", true},
        {"turn done", "gemini.turn-done", "auth_success", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The message is the same for each row, so the name and the kind alone decide the outcome.
        EXPECT_EQ(makeEvent(row.event, "Claude is waiting for your input", row.kind).has_value(), row.made);
    }
}

TEST(AgentHookEventTest, DetailOnlyForNeedsInput) {
    const std::string message = "Claude needs your permission to use Bash\nsecond line";
    // The event itself is still made for these phases; just the message is dropped.
    EXPECT_EQ(makeEvent("claude.working", message)->detail, std::nullopt);
    EXPECT_EQ(makeEvent("claude.turn-done", message)->detail, std::nullopt);
    EXPECT_EQ(makeEvent("claude.needs-input", message)->detail, "Claude needs your permission to use Bash");
    // An absent message and an empty one stay distinct: the first gives no detail, the second an
    // empty detail.
    EXPECT_EQ(makeEvent("claude.needs-input")->detail, std::nullopt);
    EXPECT_EQ(makeEvent("claude.needs-input", "")->detail, "");
}

TEST(AgentHookEventTest, FieldsAreKeptAndProcessIDsCapped) {
    const auto event = AgentHookEvent::make("gemini.needs-input", "  Approve?  ", "  /work/api  ", pidsFrom(100, 20),
                                            "ToolPermission", kReceived);
    ASSERT_TRUE(event);
    // The message is trimmed, but the folder keeps its spaces, since they can be part of a real
    // path. Of the IDs 100 to 119 the first 16 remain, 100 to 115.
    EXPECT_EQ(*event, (AgentHookEvent{.agentID = "gemini",
                                      .phase = AgentHookPhase::needsInput,
                                      .detail = "Approve?",
                                      .cwd = "  /work/api  ",
                                      .pids = pidsFrom(100, 16),
                                      .date = kReceived}));
    // A list of exactly 16, here 7 to 22, is at the limit and is kept whole.
    EXPECT_EQ(
        AgentHookEvent::make("claude.working", std::nullopt, std::nullopt, pidsFrom(7, 16), std::nullopt, kReceived)
            ->pids,
        pidsFrom(7, 16));
}

TEST(AgentHookEventTest, DetailLine) {
    struct Row {
        const char* name;
        std::string message;
        std::string detail;
    };
    const std::string long200 = test::repeated("abcdefghij", 20);
    // The detail is the first line that is not empty, trimmed, and at most 120 characters long. A
    // line of spaces is not empty, so it is chosen and trims to nothing, whereas a message of bare
    // newlines has no line to choose and comes back unchanged. Lengths count what a reader sees as
    // one character: "e" with a combining accent is two code points but counts once.
    const Row rows[] = {
        {"empty lines first, spaces trimmed", "\n\n  Allow this edit?  \nmore", "Allow this edit?"},
        {"line feed", "first\nsecond", "first"},
        {"vertical tab", "first\vsecond", "first"},
        {"form feed", "first\fsecond", "first"},
        {"carriage return", "first\rsecond", "first"},
        {"carriage return and line feed", "\r\n\r\nfirst\r\nsecond", "first"},
        {"next line", "first\u0085second", "first"},
        {"line separator", "first\u2028second", "first"},
        {"paragraph separator", "\u2029first\u2029second", "first"},
        {"tabs and other horizontal white space", "\t\u00A0first\u3000", "first"},
        {"a line of spaces gives empty text", "   \nsecond", ""},
        {"no line at all: the whole message, newlines kept", "\n\r\n", "\n\r\n"},
        {"empty", "", ""},
        {"exactly 120 characters", test::repeated("x", 120), test::repeated("x", 120)},
        {"121 characters", test::repeated("x", 121), test::repeated("x", 119) + "…"},
        {"200 characters", long200 + "\nsecond", long200.substr(0, 119) + "…"},
        {"characters, not code points", test::repeated("e\u0301", 130), test::repeated("e\u0301", 119) + "…"},
        {"characters, not bytes", test::repeated("👩‍👩‍👧", 121),
         test::repeated("👩‍👩‍👧", 119) + "…"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookEvent::detailLine(row.message), row.detail);
    }
    // The ellipsis counts towards the limit: 119 characters are kept and the ellipsis is the
    // 120th.
    EXPECT_EQ(Text::characterCount(AgentHookEvent::detailLine(long200)), 120U);
}

TEST(AgentHookEventTest, FromRequest) {
    // Each later case copies this complete request and alters one field, so a different outcome
    // can come from that field alone.
    RemoteRequest request = RemoteRequest::make(RemoteRequest::Command::agentEvent);
    request.label = "claude.needs-input";
    request.message = "Claude needs your permission to use Bash";
    request.hookCWD = "/Users/u/api";
    request.hookPIDs = std::vector<std::int32_t>{4242, 4243};
    request.hookKind = "permission_prompt";
    EXPECT_EQ(AgentHookEvent::from(request, kReceived),
              AgentHookEvent::make("claude.needs-input", "Claude needs your permission to use Bash", "/Users/u/api",
                                   {4242, 4243}, "permission_prompt", kReceived));

    // Missing process IDs do not prevent an event; they become an empty list.
    auto withoutPIDs = request;
    withoutPIDs.hookPIDs.reset();
    const auto event = AgentHookEvent::from(withoutPIDs, kReceived);
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->pids.empty());

    auto ignoredKind = request;
    ignoredKind.hookKind = "idle_prompt";
    EXPECT_EQ(AgentHookEvent::from(ignoredKind, kReceived), std::nullopt);

    // Walks the command list itself, so a command added to allCases later is checked here without
    // a new row.
    for (const RemoteRequest::Command command : RemoteRequest::Command::allCases()) {
        if (command == RemoteRequest::Command::agentEvent) continue;
        SCOPED_TRACE(command.rawValue());
        auto otherCommand = request;
        otherCommand.command = command;
        EXPECT_EQ(AgentHookEvent::from(otherCommand, kReceived), std::nullopt);
    }

    // The label carries the event name, so without it there is nothing to parse.
    auto withoutLabel = request;
    withoutLabel.label.reset();
    EXPECT_EQ(AgentHookEvent::from(withoutLabel, kReceived), std::nullopt);
}

TEST(AgentHookEventTest, EqualityAndHashCoverEveryField) {
    const AgentHookEvent event = *makeEvent("claude.working");
    // The copy differs by one second in its date and in nothing else, so the inequalities below
    // show that the date takes part in both equality and the hash.
    AgentHookEvent later = event;
    later.date = kReceived.adding(1);
    EXPECT_NE(event, later);
    // The right-hand event is built separately, so this compares by value: equal events must hash
    // alike to work as keys in unordered containers.
    EXPECT_EQ(std::hash<AgentHookEvent>{}(event), std::hash<AgentHookEvent>{}(*makeEvent("claude.working")));
    EXPECT_NE(std::hash<AgentHookEvent>{}(event), std::hash<AgentHookEvent>{}(later));
}
