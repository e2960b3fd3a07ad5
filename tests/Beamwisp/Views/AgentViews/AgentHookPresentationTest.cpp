/*
 * Checks the mapping from agent hook state to what the views draw: a target's row, the links under
 * a finished change, and the look of a diff line. The tests are mostly tables that pair an input
 * with its complete expected look, and the trace names the row that failed. The functions under
 * test get plain values, and the changes are built in memory with paths that the tests never open.
 */
#include "Beamwisp/Views/AgentViews/AgentHookPresentation.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace beamwisp {
namespace {

using Action = AgentHookButton::Action;

// Picks the first catalogue target that does not report needing input, so the test names no
// particular agent. The catalogue must hold at least one such target, because the found iterator
// is dereferenced directly.
const AgentHookTarget& turnsOnlyTarget() {
    const auto& all = AgentHookTarget::all();
    return *std::find_if(all.begin(), all.end(), [](const auto& target) { return !target.reportsNeedsInput(); });
}

TEST(AgentHookPresentationTest, EachStatusHasItsIconDetailWordAndButtons) {
    const AgentHookTarget& claude = AgentHookTarget::claude();
    // The table expects the bare path as detail, which holds only for a target that reports
    // needing input. Other targets get a note after the path, so the test stops here if the
    // catalogue entry changes.
    ASSERT_TRUE(claude.reportsNeedsInput());
    const std::string path = "~/" + claude.configPath;
    struct Row {
        const char* name;
        // An empty optional means that no status has been read yet. The row then says "Checking"
        // and its tooltip is the name alone, without a status after a colon.
        std::optional<AgentHookStatus> status;
        std::string symbol;
        AgentHookTint tint;
        std::string detail, word, toolTip;
        // Compared as a whole vector, so order counts: Disconnect has to come before Update.
        std::vector<AgentHookButton> buttons;
    };
    // Connect stays in the row but is disabled while the status is unknown, not installed or
    // blocked. Update has no action of its own: it runs connect again, which is why only its label
    // and tooltip differ. A blocked status passes its own message through as the detail, while the
    // status word stays fixed.
    const std::vector<Row> rows = {
        {"unknown",
         std::nullopt,
         "circle",
         AgentHookTint::secondary,
         path,
         "Checking",
         claude.name,
         {{"Connect", Action::connect, false, ""}}},
        {"not installed",
         AgentHookStatus::notInstalled(),
         "circle.dashed",
         AgentHookTint::tertiary,
         "Not found on this computer",
         "Not Installed",
         claude.name + ": Not Installed",
         {{"Connect", Action::connect, false, ""}}},
        {"not connected",
         AgentHookStatus::notConnected(),
         "circle",
         AgentHookTint::secondary,
         path,
         "Not Connected",
         claude.name + ": Not Connected",
         {{"Connect", Action::connect, true, ""}}},
        {"connected",
         AgentHookStatus::connected(),
         "checkmark.circle.fill",
         AgentHookTint::green,
         path,
         "Connected",
         claude.name + ": Connected",
         {{"Disconnect", Action::disconnect, true, ""}}},
        {"needs update",
         AgentHookStatus::needsUpdate(),
         "arrow.triangle.2.circlepath.circle",
         AgentHookTint::orange,
         "Needs an update · " + path,
         "Needs Update",
         claude.name + ": Needs Update",
         {{"Disconnect", Action::disconnect, true, ""},
          {"Update", Action::connect, true, "Points the hooks at this copy of Beamwisp"}}},
        {"blocked",
         AgentHookStatus::blocked("The file is a link."),
         "exclamationmark.triangle.fill",
         AgentHookTint::systemOrange,
         "The file is a link.",
         "Can't Connect",
         claude.name + ": Can't Connect",
         {{"Connect", Action::connect, false, ""}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AgentHookRowLook look = agentHookRowLook(claude, row.status, false);
        EXPECT_EQ(look.symbol, row.symbol);
        EXPECT_EQ(look.tint, row.tint);
        EXPECT_EQ(look.detail, row.detail);
        EXPECT_EQ(look.statusWord, row.word);
        EXPECT_EQ(look.toolTip, row.toolTip);
        EXPECT_EQ(look.buttons, row.buttons);
        // While an operation runs, no button can be pressed.
        for (const auto& button : agentHookRowLook(claude, row.status, true).buttons) EXPECT_FALSE(button.enabled);
    }
}

// The note follows the path for an unknown, a not connected and a connected status. With
// needsUpdate the detail already starts with "Needs an update", and the note is dropped rather
// than added as a third part.
TEST(AgentHookPresentationTest, ATargetThatOnlyReportsFinishedTurnsSaysSoExceptWhenItNeedsAnUpdate) {
    const AgentHookTarget& target = turnsOnlyTarget();
    const std::string noted = "~/" + target.configPath + " · reports finished turns only";
    EXPECT_EQ(agentHookRowLook(target, std::nullopt, false).detail, noted);
    EXPECT_EQ(agentHookRowLook(target, AgentHookStatus::notConnected(), false).detail, noted);
    EXPECT_EQ(agentHookRowLook(target, AgentHookStatus::connected(), false).detail, noted);
    EXPECT_EQ(agentHookRowLook(target, AgentHookStatus::needsUpdate(), false).detail,
              "Needs an update · ~/" + target.configPath);
}

// Builds a change that varies only in what the link rules are tested on: the action, the bytes
// before and after, and the backup. An empty optional for the bytes stands for a file that does
// not exist, which is different from an empty file.
AgentHookChange change(AgentHookChange::Action action, std::optional<Data> before, std::optional<Data> after,
                       std::optional<std::filesystem::path> backup = std::nullopt) {
    return AgentHookChange{UUID(),
                           "claude",
                           action,
                           "/h/.claude/settings.json",
                           "~/.claude/settings.json",
                           std::move(before),
                           std::move(after),
                           std::move(backup),
                           {},
                           {},
                           Date()};
}

// The three flags are show, undo and backup. Equal contents before and after clear all three, even
// when a backup path is present, as in "same bytes". Otherwise show is set, undo is set unless the
// change is itself an undo, and backup follows whether a path was stored.
TEST(AgentHookPresentationTest, TheLinksShowOnlyForAChangeThatAlteredTheFile) {
    using A = AgentHookChange::Action;
    // The two values differ by one space and mean the same JSON, yet a change from one to the
    // other counts as an edit: the bytes decide, not the meaning.
    const Data a{'{', '}'};
    const Data b{'{', ' ', '}'};
    struct Row {
        const char* name;
        AgentHookChange change;
        AgentHookResultLinks links;
    };
    const std::vector<Row> rows = {
        {"same bytes", change(A::connect, a, a, "/b/1"), {}},
        {"two missing files", change(A::disconnect, std::nullopt, std::nullopt), {}},
        {"a file made", change(A::connect, std::nullopt, a), {true, true, false}},
        {"a file removed", change(A::disconnect, a, std::nullopt, "/b/1"), {true, true, true}},
        {"edited with a backup", change(A::connect, a, b, "/b/1"), {true, true, true}},
        {"an undo", change(A::undo, b, a, "/b/2"), {true, false, true}},
        {"an undo without backup", change(A::undo, b, a), {true, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(agentHookResultLinks(row.change), row.links);
    }
}

// Added and removed lines get a tint whose opacity doubles from 0.16 to 0.32 with more contrast,
// and a spoken prefix in place of the sign. An unchanged line gets two spaces, as wide as "+ " and
// "- ", so the text stays aligned. A gap ignores its own empty text, shows an ellipsis, and keeps
// opacity 0 even with more contrast.
TEST(AgentHookPresentationTest, DiffLinesAreMarkedTintedAndAnnounced) {
    using B = DiffLineLook::Background;
    struct Row {
        const char* name;
        DiffLine line;
        bool contrast;
        DiffLineLook look;
    };
    const std::vector<Row> rows = {
        {"same", {DiffLine::Kind::same, "{"}, false, {"  {", true, B::none, 0, "{"}},
        {"added", {DiffLine::Kind::added, "\"a\": 1"}, false, {"+ \"a\": 1", false, B::green, 0.16, "Added: \"a\": 1"}},
        {"added, more contrast", {DiffLine::Kind::added, "x"}, true, {"+ x", false, B::green, 0.32, "Added: x"}},
        {"removed", {DiffLine::Kind::removed, "y"}, false, {"- y", false, B::red, 0.16, "Removed: y"}},
        {"removed, more contrast", {DiffLine::Kind::removed, "y"}, true, {"- y", false, B::red, 0.32, "Removed: y"}},
        {"gap", {DiffLine::Kind::gap, ""}, true, {"\u22ef", true, B::none, 0, "Unchanged lines"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(diffLineLook(row.line, row.contrast), row.look);
    }
}

}  // namespace
}  // namespace beamwisp
