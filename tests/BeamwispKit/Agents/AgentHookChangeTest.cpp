/*
 * Checks how one recorded edit of an agent tool's settings file describes itself. makeChange
 * builds a record from the action, the bytes before and after and the names added or removed, and
 * the tests read it back as a one-sentence summary, as a diff and through equality and hashing.
 * Whether before and after are present matters throughout: an absent one means that there was no
 * file on that side of the edit.
 */
#include "BeamwispKit/Agents/AgentHookChange.hpp"
#include "support/TestDates.hpp"
#include "support/TextEnumerationTesting.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using Action = AgentHookChange::Action;
using test::bytes;

namespace {

// The name lists are taken by value so that they can be moved into the record. Path, agent and
// time are fixed, which leaves the arguments as the only thing that varies between rows.
AgentHookChange makeChange(Action action, std::optional<std::string> before, std::optional<std::string> after,
                           std::vector<std::string> added = {}, std::vector<std::string> removed = {}) {
    AgentHookChange change{UUID(),
                           "claude",
                           action,
                           "/home/me/.claude/settings.json",
                           "~/.claude/settings.json",
                           std::nullopt,
                           std::nullopt,
                           std::nullopt,
                           std::move(added),
                           std::move(removed),
                           test::utcDate("2025-03-01T17:45:00Z")};
    // An absent text stays absent and does not become empty bytes, since the summary tells a
    // created or removed file from a changed one by this.
    if (before) change.before = bytes(*before);
    if (after) change.after = bytes(*after);
    return change;
}

const std::vector<std::string> kFive = {"UserPromptSubmit", "PostToolUse", "Notification", "Stop", "SessionEnd"};

}  // namespace

TEST(AgentHookChangeTest, ActionRawValues) {
    test::expectRawValues<Action>(
        {{Action::connect, "connect"}, {Action::disconnect, "disconnect"}, {Action::undo, "undo"}},
        {"Connect", "UNDO", "", "remove"});
}

TEST(AgentHookChangeTest, Summary) {
    struct Row {
        const char* name;
        AgentHookChange change;
        const char* summary;
    };
    // The action is looked at first, then the two contents, then the names. Equal contents win
    // over the names: the first row lists five hooks but still reads as already up to date.
    // Otherwise the number is the size of the name list, with "hook" for 1 and "hooks" for 0, 2
    // and 5, except that the single name "notify" is worded as a line instead of a hook.
    const Row rows[] = {
        {"connect, nothing changed", makeChange(Action::connect, "{}", "{}", kFive),
         "~/.claude/settings.json was already up to date."},
        {"connect, created", makeChange(Action::connect, std::nullopt, "{}", kFive),
         "Created ~/.claude/settings.json with 5 hooks."},
        {"connect, created with the notify line", makeChange(Action::connect, std::nullopt, "n", {"notify"}),
         "Created ~/.claude/settings.json with Beamwisp's notify line."},
        {"connect, one hook", makeChange(Action::connect, "a", "b", {"stop"}),
         "Added 1 hook to ~/.claude/settings.json."},
        {"connect, two hooks", makeChange(Action::connect, "a", "b", {"x", "y"}),
         "Added 2 hooks to ~/.claude/settings.json."},
        {"connect, no names but changed", makeChange(Action::connect, "a", "b"),
         "Added 0 hooks to ~/.claude/settings.json."},
        {"disconnect, no file at all", makeChange(Action::disconnect, std::nullopt, std::nullopt),
         "Beamwisp had nothing in ~/.claude/settings.json."},
        {"disconnect, unchanged", makeChange(Action::disconnect, "a", "a"),
         "Beamwisp had nothing in ~/.claude/settings.json."},
        {"disconnect, file removed", makeChange(Action::disconnect, "a", std::nullopt, {}, kFive),
         "Removed ~/.claude/settings.json (only Beamwisp used it)."},
        {"disconnect, notify line", makeChange(Action::disconnect, "a", "b", {}, {"notify"}),
         "Removed Beamwisp's notify line from ~/.claude/settings.json."},
        {"disconnect, hooks", makeChange(Action::disconnect, "a", "b", {}, kFive),
         "Removed 5 hooks from ~/.claude/settings.json."},
        {"undo, file back", makeChange(Action::undo, std::nullopt, "a"), "Restored ~/.claude/settings.json as it was."},
        {"undo, file gone", makeChange(Action::undo, "a", std::nullopt),
         "Restored: ~/.claude/settings.json removed again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.change.summary(), row.summary);
    }
}

TEST(AgentHookChangeTest, DiffOfBeforeAndAfter) {
    // X goes in between c and d. Two unchanged lines are kept on each side, b and c before and d
    // and e after, and the a and f left over at the ends each shrink to one ellipsis line.
    const auto diff = makeChange(Action::connect, "a\nb\nc\nd\ne\nf\n", "a\nb\nc\nX\nd\ne\nf\n").diff();
    std::vector<std::string> rendered;
    for (const DiffLine& line : diff) rendered.push_back(line.rendered());
    EXPECT_EQ(rendered, (std::vector<std::string>{"\u22ef", "  b", "  c", "+ X", "  d", "  e", "\u22ef"}));

    // Bytes that are no UTF-8 show as U+FFFD; a missing file is an empty text.
    const auto created = makeChange(Action::connect, std::nullopt, "ok \xff\n").diff();
    // The size is asserted before created[0] is read, as an empty diff would make that access
    // invalid. One line also shows that the final line feed adds no empty second line.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], (DiffLine{DiffLine::Kind::added, "ok \uFFFD"}));
}

TEST(AgentHookChangeTest, EqualityCoversEveryField) {
    const AgentHookChange change = makeChange(Action::connect, "a", "b", {"x"});
    AgentHookChange other = change;
    EXPECT_EQ(change, other);
    // Equal records must hash alike, or an unordered container would lose them.
    EXPECT_EQ(std::hash<AgentHookChange>{}(change), std::hash<AgentHookChange>{}(other));
    // The backup path and the id show in no summary, so equality has to be checked for them
    // separately. The copy is reset in between so that each inequality comes from one field.
    other.backup = "/backups/claude/x";
    EXPECT_NE(change, other);
    other = change;
    other.id = UUID::random();
    EXPECT_NE(change, other);
}
