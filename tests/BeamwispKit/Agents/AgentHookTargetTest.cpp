/*
 * Pins down the table of agents that can take hooks, from configuration path and file format to
 * the events bound to each phase, and the statuses a hook connection can report. The expected rows
 * are written out by hand in list order, and a small helper flattens a target's bindings into one
 * string so that a whole set compares in a single step. Later tests build on that list: lookup by
 * id, the path shown to the user, and which targets can report that input is needed. Statuses are
 * checked last, because two of them with different titles both count as connected.
 */
#include "BeamwispKit/Agents/AgentHookTarget.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// "event:phase" with "[matcher]" where a binding has one, separated by spaces.
std::string bindingsText(const AgentHookTarget& target) {
    std::string text;
    for (const AgentHookBinding& binding : target.bindings) {
        // The separator goes in only once there is text, so a target without bindings gives an
        // empty string and no result starts or ends with a space.
        if (!text.empty()) text += ' ';
        text += binding.event + ":" + std::string(binding.phase.rawValue());
        if (binding.matcher) text += "[" + *binding.matcher + "]";
    }
    return text;
}

}  // namespace

TEST(AgentHookTargetTest, TheFiveTargetsInOrder) {
    using Format = AgentHookTarget::Format;
    struct Row {
        const char* id;
        const char* name;
        const char* configPath;
        const char* folder;
        Format format;
        const char* bindings;
    };
    const Row rows[] = {
        {"claude", "Claude Code", ".claude/settings.json", ".claude", Format::nestedJSON(10),
         "UserPromptSubmit:working PostToolUse:working[*] Notification:needs-input Stop:turn-done "
         "SessionEnd:session-end"},
        {"codex", "Codex", ".codex/config.toml", ".codex", Format::codexNotify(), "notify:turn-done"},
        {"gemini", "Gemini CLI", ".gemini/settings.json", ".gemini", Format::nestedJSON(std::nullopt),
         "BeforeAgent:working AfterTool:working Notification:needs-input AfterAgent:turn-done SessionEnd:session-end"},
        {"cursor", "Cursor Agent", ".cursor/hooks.json", ".cursor", Format::flatJSON(),
         "afterFileEdit:working afterShellExecution:working stop:turn-done"},
        {"copilot", "Copilot CLI", ".copilot/hooks/beamwisp.json", ".copilot", Format::ownFile(),
         "userPromptSubmitted:working postToolUse:working sessionEnd:session-end"},
    };
    const auto& all = AgentHookTarget::all();
    // This must stop the test on a mismatch: the loop below runs to the size of the list and would
    // read past the end of rows if the list were longer.
    ASSERT_EQ(all.size(), std::size(rows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(all[i].id, rows[i].id);
        EXPECT_EQ(all[i].name, rows[i].name);
        EXPECT_EQ(all[i].configPath, rows[i].configPath);
        EXPECT_EQ(all[i].folder, rows[i].folder);
        EXPECT_EQ(all[i].format, rows[i].format);
        EXPECT_EQ(bindingsText(all[i]), rows[i].bindings);
    }
    // Addresses are compared, not values: the named accessors must return the list's own elements,
    // so an equal copy kept elsewhere would fail. The indexes rely on the order checked above.
    EXPECT_EQ(&AgentHookTarget::claude(), &all[0]);
    EXPECT_EQ(&AgentHookTarget::copilot(), &all[4]);
}

TEST(AgentHookTargetTest, FormatsCompareByCaseAndTimeout) {
    using Format = AgentHookTarget::Format;
    // The timeout is part of a format's identity, and having none differs from having one.
    EXPECT_NE(Format::nestedJSON(10), Format::nestedJSON(std::nullopt));
    EXPECT_NE(Format::nestedJSON(10), Format::nestedJSON(5));
    EXPECT_NE(Format::flatJSON(), Format::ownFile());
    EXPECT_EQ(std::hash<Format>{}(Format::nestedJSON(10)), std::hash<Format>{}(Format::nestedJSON(10)));
}

TEST(AgentHookTargetTest, NamedIsExact) {
    EXPECT_EQ(AgentHookTarget::named("copilot"), AgentHookTarget::copilot());
    // Lookup neither folds case nor trims, so a near miss gives an empty result.
    EXPECT_EQ(AgentHookTarget::named("Claude"), std::nullopt);
    EXPECT_EQ(AgentHookTarget::named("claude "), std::nullopt);
    // A catalogued agent that takes no hooks.
    EXPECT_EQ(AgentHookTarget::named("aider"), std::nullopt);
    EXPECT_EQ(AgentHookTarget::named(""), std::nullopt);
}

TEST(AgentHookTargetTest, DisplayPathAndNeedsInput) {
    EXPECT_EQ(AgentHookTarget::claude().displayPath(), "~/.claude/settings.json");
    EXPECT_EQ(AgentHookTarget::copilot().displayPath(), "~/.copilot/hooks/beamwisp.json");
    std::vector<std::string> reporting;
    for (const auto& target : AgentHookTarget::all()) {
        // Ids are gathered in list order, so the expectation fixes both which targets have a
        // needs-input binding and their sequence.
        if (target.reportsNeedsInput()) reporting.push_back(target.id);
    }
    EXPECT_EQ(reporting, (std::vector<std::string>{"claude", "gemini"}));
}

TEST(AgentHookStatusTest, TitlesAndConnection) {
    struct Row {
        AgentHookStatus status;
        const char* title;
        bool isConnected;
    };
    const Row rows[] = {
        {AgentHookStatus::notInstalled(), "Not Installed", false},
        {AgentHookStatus::notConnected(), "Not Connected", false},
        {AgentHookStatus::connected(), "Connected", true},
        // Hooks that need renewing still report events.
        {AgentHookStatus::needsUpdate(), "Needs Update", true},
        {AgentHookStatus::blocked("why"), "Can't Connect", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.status.title(), row.title);
        EXPECT_EQ(row.status.isConnected(), row.isConnected);
    }
    // The message takes part in equality, so two blocked statuses match only when their reasons
    // do.
    EXPECT_EQ(AgentHookStatus::blocked("a"), AgentHookStatus::blocked("a"));
    EXPECT_NE(AgentHookStatus::blocked("a"), AgentHookStatus::blocked("b"));
    EXPECT_NE(AgentHookStatus::connected(), AgentHookStatus::needsUpdate());
}
