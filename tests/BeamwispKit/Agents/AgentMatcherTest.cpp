/*
 * Covers how a running process is recognised as a known agent from its command name and arguments.
 * The catalogue comes first, because its order decides between agents that would both match. The
 * small text helpers follow: the interpreter test, the test for names that say too little without
 * their arguments, and the base name of a path. The large table then runs complete processes
 * through the matcher, and a last test shows that only the catalogue passed in is searched.
 */
#include "BeamwispKit/Agents/AgentMatcher.hpp"
#include "BeamwispKit/Agents/AgentKind.hpp"

#include "AgentTestSupport.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// Works on its own copy, so erasing leaves the shared catalogue untouched and the remaining kinds
// keep their order. An id that is not in the catalogue gives back the full list.
std::vector<AgentKind> catalogWithout(const std::string& id) {
    std::vector<AgentKind> kinds = AgentKind::catalog();
    std::erase_if(kinds, [&](const AgentKind& kind) { return kind.id == id; });
    return kinds;
}

}  // namespace

TEST(AgentKindTest, CatalogListsTheElevenToolsInMatchingOrder) {
    // The order is part of the behaviour, since the matcher settles ties by it: a process named
    // codex whose element 0 ends in claude is reported as claude, the earlier entry.
    EXPECT_EQ(test::ids(AgentKind::catalog()),
              (std::vector<std::string>{"claude", "codex", "gemini", "aider", "copilot", "cursor", "opencode", "amp",
                                        "goose", "qwen", "crush"}));
    const auto aider = AgentKind::named("aider");
    ASSERT_TRUE(aider);
    EXPECT_EQ(*aider, (AgentKind{"aider", "Aider", {"aider"}, {"/aider/"}, {"aider"}}));
    const auto cursor = AgentKind::named("cursor");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->executables, std::vector<std::string>{"cursor-agent"});
    // With no package markers, Cursor cannot be recognised by a package directory in a script's
    // path.
    EXPECT_TRUE(cursor->packageMarkers.empty());
}

TEST(AgentKindTest, NamedIsExact) {
    ASSERT_TRUE(AgentKind::named("claude"));
    EXPECT_EQ(AgentKind::named("claude")->name, "Claude Code");
    EXPECT_EQ(AgentKind::named("qwen")->name, "Qwen Code");
    // Only ids are accepted: "cursor-agent" is an executable of Cursor and "Claude Code" is a
    // display name, and neither finds an entry.
    for (const char* id : {"Claude", "", "claude ", "cursor-agent", "Claude Code"}) {
        EXPECT_EQ(AgentKind::named(id), std::nullopt) << '"' << id << '"';
    }
}

TEST(AgentKindTest, EqualityAndHashCoverEveryField) {
    const AgentKind claude = *AgentKind::named("claude");
    AgentKind renamed = claude;
    // Only the module list changes here, so the checks below fail if equality or the hash leaves
    // that field out.
    renamed.modules = {"claude"};
    EXPECT_NE(claude, renamed);
    EXPECT_EQ(std::hash<AgentKind>{}(claude), std::hash<AgentKind>{}(*AgentKind::named("claude")));
    EXPECT_NE(std::hash<AgentKind>{}(claude), std::hash<AgentKind>{}(renamed));
}

TEST(AgentMatcherTest, InterpreterTest) {
    struct Row {
        const char* name;
        bool interpreter;
    };
    // After a known interpreter name, only digits and dots may follow. "python3.12" leaves "3.12"
    // and passes, "ruby3." leaves "3." and passes too, while "nodejs" leaves "js" and fails.
    // Digits of other scripts count, as the Arabic-Indic three after "node" shows. Case matters:
    // "Python" is accepted, "NODE" is not.
    const Row rows[] = {
        {"node", true},
        {"bun", true},
        {"deno", true},
        {"python", true},
        {"python3", true},
        {"Python", true},
        {"ruby", true},
        {"python3.12", true},
        {"node22", true},
        {"Python3.9", true},
        {"ruby3.", true},
        {"node\u0663", true},
        {"nodejs", false},
        {"python3-dbg", false},
        {"pythonw", false},
        {"NODE", false},
        {"", false},
        {"nod", false},
        {" node", false},
        // The accent joins the "e" into another character, so the name does not begin with "node".
        {"node\u0301", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentMatcher::isInterpreter(row.name), row.interpreter);
    }
}

TEST(AgentMatcherTest, NeedsArguments) {
    struct Row {
        const char* comm;
        bool needs;
    };
    // Two kinds of name need their arguments read: interpreters, and names that look like a bare
    // version. A version starts with a digit and holds only digits and dots, so "7" and "2.1.4"
    // qualify, while ".1", "1a", "2.1-beta" and "v2.1.4" do not.
    const Row rows[] = {
        {"node", true}, {"python3.12", true},    {"Python", true},  {"2.1.4", true},   {"2.0.31", true},
        {"7", true},    {"\u0662.\u0661", true}, {"claude", false}, {"nodejs", false}, {"2.1-beta", false},
        {"", false},    {"1a", false},           {".1", false},     {"v2.1.4", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.comm);
        EXPECT_EQ(AgentMatcher::needsArguments(row.comm), row.needs);
    }
}

TEST(AgentMatcherTest, BaseName) {
    struct Row {
        const char* text;
        const char* base;
    };
    // One leading dash, as login shells carry, is dropped, and then the last path component is
    // taken with trailing slashes ignored. "--zsh" therefore keeps its second dash. Text made only
    // of slashes has no component and stays as it is, so "-/" loses its dash and ends as "/".
    const Row rows[] = {
        {"/usr/local/bin/claude", "claude"},
        {"claude", "claude"},
        {"-zsh", "zsh"},
        {"--zsh", "-zsh"},
        {"bin/codex/", "codex"},
        {"//", "//"},
        {"", ""},
        {"-", ""},
        {"-/", "/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(AgentMatcher::baseName(row.text), row.base);
    }
}

TEST(AgentMatcherTest, MatchesProcessesToCatalogEntries) {
    struct Row {
        const char* name;
        const char* comm;
        // Element 0 is the program as it was started, and script lookup begins after it. An empty
        // list stands for arguments that were not read, which leaves comm as the only evidence.
        std::vector<std::string> arguments;
        std::optional<std::string> agent;
    };
    // Program names from comm and element 0 are tried against the catalogue, unless element 0 lies
    // in an application bundle, which rules out a match. For interpreters, the module after the
    // first -m or else the first argument without a dash is examined. A script's name is tried on
    // all entries before package markers: codex.mjs inside Claude's package gives codex, although
    // claude comes first. Endings come off once each in a fixed order, with .js before .ts and
    // .py: "claude.ts.js" becomes "claude.ts", then "claude", but "claude.js.ts" stops at
    // "claude.js".
    const Row rows[] = {
        {"own program, arguments unread", "claude", {}, "claude"},
        {"own program, cursor's longer name", "cursor-agent", {"cursor-agent", "chat"}, "cursor"},
        {"version-named binary", "2.0.31", {"/Users/u/.local/bin/claude"}, "claude"},
        {"version-named binary of another tool", "0.9.2", {"/home/u/.local/share/goose/bin/goose"}, "goose"},
        {"version-named binary of no tool", "2.0.31", {"/opt/tool/bin/2.0.31"}, std::nullopt},
        {"application bundle", "codex", {"/Applications/Codex.app/Contents/Resources/codex"}, std::nullopt},
        {"application bundle with an interpreter",
         "node",
         {"/Applications/Tool.app/Contents/MacOS/node", "/usr/local/bin/claude"},
         std::nullopt},
        // Only element 0 is checked for a bundle.
        {"bundle path as the script", "node", {"node", "/Applications/Codex.app/Contents/Resources/codex"}, "codex"},
        {"package marker",
         "node",
         {"node", "/opt/homebrew/lib/node_modules/@anthropic-ai/claude-code/cli.js"},
         "claude"},
        {"script name after options", "node", {"node", "--no-warnings", "/usr/local/bin/codex"}, "codex"},
        {"only the first non-dash argument counts",
         "node",
         {"node", "--require", "x", "/usr/local/bin/codex"},
         std::nullopt},
        {"every argument an option", "node", {"node", "--inspect", "-e"}, std::nullopt},
        {"module option", "python3.11", {"python3.11", "-m", "aider", "--model", "m"}, "aider"},
        {"module option with a dotted module", "python3.11", {"python3.11", "-m", "aider.main"}, std::nullopt},
        {"only the first -m counts", "python3", {"python3", "-m", "pip", "-m", "aider"}, std::nullopt},
        {"-m at the end", "python3", {"python3", "-m"}, std::nullopt},
        {"module option before a matching script", "python3", {"python3", "-m", "aider", "/usr/bin/codex"}, "aider"},
        {"aider's marker",
         "python3.12",
         {"python3.12", "/home/u/.venv/lib/python3.12/site-packages/aider/main.py"},
         "aider"},
        {"interpreter alone", "ruby", {"ruby"}, std::nullopt},
        {"interpreter without arguments read", "node", {}, std::nullopt},
        {"neither agent nor interpreter", "bash", {}, std::nullopt},
        {"not an interpreter", "bash", {"bash", "/usr/local/bin/claude"}, std::nullopt},
        {"interpreter found from element 0",
         "MainThread",
         {"/usr/bin/node", "/usr/local/lib/gemini/cli.js"},
         std::nullopt},
        {"interpreter found from element 0, script named",
         "MainThread",
         {"/usr/bin/node", "/usr/local/bin/gemini"},
         "gemini"},
        {"version-named interpreter",
         "node22",
         {"node22", "/x/node_modules/@google/gemini-cli/dist/index.js"},
         "gemini"},
        {"login-shell style element 0", "zsh", {"-claude"}, "claude"},
        {"suffixes removed in order", "node", {"node", "/x/claude.ts.js"}, "claude"},
        {"each suffix removed once, in order", "node", {"node", "/x/claude.js.ts"}, std::nullopt},
        {".py comes after .js", "python3", {"python3", "/x/claude.py.js"}, "claude"},
        {"a later ending does not bring back an earlier one", "python3", {"python3", "/x/claude.js.py"}, std::nullopt},
        {"an accent on the ending's last letter keeps it", "node", {"node", "/x/claude.js\u0301"}, std::nullopt},
        {"a marker must end between characters", "node", {"node", "/x/@openai/codex\u0301/bin/run.js"}, std::nullopt},
        {"executables before markers", "node", {"node", "/x/@anthropic-ai/claude-code/codex.mjs"}, "codex"},
        {"markers in catalogue order", "node", {"node", "/opt/aider/node_modules/@openai/codex/bin/run.js"}, "codex"},
        // Claude comes before Codex in the catalogue, whichever candidate name it matched.
        {"catalogue order among program names", "codex", {"/usr/local/bin/claude"}, "claude"},
        {"names are case-sensitive", "Claude", {"/usr/local/bin/Claude"}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto kind = AgentMatcher::match(row.comm, row.arguments, AgentKind::catalog());
        // Reducing the result to an optional id lets rows that expect no agent compare equal to an
        // empty match.
        EXPECT_EQ(kind ? std::optional(kind->id) : std::nullopt, row.agent);
    }
}

TEST(AgentMatcherTest, SearchesOnlyTheGivenCatalog) {
    const auto withoutClaude = catalogWithout("claude");
    EXPECT_EQ(AgentMatcher::match("claude", {}, withoutClaude), std::nullopt);
    // The path carries Claude's package marker, but with Claude left out of the catalogue only the
    // script name codex can match.
    const auto codex = AgentMatcher::match("node", {"node", "/x/@anthropic-ai/claude-code/codex.js"}, withoutClaude);
    ASSERT_TRUE(codex);
    EXPECT_EQ(codex->id, "codex");
    // A module name after -m is also looked up only in the catalogue passed in, so dropping aider
    // leaves this command without a match.
    EXPECT_EQ(AgentMatcher::match("python3", {"python3", "-m", "aider"}, catalogWithout("aider")), std::nullopt);
    EXPECT_EQ(AgentMatcher::match("claude", {}, {}), std::nullopt);
}
