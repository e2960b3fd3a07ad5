#include "Linux/Processes/ProcessSampler.hpp"

#include "Linux/Processes/ChildProcess.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <fstream>

namespace beamwisp {
namespace {

using test::FakeProcTree;

constexpr std::int32_t kSamplerPID = 4000;
const std::string claudeScript = "/usr/lib/node_modules/@anthropic-ai/claude-code/cli.js";

// The device number of /dev/pts/<n>, as a stat line's tty_nr holds it.
std::int32_t pts(unsigned n) { return static_cast<std::int32_t>(::makedev(136 + n / 256, n % 256)); }

class ProcessSamplerTest : public ::testing::Test {
protected:
    FakeProcTree proc;
    test::TemporaryFolder dev;
    Date now = test::utcDate("2024-06-14T09:00:00Z");
    int clockReads = 0;
    ProcessSampler sampler{ProcessSampler::Sources{proc.root(), dev.path(), 100, kSamplerPID, [this] {
                                                       ++clockReads;
                                                       return now;
                                                   }}};
    const std::vector<AgentKind>& catalog = AgentKind::catalog();

    // A terminal device file whose modification time is `modified`.
    void terminal(unsigned n, Date modified) {
        std::filesystem::create_directories(dev.path() / "pts");
        const auto path = dev.path() / "pts" / std::to_string(n);
        std::ofstream(path).put('\n');
        const double seconds = modified.unixSeconds();
        const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    static std::vector<std::int32_t> pidsOf(const std::vector<AgentSample>& samples) {
        std::vector<std::int32_t> pids;
        for (const auto& sample : samples) pids.push_back(sample.pid);
        return pids;
    }
};

TEST_F(ProcessSamplerTest, AnAgentTreeBecomesOneSampleOfItsTopmostProcess) {
    // claude (100) started an interpreter-run claude (101) below a shell (102), and a build (103)
    // under that; a second, unrelated codex (50) runs in another terminal.
    proc.put({100, 1000, "/usr/local/bin/claude", {"claude"}, 100, 50, 1, pts(3), 100, "/home/u/api"});
    proc.put({101, 1000, "/usr/bin/node", {"node", claudeScript}, 5, 5, 102});
    proc.put({102, 1000, "/usr/bin/zsh", {"zsh"}, 0, 0, 100});
    proc.put({103, 1000, "/usr/bin/cargo", {"cargo", "build"}, 300, 20, 101});
    proc.put({50, 1000, "/usr/local/bin/codex", {"codex"}, 1, 0, 1, 0});
    terminal(3, now.adding(-42));

    const auto samples = sampler.sample(catalog);
    ASSERT_EQ(pidsOf(samples), (std::vector<std::int32_t>{50, 100}));
    const AgentSample& claude = samples[1];
    EXPECT_EQ(claude.agentID, "claude");
    EXPECT_EQ(claude.cwd, "/home/u/api");
    EXPECT_EQ(claude.descendants, (std::set<std::int32_t>{101, 102, 103}));
    // Its own time and its children's, the build included: 150 + 10 + 0 + 320 ticks.
    EXPECT_DOUBLE_EQ(claude.cpuSeconds, 4.8);
    EXPECT_EQ(claude.outputDate, now.adding(-42));

    const AgentSample& codex = samples[0];
    EXPECT_EQ(codex.agentID, "codex");
    EXPECT_FALSE(codex.cwd);
    EXPECT_TRUE(codex.descendants.empty());
    EXPECT_FALSE(codex.outputDate);  // no controlling terminal
}

TEST_F(ProcessSamplerTest, ArgumentsAreReadOnlyWhereTheNameCallsForThem) {
    proc.put({10, 1000, "/usr/bin/node", {"node", claudeScript}});
    proc.put({11, 1000, "/usr/bin/python3.12", {"python3.12", "-m", "aider", "--yes"}});
    proc.put({12, 1000, "/opt/gemini/2.0.31", {"2.0.31", "/opt/@google/gemini-cli/bundle.js"}});
    // Its arguments would name an agent, but nothing in its own name asks for them.
    proc.put({13, 1000, "/usr/bin/helper", {"codex", "--serve"}});
    proc.put({14, 1000, "/usr/bin/vim", {"vim", "notes.txt"}});

    const auto samples = sampler.sample(catalog);
    ASSERT_EQ(pidsOf(samples), (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(samples[0].agentID, "claude");
    EXPECT_EQ(samples[1].agentID, "aider");
    // The version-like name's arguments were read (and matched nothing of the catalogue's).
    EXPECT_EQ(sampler.cachedArgumentCount(), 3U);
}

TEST_F(ProcessSamplerTest, NeitherItselfNorTheFirstProcessesAreSampled) {
    proc.put({1, 0, "/usr/local/bin/claude", {"claude"}});
    proc.put({kSamplerPID, 1000, "/usr/local/bin/claude", {"claude"}});
    EXPECT_TRUE(sampler.sample(catalog).empty());
    // Nothing matched, so the clock was never asked.
    EXPECT_EQ(clockReads, 0);
}

TEST_F(ProcessSamplerTest, NoKindsReadsNothing) {
    proc.put({20, 1000, "/usr/bin/node", {"node", claudeScript}});
    ASSERT_EQ(sampler.sample(catalog).size(), 1U);
    ASSERT_EQ(sampler.cachedArgumentCount(), 1U);
    proc.remove(20);
    // Had the table been read, the cache would have lost the process that went.
    EXPECT_TRUE(sampler.sample({}).empty());
    EXPECT_EQ(sampler.cachedArgumentCount(), 1U);
    EXPECT_TRUE(sampler.sample(catalog).empty());
    EXPECT_EQ(sampler.cachedArgumentCount(), 0U);
}

struct ReuseCase {
    const char* name;
    FakeProcTree::Process next;
    std::optional<std::string> agent;
};

TEST_F(ProcessSamplerTest, APidTakenAgainHasItsArgumentsReadAgain) {
    const FakeProcTree::Process first{30, 1000, "/usr/bin/node", {"node", claudeScript}, 0, 0, 1, 0, 500};
    const ReuseCase cases[] = {
        // The same program rewrote its arguments: they were read once and are kept.
        {"the same process", {30, 1000, "/usr/bin/node", {"node", "server.js"}, 0, 0, 1, 0, 500}, "claude"},
        {"the same program started again",
         {30, 1000, "/usr/bin/node", {"node", "server.js"}, 0, 0, 1, 0, 900},
         std::nullopt},
        {"another program", {30, 1000, "/usr/bin/python3", {"python3", "-m", "aider"}, 0, 0, 1, 0, 500}, "aider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessSampler fresh{
            ProcessSampler::Sources{proc.root(), dev.path(), 100, kSamplerPID, [this] { return now; }}};
        proc.put(first);
        ASSERT_EQ(fresh.sample(catalog).size(), 1U);
        proc.put(c.next);
        const auto samples = fresh.sample(catalog);
        EXPECT_EQ(samples.empty() ? std::nullopt : std::optional(samples[0].agentID), c.agent);
    }
}

TEST_F(ProcessSamplerTest, AtMostSixteenArgumentsAreRead) {
    std::vector<std::string> arguments{"node"};
    for (int i = 1; i < 17; ++i) arguments.push_back("--flag" + std::to_string(i));
    ASSERT_EQ(arguments.size(), 17U);
    proc.put({40, 1000, "/usr/bin/node", arguments});
    const auto read = sampler.arguments(40);
    EXPECT_EQ(read, std::vector<std::string>(arguments.begin(), arguments.begin() + 16));
    EXPECT_TRUE(sampler.arguments(41).empty());
}

TEST_F(ProcessSamplerTest, ArgumentsOfInvalidTextAreRepaired) {
    proc.put({42, 1000, "/usr/bin/node", {"node", "caf\xe9.js"}});
    EXPECT_EQ(sampler.arguments(42), (std::vector<std::string>{"node", "caf\uFFFD.js"}));
}

struct OutputCase {
    const char* name;
    std::int32_t terminal;
    std::optional<double> modifiedAgo;  // absent: no device file
    std::optional<double> expectedAgo;
};

TEST_F(ProcessSamplerTest, TheTerminalsModificationTimeIsTheOutputDate) {
    const OutputCase cases[] = {
        {"a past output", pts(7), 30, 30},
        {"a modification time in the future", pts(8), -600, 0},
        {"a terminal above the first 256", pts(300), 5, 5},
        {"a terminal without a device", pts(9), std::nullopt, std::nullopt},
        {"no terminal", -1, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modifiedAgo && c.terminal != -1) {
            const auto device = static_cast<dev_t>(c.terminal);
            terminal((::major(device) - 136) * 256 + ::minor(device), now.adding(-*c.modifiedAgo));
        }
        const auto expected = c.expectedAgo ? std::optional(now.adding(-*c.expectedAgo)) : std::nullopt;
        EXPECT_EQ(sampler.terminalOutputDate(c.terminal, now), expected);
    }
}

// The kernel's name is not always the program's: it is cut at 15 bytes, and a program may give its
// thread a name of its own. The program's name comes from its executable, or where that cannot be
// read from its first argument.
TEST_F(ProcessSamplerTest, ProcessesAreNamedAfterTheirProgramNotTheKernelsName) {
    const AgentKind longer{"long", "Long Agent", {"very-long-agent-tool"}, {}, {}};
    proc.put({60, 1000, "/opt/long/very-long-agent-tool", {"very-long-agent-tool"}});
    // Another user's: its executable cannot be read, its first argument can.
    proc.put({61,
              0,
              "/opt/long/very-long-agent-tool",
              {"/opt/long/very-long-agent-tool", "-q"},
              0,
              0,
              1,
              0,
              100,
              "",
              "",
              false});
    // A program that named its thread after something else is still itself.
    proc.put({62, 1000, "/usr/bin/other", {"other"}, 0, 0, 1, 0, 100, "", "very-long-agent"});
    // An interpreter whose main thread renamed itself runs an agent all the same.
    proc.put({63, 1000, "/usr/bin/python3.11", {"python3.11", "-m", "aider"}, 0, 0, 1, 0, 100, "", "MainThread"});
    // Another user's renamed process: its first argument names it.
    proc.put({64, 0, "/usr/bin/python3.11", {"/usr/bin/python3.11"}, 0, 0, 1, 0, 100, "", "MainThread", false});
    // Started through a link of another name: the kernel's name is the link's, and stands.
    proc.put({65, 1000, "/usr/bin/sleep", {"/opt/agents/codex"}, 0, 0, 1, 0, 100, "", "codex"});

    const auto rows = sampler.processTable();
    const auto nameOf = [&](std::int32_t pid) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.pid == pid; });
        return found == rows.end() ? std::string() : found->comm;
    };
    EXPECT_EQ(nameOf(60), "very-long-agent-tool");
    EXPECT_EQ(nameOf(61), "very-long-agent-tool");
    EXPECT_EQ(nameOf(62), "other");
    EXPECT_EQ(nameOf(63), "python3.11");
    EXPECT_EQ(nameOf(64), "python3.11");
    EXPECT_EQ(nameOf(65), "codex");
    EXPECT_EQ(pidsOf(sampler.sample({longer})), (std::vector<std::int32_t>{60, 61}));
    const auto samples = sampler.sample(catalog);
    ASSERT_EQ(pidsOf(samples), (std::vector<std::int32_t>{63, 65}));
    EXPECT_EQ(samples[0].agentID, "aider");
    EXPECT_EQ(samples[1].agentID, "codex");
}

TEST_F(ProcessSamplerTest, RowsCarryParentTerminalAndStart) {
    proc.put({70, 1000, "/usr/bin/zsh", {"zsh"}, 3, 4, 69, pts(2), 777});
    proc.put({71, 1000, "/usr/bin/less", {"less"}, 0, 0, 70, 0, 778});
    auto rows = sampler.processTable();
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    EXPECT_EQ(rows,
              (std::vector<ProcessSampler::Entry>{{70, 69, "zsh", pts(2), 777, 7}, {71, 70, "less", -1, 778, 0}}));
    EXPECT_TRUE(ProcessSampler(ProcessSampler::Sources{dev.path() / "missing"}).processTable().empty());
}

// A stand-in agent started for real: a program named "claude" (a link to sleep) in a folder of
// its own, found in this machine's /proc.
TEST(ProcessSamplerLiveTest, ASpawnedAgentIsSampled) {
    test::TemporaryFolder folder;
    const auto program = folder.path() / "claude";
    std::filesystem::create_symlink("/bin/sleep", program);
    auto child = ChildProcess::spawn({program.string(), {"30"}, {}, folder.path().string()});
    ASSERT_TRUE(child) << child.error().what();

    ProcessSampler sampler;
    std::optional<AgentSample> found;
    // The child execs the program after it is started; until then it carries this program's name.
    test::turnUntil(
        [&] {
            for (const auto& sample : sampler.sample(AgentKind::catalog())) {
                if (sample.pid == child->pid()) found = sample;
            }
            return found.has_value();
        },
        [] { ::poll(nullptr, 0, 10); });
    child->signalGroup(SIGKILL);
    pollfd exited{child->pidfd(), POLLIN, 0};
    ::poll(&exited, 1, test::patienceMilliseconds);
    child->reap();

    ASSERT_TRUE(found);
    EXPECT_EQ(found->agentID, "claude");
    EXPECT_EQ(found->cwd, std::filesystem::canonical(folder.path()).string());
    EXPECT_GE(found->cpuSeconds, 0);
}

}  // namespace
}  // namespace beamwisp
