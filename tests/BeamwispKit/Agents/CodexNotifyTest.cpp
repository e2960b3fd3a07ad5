/*
 * Pins down how a top-level notify statement in a TOML text is found, written, refused and
 * removed. The scan gives the statement's lines, its program and whether it is Beamwisp's own, and
 * the rows for connect and disconnect build on the same distinctions. Those two are checked on the
 * whole text they return and on the keys they list. Fixtures come in pairs, a plain file and its
 * ".connected" form, which serve connect in one direction and disconnect in the other.
 */
#include "BeamwispKit/Agents/CodexNotify.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "support/ExpectThrows.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;
using test::agentFixture;
using test::kToolPath;

namespace {

// The program in this line has to equal kToolPath, because the tests compare the line built from
// kToolPath with it.
const std::string kOwnLine =
    R"(notify = ["/opt/beamwisp/bin/beamwisp", "agent", "--event", "codex.turn-done", "--message"])";

// Lines count from 0 and both ends are included: a statement on the first line alone is 0, 0, and
// a list over the first three lines is 0, 2. A missing program and an empty one differ: "notify =
// []" gives nullopt, while an empty multi-line string gives "".
CodexNotify::Found found(std::size_t first, std::size_t last, std::optional<std::string> program, bool isBeamwisp) {
    return {{first, last}, std::move(program), isBeamwisp};
}

}  // namespace

// The comment line goes into the user's file with connect and comes out with disconnect, so its
// length is held fixed here. In the escaped path, the "g" after \x1f also ends the hex escape in
// the C++ literal; a digit or a letter from a to f there would become part of it.
TEST(CodexNotifyTest, CommentAndLine) {
    EXPECT_EQ(CodexNotify::comment.size(), 95u);
    EXPECT_EQ(CodexNotify::line(kToolPath), kOwnLine);
    // Quotes, backslashes and control characters are escaped; CR and DEL in upper-case hex.
    EXPECT_EQ(
        CodexNotify::line("/a\"b\\c\td\ne\rf\x7f\x1fg/beamwisp"),
        R"(notify = ["/a\"b\\c\td\ne\u000Df\u007F\u001Fg/beamwisp", "agent", "--event", "codex.turn-done", "--message"])");
}

// A statement counts as Beamwisp's own when the last part of the program's path is exactly
// beamwisp and the words "agent" and "--event" follow in double quotes. The directory does not
// matter: a bare beamwisp and /old/beamwisp both count, /usr/bin/notbeamwisp does not.
TEST(CodexNotifyTest, Scan) {
    struct Row {
        const char* name;
        std::string text;
        // In order: the notify statement, the line of the first table header, and true when the
        // text ends inside an open value. Parts left out keep their defaults, so {} stands for a
        // text with none of the three.
        CodexNotify::Scan scan;
    };
    const std::string own = kOwnLine;
    const Row rows[] = {
        {"empty", "", {}},
        {"own line", own + "\n", {found(0, 0, std::string(kToolPath), true)}},
        {"key in double quotes, program in apostrophes",
         R"("notify" = ['beamwisp', "agent", "--event"])",
         {found(0, 0, "beamwisp", true)}},
        {"key in apostrophes with blanks",
         "  'notify' \t= [\"/x/beamwisp\", \"agent\", \"--event\"]",
         {found(0, 0, "/x/beamwisp", true)}},
        {"longer and dotted keys are others", "notify_sound = true\nnotify.x = 1\n", {}},
        {"another program", R"(notify = ["/usr/bin/say", "agent", "--event"])", {found(0, 0, "/usr/bin/say", false)}},
        {"a program whose name only ends in beamwisp",
         R"(notify = ["/usr/bin/notbeamwisp", "agent", "--event"])",
         {found(0, 0, "/usr/bin/notbeamwisp", false)}},
        {"the words must be in double quotes",
         R"(notify = ["/x/beamwisp", 'agent', '--event'])",
         {found(0, 0, "/x/beamwisp", false)}},
        {"escapes in the program are resolved",
         R"(notify = ["/a \"q\"/beamwisp", "agent", "--event"])",
         {found(0, 0, "/a \"q\"/beamwisp", true)}},
        {"no escape is translated",
         R"(notify = ["/a\nb/beamwisp", "agent", "--event"])",
         {found(0, 0, "/anb/beamwisp", true)}},
        {"an empty list has no program", "notify = []", {found(0, 0, std::nullopt, false)}},
        {"an unterminated string has no program", "notify = \"/x/beamwisp", {found(0, 0, std::nullopt, false)}},
        // An open bracket keeps the statement going to the end of the file.
        {"an unclosed list never completes", "notify = [\"/x/beamwisp\n", {std::nullopt, std::nullopt, true}},
        // Files that end inside a value: no TOML reader takes them.
        {"an open inline table", "{", {std::nullopt, std::nullopt, true}},
        {"an open multi-line literal string", "m'''''", {std::nullopt, std::nullopt, true}},
        {"a multi-line string ends the statement on its closing line",
         "notify = '''\n'''\nmodel = 1\n",
         {found(0, 1, "", false)}},
        {"a list goes on after a multi-line string closes",
         "notify = [\"\"\"\n\"\"\", \"agent\",\n]\n[tui]\n",
         {found(0, 2, "", false), 3}},
        {"a list whose string never closes", "notify = [\"a]", {std::nullopt, std::nullopt, true}},
        {"closed again before a table", "a = [\n1]\nb = \"\"\"\n[x]\n\"\"\"\n[tui]\n", {std::nullopt, 5}},
        {"a carriage return stays on its line", own + "\r\nmodel = 1\r\n", {found(0, 0, std::string(kToolPath), true)}},
        {"a table before any notify", "[tui]\n" + own + "\n", {std::nullopt, 0}},
        {"an indented table header", "model = 1\n  \t[tui]\n", {std::nullopt, 1}},
        {"a statement over several lines",
         agentFixture("codex-second-notify.toml"),
         {found(1, 7, "/old/beamwisp", true), 11}},
        {"strings, comments and brackets", agentFixture("codex-tricky.toml"), {std::nullopt, 11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CodexNotify::scan(row.text), row.scan);
    }
}

// In TOML a key after a table header belongs to that table, so the new statement has to land
// before the first header to stay at the top level. For the same reason a notify inside a table is
// no obstacle to connecting. A statement of Beamwisp's own is renewed, even when it spans several
// lines.
TEST(CodexNotifyTest, ConnectWritesOrRenewsTheLine) {
    struct Row {
        const char* name;
        // Without a value the file does not exist; the result is the same as for an empty one.
        std::optional<std::string> text;
        std::string expected;
    };
    const std::string comment(CodexNotify::comment);
    const Row rows[] = {
        {"absent file", std::nullopt, comment + "\n" + kOwnLine + "\n"},
        {"empty file", "", comment + "\n" + kOwnLine + "\n"},
        {"no final line feed", "model = \"o3\"", "model = \"o3\"\n" + comment + "\n" + kOwnLine + "\n"},
        {"final line feed", "model = \"o3\"\n", "model = \"o3\"\n" + comment + "\n" + kOwnLine + "\n"},
        {"before the first table", agentFixture("codex-with-table.toml"),
         agentFixture("codex-with-table.connected.toml")},
        {"own statement over several lines, and a second notify", agentFixture("codex-second-notify.toml"),
         agentFixture("codex-second-notify.connected.toml")},
        {"notify inside a table only", agentFixture("codex-tricky.toml"), agentFixture("codex-tricky.connected.toml")},
        {"CRLF lines", agentFixture("codex-crlf.toml"), agentFixture("codex-crlf.connected.toml")},
        {"connected already", agentFixture("codex-with-table.connected.toml"),
         agentFixture("codex-with-table.connected.toml")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AgentHookEdit edit = CodexNotify::connect(row.text, kToolPath);
        // The second field lists "notify" in every row, also in "connected already", where the
        // text comes back unchanged. It names the key that connect put in place, not a difference
        // between the texts.
        EXPECT_EQ(edit, (AgentHookEdit{row.expected, {"notify"}, {}}));
    }
}

// Any notify statement that is not Beamwisp's own makes connect throw instead of returning an
// edit. The message names the program in parentheses when there is one to name. An empty list, a
// number and an empty string give no name, and then the parentheses are left out.
TEST(CodexNotifyTest, ConnectRefusesAnotherProgram) {
    struct Row {
        const char* name;
        std::string text;
        const char* message;
    };
    const Row rows[] = {
        {"another program", agentFixture("codex-other-program.toml"),
         "Codex already runs another program (notifier) when a turn ends. Beamwisp won't replace it."},
        {"an empty list", "notify = []\n",
         "Codex already runs another program when a turn ends. Beamwisp won't replace it."},
        {"a number", "notify = 3\n", "Codex already runs another program when a turn ends. Beamwisp won't replace it."},
        {"an empty multi-line string", "notify = '''\n'''\n",
         "Codex already runs another program when a turn ends. Beamwisp won't replace it."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The caught error is kept, so the wording is compared as well as the type.
        const auto error = test::expectThrows<AgentHookError>([&] { CodexNotify::connect(row.text, kToolPath); });
        EXPECT_EQ(test::messageOf(error), row.message);
    }
}

// Removing what connect added must restore the original text exactly, CRLF line ends and blank
// lines included. The fixture with a second notify is not in this list: it starts out with a
// Beamwisp statement of its own, which disconnect removes rather than restores.
TEST(CodexNotifyTest, DisconnectGivesBackTheFile) {
    for (const char* name : {"codex-with-table", "codex-tricky", "codex-crlf"}) {
        SCOPED_TRACE(name);
        const std::string original = agentFixture(std::string(name) + ".toml");
        const AgentHookEdit edit = CodexNotify::disconnect(agentFixture(std::string(name) + ".connected.toml"));
        EXPECT_EQ(edit, (AgentHookEdit{original, {}, {"notify"}}));
    }
}

// Disconnect does not depend on the comment line being there, and it takes out only Beamwisp's own
// statement; a later notify for another program stays. Where connect would throw because of
// another program, disconnect returns the text unchanged with both lists empty.
TEST(CodexNotifyTest, DisconnectCases) {
    struct Row {
        const char* name;
        std::string text;
        AgentHookEdit edit;
    };
    const std::string comment(CodexNotify::comment);
    const std::string second = agentFixture("codex-second-notify.toml");
    const std::string other = agentFixture("codex-other-program.toml");
    const Row rows[] = {
        {"what a connect to an empty file wrote", comment + "\n" + kOwnLine + "\n", {"", {}, {"notify"}}},
        {"comment deleted by the user", "a = 1\n" + kOwnLine + "\nb = 2\n", {"a = 1\nb = 2\n", {}, {"notify"}}},
        {"statement over several lines, second notify kept",
         second,
         {"# my settings\nmodel = \"gpt-5\"\nnotify = [\"/usr/bin/other-notifier\"]\n\n[profiles.fast]\nmodel = "
          "\"o4-mini\"\n",
          {},
          {"notify"}}},
        {"another program is left alone", other, {other, {}, {}}},
        {"no notify", "model = 1\n", {"model = 1\n", {}, {}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CodexNotify::disconnect(row.text), row.edit);
    }
}

// Writing and scanning have to agree on quoting. The path holds an apostrophe, a blank, double
// quotes and a backslash; connect puts a backslash before the last two kinds, and scan drops it
// again.
TEST(CodexNotifyTest, QuotedToolPathReadsBack) {
    const std::string tool = "/opt/it's \"here\"\\x/beamwisp";
    const auto scan = CodexNotify::scan(CodexNotify::connect(std::nullopt, tool).text.value());
    // Ends the test here when nothing was found, since the next lines read through the optional.
    ASSERT_TRUE(scan.notify);
    EXPECT_EQ(scan.notify->program, tool);
    EXPECT_TRUE(scan.notify->isBeamwisp);
}
