/*
 * Checks the command lines that Beamwisp writes into hook settings, in both directions. One half
 * builds them: a tool path is quoted for the shell and followed by the agent and event arguments.
 * The other half reads them back: splitFirstWord undoes the quoting, and isBeamwisp and program
 * use the first word and what follows to tell own commands from others. One test ties both
 * together by running built commands in a real shell and then recognising the same text.
 */
#include "BeamwispKit/Agents/AgentHookCommand.hpp"
#include "support/TemporaryFolder.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// Runs the command line with /bin/sh in `folder`, as an agent tool runs a hook; gives the exit
// status.
int runInShell(const std::string& command, const std::filesystem::path& folder, const std::string& outputFile) {
    // The child either becomes the shell or leaves through _exit, which skips the exit handlers
    // and buffered output that it inherited from the test process. The codes 126 and 127 follow
    // the shell's own habit for a command that could not be run.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        const std::string output = "OUT=" + outputFile;
        char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                              nullptr};
        // The environment holds only these two entries, so nothing set for the test run can
        // influence the shell. The tool script reads OUT to learn where to write its arguments.
        char* const envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(output.c_str()), nullptr};
        ::execve("/bin/sh", argv, envp);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw value from waitpid, not the exit code: an exit with 126 gives 126 * 256 =
    // 32256 on Linux. Comparing with 0 is still exact, because 0 means a normal exit with code 0.
    return status;
}

}  // namespace

TEST(AgentHookCommandTest, ShellQuote) {
    struct Row {
        const char* name;
        const char* text;
        const char* quoted;
    };
    // Letters, digits, the slash and seven marks pass unquoted; anything else puts the whole text
    // in single quotes, where the shell expands nothing. Only the apostrophe needs more, since it
    // would end the quotes: it's becomes 'it'\''s'. Empty text must give a pair of quotes, or the
    // word would vanish from the command line.
    const Row rows[] = {
        {"safe characters stay", "/usr/local/bin/beamwisp", "/usr/local/bin/beamwisp"},
        {"all seven marks are safe", "/a.b_c-d+e@f:g/beamwisp", "/a.b_c-d+e@f:g/beamwisp"},
        {"a space quotes the whole path", "/opt/My Tools/beamwisp", "'/opt/My Tools/beamwisp'"},
        {"an apostrophe is closed, escaped and reopened", "/tmp/it's/beamwisp", "'/tmp/it'\\''s/beamwisp'"},
        {"non-ASCII letters are quoted", "/opt/caf\u00e9/beamwisp", "'/opt/caf\u00e9/beamwisp'"},
        {"a tilde is not expanded", "~/bin/beamwisp", "'~/bin/beamwisp'"},
        {"dollar and backquote stay literal", "/x/$(id)`id`/beamwisp", "'/x/$(id)`id`/beamwisp'"},
        {"empty text", "", "''"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookCommand::shellQuote(row.text), row.quoted);
    }
}

TEST(AgentHookCommandTest, CommandLines) {
    EXPECT_EQ(AgentHookCommand::eventName("claude", AgentHookPhase::needsInput), "claude.needs-input");
    EXPECT_EQ(AgentHookCommand::shell("/usr/bin/beamwisp", "claude", AgentHookPhase::working),
              "/usr/bin/beamwisp agent --event claude.working");
    EXPECT_EQ(AgentHookCommand::shell("/opt/My Tools/beamwisp", "gemini", AgentHookPhase::sessionEnd),
              "'/opt/My Tools/beamwisp' agent --event gemini.session-end");
    // Codex gets a list of arguments instead of a shell line, so the path stands in it unquoted.
    EXPECT_EQ(AgentHookCommand::codexArguments("/x/beamwisp"),
              (std::vector<std::string>{"/x/beamwisp", "agent", "--event", "codex.turn-done", "--message"}));
}

// Tool paths that a careless quote would turn into other commands. Each runs through a real
// shell: the tool must get exactly its arguments, and nothing else may run.
TEST(AgentHookCommandTest, HostilePathsRunOnlyTheTool) {
    const char* folders[] = {
        "with space",
        "it's",
        "double\"quote",
        "$(touch pwned)",
        "`touch pwned`",
        "semi;touch pwned",
        "amp&&touch pwned",
        "pipe|touch pwned",
        "back\\slash",
        "new\nline;touch pwned",
        "glob*?[x]",
        "-dash",
        "caf\u00e9",
        // A combining mark after the quote must not hide it from the quoting.
        "a'\u0301;touch pwned;'",
    };
    test::TemporaryFolder root;
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const std::filesystem::path toolFolder = root.path() / "tools" / folder;
        const std::filesystem::path tool = toolFolder / "beamwisp";
        test::writeFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$OUT\"\n");
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        const std::string output = (root.path() / "args.txt").string();
        // Without this, the output of the previous folder could pass for that of a tool that never
        // ran.
        std::filesystem::remove(output);

        const std::string command = AgentHookCommand::shell(tool.string(), "claude", AgentHookPhase::working);
        // The shell starts in the root folder, so a touch that escaped from the quoting would
        // leave its file right there, where it is looked for below.
        EXPECT_EQ(runInShell(command, root.path(), output), 0);
        EXPECT_EQ(test::readFile(output), tool.string() + "\nagent\n--event\nclaude.working\n");
        EXPECT_FALSE(std::filesystem::exists(root.path() / "pwned"));
        // The same text must also be recognised as an own command and give back the unquoted path,
        // or an entry written for such a path could not be found again later.
        EXPECT_TRUE(AgentHookCommand::isBeamwisp(command));
        EXPECT_EQ(AgentHookCommand::program(command), tool.string());
    }
}

TEST(AgentHookCommandTest, SplitFirstWord) {
    struct Row {
        const char* name;
        const char* command;
        const char* word;
        const char* rest;
    };
    // Quoted and plain parts that touch form one word: 'a b', then c, then "d e" give a bcd e. The
    // rest begins with the blank that ended the word, so callers still see whether it was a space
    // or a tab. Only spaces are skipped at the start, so a leading tab ends the word at once and
    // leaves it empty.
    const Row rows[] = {
        {"leading spaces are skipped", "  /a/b agent", "/a/b", " agent"},
        {"quoted parts join the word", "'a b'c\"d e\" rest", "a bcd e", " rest"},
        {"backslash inside double quotes", "\"a\\\"b\" x", "a\"b", " x"},
        {"backslash escapes a space", "a\\ b c", "a b", " c"},
        {"single quotes keep backslashes", "'a\\b' c", "a\\b", " c"},
        {"a final backslash stays", "abc\\", "abc\\", ""},
        {"a final backslash in double quotes stays", "\"abc\\", "abc\\", ""},
        {"a tab ends the word", "abc\tdef", "abc", "\tdef"},
        {"a leading tab is not skipped", "\tabc", "", "\tabc"},
        {"an unclosed quote runs to the end", "'unclosed x", "unclosed x", ""},
        {"empty", "", "", ""},
        {"spaces only", "   ", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [word, rest] = AgentHookCommand::splitFirstWord(row.command);
        EXPECT_EQ(word, row.word);
        EXPECT_EQ(rest, row.rest);
    }
}

TEST(AgentHookCommandTest, RecognisesOwnCommands) {
    struct Row {
        const char* command;
        std::optional<std::string> program;  // absent: not ours
    };
    // The last path component must be exactly beamwisp, in lower case, which rules out
    // beamwisp-helper and a folder of that name. Several spaces or a tab may stand between the
    // path and agent, but --event must be followed by a space, so a tab there or the end of the
    // text makes the command foreign.
    const Row rows[] = {
        {"beamwisp agent --event claude.working", "beamwisp"},
        {"/usr/bin/beamwisp agent --event claude.working", "/usr/bin/beamwisp"},
        {"'/My Apps/beamwisp'    agent --event x", "/My Apps/beamwisp"},
        {"/usr/bin/beamwisp\tagent --event x", "/usr/bin/beamwisp"},
        {"beamwispx agent --event x", std::nullopt},
        {"/usr/bin/beamwisp-helper agent --event x", std::nullopt},
        {"/beamwisp/bin/tool agent --event x", std::nullopt},
        {"Beamwisp agent --event x", std::nullopt},
        {"beamwisp agents --event x", std::nullopt},
        {"beamwisp status", std::nullopt},
        {"beamwisp agent --event", std::nullopt},
        {"beamwisp agent --event\tx", std::nullopt},
        {"beamwisp agent --eventx", std::nullopt},
        {"\tbeamwisp agent --event x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(AgentHookCommand::isBeamwisp(row.command), row.program.has_value());
        EXPECT_EQ(AgentHookCommand::program(row.command), row.program);
    }
}
