/*
 * Checks how hooks are put into and taken out of the settings files of several agent tools.
 * Editing works on text: connect and disconnect take the file's content, or nothing when there is
 * no file, and return the new content with the names added or removed, while status only reports.
 * Claude, Cursor and Gemini hooks live in JSON shared with others, Copilot has a file of its own
 * that is written and removed whole, and Codex uses a line in a TOML file. Files that cannot be
 * edited are refused with an error, and the fixtures pair each original with its expected result.
 */
#include "BeamwispKit/Agents/AgentHookEditor.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/CodexNotify.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "support/ExpectThrows.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using test::agentFixture;
using test::claude;
using test::cursor;
using test::kToolPath;

namespace {

const AgentHookTarget& copilot() { return AgentHookTarget::copilot(); }

// Keys come in document order, so comparing the result with a list also checks the order. Anything
// but an object gives an empty list.
std::vector<std::string> keysOf(const OrderedJSON& value) {
    std::vector<std::string> keys;
    if (const auto* members = value.objectValue()) {
        for (const auto& member : *members) keys.push_back(member.key);
    }
    return keys;
}

// Every command string in the document, in order.
void collectCommands(const OrderedJSON& value, std::vector<std::string>& commands) {
    // A member is descended into whatever its key is, so commands are found at any depth, both in
    // flat entries and in those nested in a second list. A command that is no string is not
    // collected.
    if (const auto* members = value.objectValue()) {
        for (const auto& member : *members) {
            if (member.key == "command" && member.value.stringValue()) commands.push_back(*member.value.stringValue());
            collectCommands(member.value, commands);
        }
    } else if (const auto* elements = value.arrayValue()) {
        for (const auto& element : *elements) collectCommands(element, commands);
    }
}

std::vector<std::string> commandsIn(const std::string& text) {
    std::vector<std::string> commands;
    collectCommands(OrderedJSON::parse(text), commands);
    return commands;
}

}  // namespace

TEST(AgentHookEditorTest, Status) {
    struct Row {
        const char* name;
        const AgentHookTarget& target;
        std::optional<std::string> text;
        bool installed;
        AgentHookStatus status;
    };
    // The variants below are made from this connected file. If a fixture no longer held the text
    // searched for, find would give npos and replace would throw, so a row cannot pass on an
    // unchanged text by accident.
    const std::string connected = agentFixture("claude-other-hooks.connected.json");
    std::string withoutStop = connected;
    const std::string stopEvent = "agent --event claude.turn-done";
    // One letter more, --events, is enough to make this command no longer count as ours. Four of
    // the five events are then still connected, which must read as an update being needed and not
    // as unconnected.
    withoutStop.replace(withoutStop.find(stopEvent), stopEvent.size(), "agent --events claude.turn-done");
    const std::string codexOwn = agentFixture("codex-with-table.connected.toml");
    std::string otherMatcher = connected;
    // The 14 characters replaced are the whole of "matcher": "*", so the text stays valid JSON.
    otherMatcher.replace(otherMatcher.find("\"matcher\": \"*\""), 14, "\"matcher\": \"Bash\"");
    // The tool's folder matters only when there is no file: it decides between not installed and
    // not connected. The same JSON list gives two answers, as a shared file with an unexpected
    // shape just holds none of our hooks, while in Copilot's own file it means that the file is
    // somebody else's.
    const Row rows[] = {
        {"no file, not set up", claude(), std::nullopt, false, AgentHookStatus::notInstalled()},
        {"no file, set up", claude(), std::nullopt, true, AgentHookStatus::notConnected()},
        // A file decides even when the tool's folder is missing.
        {"blank file", claude(), agentFixture("blank.json"), false, AgentHookStatus::notConnected()},
        {"not JSON", claude(), agentFixture("invalid.json"), true,
         AgentHookStatus::blocked("~/.claude/settings.json isn't valid JSON, so Beamwisp leaves it alone.")},
        {"a JSON list", claude(), agentFixture("top-level-list.json"), true, AgentHookStatus::notConnected()},
        {"a JSON list as the own file", copilot(), agentFixture("top-level-list.json"), true,
         AgentHookStatus::blocked("~/.copilot/hooks/beamwisp.json belongs to something else.")},
        {"hooks as a list", claude(), agentFixture("hooks-list.json"), true, AgentHookStatus::notConnected()},
        {"other hooks only", claude(), agentFixture("claude-other-hooks.json"), true, AgentHookStatus::notConnected()},
        {"all five current", claude(), connected, true, AgentHookStatus::connected()},
        {"one event no longer ours", claude(), withoutStop, true, AgentHookStatus::needsUpdate()},
        {"the matcher is not examined", claude(), otherMatcher, true, AgentHookStatus::connected()},
        {"old tool paths", claude(), agentFixture("claude-mixed-nested.json"), true, AgentHookStatus::needsUpdate()},
        {"cursor connected", cursor(), agentFixture("cursor-other.connected.json"), true, AgentHookStatus::connected()},
        {"copilot connected", copilot(), agentFixture("copilot.connected.json"), true, AgentHookStatus::connected()},
        {"copilot someone else's", copilot(), agentFixture("copilot-foreign.json"), true,
         AgentHookStatus::blocked("~/.copilot/hooks/beamwisp.json belongs to something else.")},
        {"codex connected", AgentHookTarget::codex(), codexOwn, true, AgentHookStatus::connected()},
        {"codex another program", AgentHookTarget::codex(), agentFixture("codex-other-program.toml"), true,
         AgentHookStatus::blocked("Codex already runs another program when a turn ends.")},
        {"codex none", AgentHookTarget::codex(), agentFixture("codex-with-table.toml"), true,
         AgentHookStatus::notConnected()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookEditor::status(row.target, row.text, row.installed, kToolPath), row.status);
    }
    // The entries are still recognised as ours, but they name another tool path than the one asked
    // about.
    EXPECT_EQ(AgentHookEditor::status(claude(), connected, true, "/elsewhere/beamwisp"),
              AgentHookStatus::needsUpdate());
}

TEST(AgentHookEditorTest, ConnectKeepsOthersAndAppendsOwnEntries) {
    struct Row {
        const char* fixture;
        const AgentHookTarget& target;
    };
    const Row rows[] = {
        {"claude-other-hooks", claude()},
        {"cursor-other", cursor()},
        // An entry for an old tool path is renewed in place; four spaces stay four spaces.
        {"gemini-four-spaces", AgentHookTarget::gemini()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fixture);
        const std::string original = agentFixture(std::string(row.fixture) + ".json");
        const std::string expected = agentFixture(std::string(row.fixture) + ".connected.json");
        const AgentHookEdit edit = AgentHookEditor::connect(row.target, original, kToolPath);
        // The added names are all events of the target, also where an entry was renewed and not
        // new, as in the Gemini file.
        EXPECT_EQ(edit, (AgentHookEdit{expected, row.target.events(), {}}));
        // Connecting twice changes nothing the second time.
        EXPECT_EQ(AgentHookEditor::connect(row.target, expected, kToolPath).text, expected);
    }
}

TEST(AgentHookEditorTest, ConnectToNoFile) {
    // Without a file the document starts from nothing, so its only key is hooks and the events
    // follow in the target's own order. The indentation is two spaces and the text ends with a
    // line feed.
    const AgentHookEdit claudeEdit = AgentHookEditor::connect(claude(), std::nullopt, kToolPath);
    ASSERT_TRUE(claudeEdit.text);
    const OrderedJSON claudeDocument = OrderedJSON::parse(*claudeEdit.text);
    EXPECT_EQ(keysOf(claudeDocument), (std::vector<std::string>{"hooks"}));
    EXPECT_EQ(keysOf(*claudeDocument["hooks"]), claude().events());
    EXPECT_TRUE(claudeEdit.text->starts_with("{\n  \"hooks\": {\n    \"UserPromptSubmit\": [\n      {\n"));
    EXPECT_TRUE(claudeEdit.text->ends_with("}\n"));
    EXPECT_EQ(claudeEdit.added, claude().events());

    // Text of blanks only counts as no file; it is not reported as broken JSON.
    const AgentHookEdit cursorEdit = AgentHookEditor::connect(cursor(), "  \n", kToolPath);
    const OrderedJSON cursorDocument = OrderedJSON::parse(cursorEdit.text.value());
    EXPECT_EQ(keysOf(cursorDocument), (std::vector<std::string>{"version", "hooks"}));
    // Cursor's file also gets a version, placed ahead of the hooks.
    EXPECT_EQ(*cursorDocument["version"], OrderedJSON::number("1"));
    // Two of Cursor's events report the same phase, so the working command has to appear twice and
    // must not be merged.
    EXPECT_EQ(commandsIn(*cursorEdit.text),
              (std::vector<std::string>{"/opt/beamwisp/bin/beamwisp agent --event cursor.working",
                                        "/opt/beamwisp/bin/beamwisp agent --event cursor.working",
                                        "/opt/beamwisp/bin/beamwisp agent --event cursor.turn-done"}));
}

TEST(AgentHookEditorTest, ConnectWithMovedToolLeavesNoOldEntry) {
    const std::string before = agentFixture("claude-other-hooks.connected.json");
    // The space in the new path also makes the command change from a bare path to a quoted one, so
    // old and new entries differ in more than the folder.
    const std::string moved = "/home/me/My Tools/beamwisp";
    const AgentHookEdit edit = AgentHookEditor::connect(claude(), before, moved);
    ASSERT_TRUE(edit.text);
    const OrderedJSON document = OrderedJSON::parse(*edit.text);
    // Renewing entries must not move the event keys: they stay where the file had them.
    EXPECT_EQ(keysOf(*document["hooks"]), keysOf(*OrderedJSON::parse(before)["hooks"]));
    const auto commands = commandsIn(*edit.text);
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const std::string& c) { return c.find("/opt/beamwisp") != std::string::npos; }),
              0);
    // The other tool's command stays first under "Stop"; ours comes last.
    const OrderedJSON::Array& stop = *(*document["hooks"])["Stop"]->arrayValue();
    // Asserted so that stop[1] exists. A third entry here would be the old one left behind, and
    // the agent would then call two tools at the end of a turn.
    ASSERT_EQ(stop.size(), 2u);
    // commandsIn takes text, so the single entry is written out and parsed again.
    EXPECT_EQ(commandsIn(stop[0].serialized("")), (std::vector<std::string>{"notify-send done"}));
    EXPECT_EQ(commandsIn(stop[1].serialized("")),
              (std::vector<std::string>{"'/home/me/My Tools/beamwisp' agent --event claude.turn-done"}));
    // Status must agree with the edit when it is asked with the same path, or the file would be
    // reported as outdated right after connecting.
    EXPECT_EQ(AgentHookEditor::status(claude(), edit.text, true, moved), AgentHookStatus::connected());
}

TEST(AgentHookEditorTest, KeepsTheFilesLayout) {
    struct Row {
        const char* name;
        std::string text;
        const char* starts;
        const char* ends;
    };
    // The style is read from the file itself: one line stays one line, tabs stay tabs, and a final
    // line feed is neither added nor dropped. Numbers keep their spelling, so 1.0 does not turn
    // into 1.
    const Row rows[] = {
        {"one line without a final line feed", R"({"a":1.0,"hooks":{}})", R"({"a":1.0,"hooks":{"UserPromptSubmit":[{)",
         "]}}"},
        {"one line with a final line feed", "{\"a\":1}\n", "{\"a\":1,\"hooks\":{", "]}}\n"},
        {"tabs", "{\n\t\"a\": 1\n}\n", "{\n\t\"a\": 1,\n\t\"hooks\": {\n\t\t\"UserPromptSubmit\": [\n", "\t}\n}\n"},
        {"no final line feed", "{\n  \"a\": 1\n}", "{\n  \"a\": 1,\n  \"hooks\": {\n", "  }\n}"},
        // Line ends become line feeds; the installer's backups keep the original bytes.
        {"CRLF", agentFixture("claude-crlf.json"), "{\n  \"theme\": \"dark\",\n  \"hooks\": {\n    \"Stop\": [\n",
         "  }\n}\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The value() call throws when connect gives no text, which ends the test before the
        // checks below use it.
        const auto text = AgentHookEditor::connect(claude(), row.text, kToolPath).text.value();
        EXPECT_TRUE(text.starts_with(row.starts)) << text;
        EXPECT_TRUE(text.ends_with(row.ends)) << text;
    }
}

TEST(AgentHookEditorTest, RefusesFilesItCannotEdit) {
    struct Row {
        const char* fixture;
        const AgentHookTarget& target;
        const char* message;
    };
    // Both directions refuse with the same message. Connect is stricter than status: a list at the
    // top level is reported as not connected, but there is no object to put hooks into, so the
    // edit itself throws. In the third row it is the hooks member that has the wrong shape, and
    // the message names that member.
    const Row rows[] = {
        {"invalid.json", claude(), "~/.claude/settings.json isn't valid JSON, so Beamwisp leaves it alone."},
        {"top-level-list.json", claude(), "~/.claude/settings.json isn't a JSON object, so Beamwisp leaves it alone."},
        {"hooks-list.json", cursor(),
         "\u201chooks\u201d in ~/.cursor/hooks.json isn't an object, so Beamwisp leaves it alone."},
        {"top-level-list.json", copilot(),
         "~/.copilot/hooks/beamwisp.json isn't a JSON object, so Beamwisp leaves it alone."},
        {"invalid.json", copilot(), "~/.copilot/hooks/beamwisp.json isn't valid JSON, so Beamwisp leaves it alone."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + row.target.id);
        const std::string text = agentFixture(row.fixture);
        // The text is only an argument and the result is a new value, so an edit that throws
        // leaves nothing half done.
        const auto connectError =
            test::expectThrows<AgentHookError>([&] { AgentHookEditor::connect(row.target, text, kToolPath); });
        EXPECT_EQ(test::messageOf(connectError), row.message);
        const auto disconnectError =
            test::expectThrows<AgentHookError>([&] { AgentHookEditor::disconnect(row.target, text); });
        EXPECT_EQ(test::messageOf(disconnectError), row.message);
    }
    // A Codex file that ends inside a value: a line added to it would land inside that value,
    // and our own line before it is no sign that the rest can be read.
    for (const std::string& text : {std::string("{"), std::string("m'''''"), std::string("notify = [\"a]"),
                                    CodexNotify::line(kToolPath) + "\nx = [\n"}) {
        SCOPED_TRACE(text);
        const char* message = "~/.codex/config.toml can't be read, so Beamwisp leaves it alone.";
        const auto connectError = test::expectThrows<AgentHookError>(
            [&] { AgentHookEditor::connect(AgentHookTarget::codex(), text, kToolPath); });
        EXPECT_EQ(test::messageOf(connectError), message);
        const auto disconnectError =
            test::expectThrows<AgentHookError>([&] { AgentHookEditor::disconnect(AgentHookTarget::codex(), text); });
        EXPECT_EQ(test::messageOf(disconnectError), message);
        // Status does not throw for such a file; it carries the same words in a blocked status.
        // The last text holds our own line and is still blocked, so the whole file has to be
        // readable before that line counts.
        EXPECT_EQ(AgentHookEditor::status(AgentHookTarget::codex(), text, true, kToolPath),
                  AgentHookStatus::blocked(message));
    }
    // This file is valid JSON of the right shape, so the refusal rests on its content alone.
    // Writing Copilot's file replaces it whole, which would destroy what somebody else put there.
    const auto foreign = test::expectThrows<AgentHookError>(
        [&] { AgentHookEditor::connect(copilot(), agentFixture("copilot-foreign.json"), kToolPath); });
    EXPECT_EQ(test::messageOf(foreign),
              "~/.copilot/hooks/beamwisp.json belongs to something else, so Beamwisp leaves it alone.");
}

TEST(AgentHookEditorTest, OwnFile) {
    const std::string document = agentFixture("copilot.connected.json");
    // No file and a blank one lead to the same complete document, since nothing of the old text is
    // kept.
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>(" \n")}) {
        EXPECT_EQ(AgentHookEditor::connect(copilot(), text, kToolPath),
                  (AgentHookEdit{document, copilot().events(), {}}));
    }
    // Rewritten whole, also over an older document of ours.
    std::string older = document;
    // The 16 characters replaced are "timeoutSec": 10, which leaves the commands as they were. The
    // file is therefore still ours, and connecting sets the old value right.
    older.replace(older.find("\"timeoutSec\": 10"), 16, "\"timeoutSec\": 99");
    EXPECT_EQ(AgentHookEditor::connect(copilot(), older, "/opt/beamwisp/bin/beamwisp").text, document);
    // No text in the result means that the file itself is to go, unlike an empty text, which would
    // leave an empty file behind.
    EXPECT_EQ(AgentHookEditor::disconnect(copilot(), document), (AgentHookEdit{std::nullopt, {}, copilot().events()}));
    const std::string foreign = agentFixture("copilot-foreign.json");
    // Connecting to this file is an error, but disconnecting is not: there is nothing of ours to
    // take out, so the text comes back unchanged and no name is listed as removed.
    EXPECT_EQ(AgentHookEditor::disconnect(copilot(), foreign), (AgentHookEdit{foreign, {}, {}}));
}

TEST(AgentHookEditorTest, DisconnectRemovesOnlyOwnEntries) {
    struct Row {
        const char* name;
        const AgentHookTarget& target;
        std::optional<std::string> text;
        AgentHookEdit edit;
    };
    const std::string mixed = agentFixture("claude-mixed-nested.json");
    const std::string other = agentFixture("claude-other-hooks.json");
    // Removed names follow the order of the keys in the file, not that of the target, which is why
    // Stop comes first for Claude. Connecting and then disconnecting gives back the original text
    // exactly. An event goes when its list has become empty through the removal, but a list that
    // was empty before stays: in the last row Stop disappears, while Other, and with it hooks,
    // remains.
    const Row rows[] = {
        {"nested entries with mixed commands",
         claude(),
         mixed,
         {agentFixture("claude-mixed-nested.disconnected.json"), {}, {"Stop", "Notification", "SessionEnd"}}},
        {"connect then disconnect",
         claude(),
         agentFixture("claude-other-hooks.connected.json"),
         {other, {}, {"Stop", "UserPromptSubmit", "PostToolUse", "Notification", "SessionEnd"}}},
        {"flat entries",
         cursor(),
         agentFixture("cursor-other.connected.json"),
         {agentFixture("cursor-other.json"), {}, {"stop", "afterFileEdit", "afterShellExecution"}}},
        // With every event gone, "hooks" goes too.
        {"only own entries",
         AgentHookTarget::gemini(),
         agentFixture("gemini-four-spaces.json"),
         {"{\n    \"theme\": \"GitHub\"\n}\n", {}, {"AfterAgent"}}},
        {"nothing of ours", claude(), other, {other, {}, {}}},
        {"no file", claude(), std::nullopt, {}},
        {"blank file", claude(), "\n \n", {"\n \n", {}, {}}},
        {"one line keeps its missing line feed",
         claude(),
         R"({"hooks":{"Stop":[{"command":"beamwisp agent --event claude.turn-done"}],"Other":[]}})",
         {R"({"hooks":{"Other":[]}})", {}, {"Stop"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole edit is compared, so a row also fails when the text is right but the names are
        // missing, doubled or in another order.
        EXPECT_EQ(AgentHookEditor::disconnect(row.target, row.text), row.edit);
    }
}

TEST(AgentHookEditorTest, EventKeyThatIsNoListIsReplacedOnConnect) {
    // Stop is one of Claude's events and Other is not, so only the first may be overwritten. Its
    // string cannot take an entry and gives way to a list.
    const std::string text = R"({"hooks":{"Stop":"x","Other":"y"}})";
    const auto edited = OrderedJSON::parse(AgentHookEditor::connect(claude(), text, kToolPath).text.value());
    // Stop keeps its first place although its value is new. The four events that were missing
    // follow after Other in the target's order, which skips Stop because it is already there.
    EXPECT_EQ(keysOf(*edited["hooks"]), (std::vector<std::string>{"Stop", "Other", "UserPromptSubmit", "PostToolUse",
                                                                  "Notification", "SessionEnd"}));
    EXPECT_TRUE((*edited["hooks"])["Stop"]->arrayValue());
    EXPECT_EQ(*(*edited["hooks"])["Other"], OrderedJSON::string("y"));
}

TEST(AgentHookEditorTest, HoldsOwnHooks) {
    // No tool path is passed, so entries for old paths count too; the same file only reads as
    // needing an update when its status is asked for.
    EXPECT_TRUE(AgentHookEditor::holdsOwnHooks(claude(), agentFixture("claude-mixed-nested.json")));
    EXPECT_FALSE(AgentHookEditor::holdsOwnHooks(claude(), agentFixture("claude-other-hooks.json")));
    // Broken and empty texts simply hold nothing of ours. The call answers false where connect and
    // disconnect would throw for the broken one, so it can be asked about any file beforehand.
    EXPECT_FALSE(AgentHookEditor::holdsOwnHooks(claude(), agentFixture("invalid.json")));
    EXPECT_FALSE(AgentHookEditor::holdsOwnHooks(claude(), ""));
    EXPECT_TRUE(AgentHookEditor::holdsOwnHooks(AgentHookTarget::codex(), agentFixture("codex-tricky.connected.toml")));
    // Codex runs another program in this file, and a notify setting that is not ours must not be
    // taken for our own.
    EXPECT_FALSE(AgentHookEditor::holdsOwnHooks(AgentHookTarget::codex(), agentFixture("codex-other-program.toml")));
}
