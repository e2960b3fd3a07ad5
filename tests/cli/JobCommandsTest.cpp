/*
 * Runs the tool's run and wait commands as real processes and checks how they keep the computer
 * awake while a job lasts. With a ControlServer on the socket the tool is expected to take a
 * lease, renew it and release it; without one, or when the lease is refused, it should hold a
 * logind inhibitor, observed through FakeLogind on a private bus. The server or bus must be in
 * place before the tool starts. The tests then end the job by closing its input, ending the
 * watched process or sending a signal, and compare the requests, the lock history, the error text
 * and the exit code.
 */
#include "ControlServer.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include "BeamwispKit/Remote/CLIHold.hpp"
#include "BeamwispKit/Remote/RemoteCoding.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "support/Linux/FakeLogind.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/PausedChild.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace beamwisp;
using namespace beamwisp::test;
using namespace std::chrono_literals;

namespace {

using Command = RemoteRequest::Command;

// The requests come in the order in which the server read them, one connection after another, so
// tests can index them as a sequence.
std::vector<RemoteRequest> requests(const ControlServer& server) {
    std::vector<RemoteRequest> decoded;
    for (const std::string& line : server.lines()) {
        const auto request = RemoteCoding::decode<RemoteRequest>(line);
        if (!request) throw std::runtime_error("undecodable request: " + line);
        decoded.push_back(*request);
    }
    return decoded;
}

// Waits until the server has seen `count` requests.
bool waitForRequests(const ControlServer& server, std::size_t count) {
    // Compares with at least rather than equal, since several requests may arrive between two
    // looks 10 ms apart.
    return turnUntil([&] { return server.lines().size() >= count; }, [] { std::this_thread::sleep_for(10ms); });
}

bool holdsOne(const std::vector<FakeLogind::Inhibitor>& locks) { return locks.size() == 1; }
bool holdsNone(const std::vector<FakeLogind::Inhibitor>& locks) { return locks.empty(); }

// The private system bus with logind on it, and the tool pointed at it.
struct Logind {
    // The bus is declared before logind because members are built in that order and logind is
    // built on the bus; it also goes last. The address is set here, so the tool's variables must
    // be fetched after this object exists.
    explicit Logind(ToolEnvironment& environment) : logind(bus) {
        environment.set("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
    }
    PrivateBus bus;
    FakeLogind logind;
};

}  // namespace

TEST(JobCommandsTest, RunKeepsALeaseAliveAcrossHeartbeatsAndReturnsTheExitCode) {
    ToolEnvironment environment;
    environment.set("BEAMWISP_LEASE_TTL", "5");
    const ControlServer server(environment.socket(), carriedOutAwake);
    // Longer than one lease time, so only renewals keep the lease.
    const ToolResult result =
        runTool({"run", "--display", "--", "sh", "-c", "sleep 6.5; exit 3"}, environment.variables());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "");

    const std::vector<RemoteRequest> sent = requests(server);
    // Acquire, at least three heartbeats, release: renewed well before the lease would lapse, as a
    // slower renewal would not come three times in a job of a lease and a third. (A busy machine
    // only stretches the job.)
    ASSERT_GE(sent.size(), 5u);
    const RemoteRequest& acquire = sent.front();
    EXPECT_EQ(acquire.command, Command::leaseAcquire);
    ASSERT_TRUE(acquire.leaseID);
    EXPECT_EQ(acquire.label, "sh");
    EXPECT_EQ(acquire.ttl, 5);
    EXPECT_EQ(acquire.display, true);
    // Leaves out the first and last requests, the acquire and the release: of five requests,
    // indexes 1 to 3 must be heartbeats.
    for (std::size_t i = 1; i + 1 < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].command, Command::leaseHeartbeat);
        EXPECT_EQ(sent[i].leaseID, acquire.leaseID);
        EXPECT_EQ(sent[i].ttl, 5);
    }
    EXPECT_EQ(sent.back().command, Command::leaseRelease);
    EXPECT_EQ(sent.back().leaseID, acquire.leaseID);
}

TEST(JobCommandsTest, ARefusedHeartbeatAcquiresAgain) {
    ToolEnvironment environment;
    environment.set("BEAMWISP_LEASE_TTL", "5");
    // The application forgets the lease (as after a restart): the first heartbeat is refused.
    int heartbeats = 0;
    const ControlServer server(environment.socket(),
                               [&heartbeats](const std::string& line) -> std::optional<std::string> {
                                   // The count rises only for heartbeat lines, since the search is
                                   // tested first. The first heartbeat brings it to 1 and is
                                   // refused; later ones bring it to 2 and more and are accepted,
                                   // as are acquires and the release.
                                   if (line.find("leaseHeartbeat") != std::string::npos && ++heartbeats == 1)
                                       return R"({"error":"No such lease.","ok":false})"
                                              "\n";
                                   return carriedOutAwake + "\n";
                               });
    // The job must last until the first heartbeat of a 5 second lease, or there would be nothing
    // to refuse.
    const ToolResult result = runTool({"run", "--", "sleep", "2.5"}, environment.variables());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const std::vector<RemoteRequest> sent = requests(server);
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].command, Command::leaseAcquire);
    EXPECT_EQ(sent[1].command, Command::leaseHeartbeat);
    EXPECT_EQ(sent[2].command, Command::leaseAcquire);
    // The lease is taken again under its old ID, so the later release still names the right one.
    EXPECT_EQ(sent[2].leaseID, sent[0].leaseID);
    EXPECT_EQ(sent.back().command, Command::leaseRelease);
}

TEST(JobCommandsTest, WithoutALeaseRunHoldsALogindInhibitorForTheLengthOfTheJob) {
    struct Case {
        const char* name;
        std::optional<std::string> answer;  // absent: no application
        std::string err;
    };
    // Without an application the tool falls back silently; a refusal is explained. The refusal's
    // final full stop is dropped inside the brackets: "shutting down." becomes "(Beamwisp is
    // shutting down)".
    const Case cases[] = {
        {"no application", std::nullopt, ""},
        {"a refused lease", R"({"error":"Beamwisp is shutting down.","ok":false})",
         "beamwisp: Beamwisp didn't take the lease (Beamwisp is shutting down), so beamwisp is keeping your computer "
         "awake by itself.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        Logind logind(environment);
        // Stays empty in the first case, so nothing listens on the socket there.
        std::optional<ControlServer> server;
        if (c.answer) server.emplace(environment.socket(), *c.answer);
        // The command runs until the test closes its input.
        ToolProcess tool({"run", "--label", "Build", "--", "sh", "-c", "read line"}, environment.variables(),
                         std::nullopt);
        // The lock is taken some time after the tool starts, and front() below needs a list that
        // isn't empty.
        ASSERT_TRUE(logind.logind.waitUntil(holdsOne));
        const FakeLogind::Inhibitor lock = logind.logind.inhibitors().front();
        EXPECT_EQ(lock.what, "idle");
        EXPECT_EQ(lock.mode, "block");
        EXPECT_EQ(lock.who, "beamwisp");
        EXPECT_EQ(lock.why, "Build");
        // The lock must belong to the tool's own process, not to the shell it runs.
        EXPECT_EQ(lock.pid, static_cast<std::uint32_t>(tool.pid()));
        EXPECT_TRUE(tool.running());

        tool.closeInput();
        const ToolResult result = tool.wait();
        EXPECT_EQ(result.exitCode, 1);  // read fails at the end of its input
        EXPECT_EQ(result.err, c.err);
        // The lock's end may be noticed a moment after the tool's exit, so this waits before the
        // history is compared. The history then shows that exactly one lock was taken and dropped,
        // where the current list alone would miss a second one that came and went.
        EXPECT_TRUE(logind.logind.waitUntil(holdsNone));
        EXPECT_EQ(logind.logind.history(), (std::vector<std::string>{"take Build", "drop Build"}));
    }
}

TEST(JobCommandsTest, WaitHoldsALogindInhibitorUntilTheProcessExits) {
    ToolEnvironment environment;
    Logind logind(environment);
    PausedChild process;
    ToolProcess tool({"wait", std::to_string(process.pid())}, environment.variables());
    ASSERT_TRUE(logind.logind.waitUntil(holdsOne));
    // Without --label the reason is made from the process number.
    EXPECT_EQ(logind.logind.inhibitors().front().why, "Process " + std::to_string(process.pid()));
    // Gives a tool that wrongly ends early the time to do so, or the next check would pass too
    // soon.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(tool.running());

    process.end();
    const ToolResult result = tool.wait();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(logind.logind.waitUntil(holdsNone));
}

TEST(JobCommandsTest, WaitTakesALeaseWhileTheApplicationRuns) {
    ToolEnvironment environment;
    Logind logind(environment);
    const ControlServer server(environment.socket(), carriedOutAwake);
    PausedChild process;
    ToolProcess tool({"wait", "--label", "Render", std::to_string(process.pid())}, environment.variables());
    // The process may end only after the lease is requested; had it gone sooner, the tool could
    // report that it isn't running and exit with 1.
    ASSERT_TRUE(waitForRequests(server, 1));
    process.end();
    const ToolResult result = tool.wait();
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<RemoteRequest> sent = requests(server);
    // This test sets no BEAMWISP_LEASE_TTL, so a lease of 60 seconds is expected below. The wait
    // is far shorter than that, which leaves no heartbeat between the acquire and the release.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, Command::leaseAcquire);
    EXPECT_EQ(sent[0].label, "Render");
    EXPECT_EQ(sent[0].ttl, 60);
    EXPECT_FALSE(sent[0].display);
    EXPECT_EQ(sent[1].command, Command::leaseRelease);
    EXPECT_EQ(sent[1].leaseID, sent[0].leaseID);
    // With the lease, the tool took no lock of its own.
    EXPECT_TRUE(logind.logind.history().empty());
}

TEST(JobCommandsTest, WaitForNoProcess) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), carriedOutAwake);
    PausedChild process;
    // Ending the child first gives a number that did belong to a process but no longer does. The
    // tool must notice this before it asks for a lease, hence the check that the server saw no
    // line.
    process.end();
    const pid_t gone = process.pid();
    const ToolResult result = runTool({"wait", std::to_string(gone)}, environment.variables());
    EXPECT_EQ(result.err, "beamwisp: process " + std::to_string(gone) + " isn't running.\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(server.lines().empty());
}

TEST(JobCommandsTest, LogindsRefusalIsTold) {
    ToolEnvironment environment;
    Logind logind(environment);
    // Set before the tool starts, so its only attempt to take a lock meets the refusal. No
    // ControlServer exists here, which is what sends the tool to logind.
    logind.logind.refuseInhibit(true);
    const ToolResult result = runTool({"run", "--", "sh", "-c", "exit 4"}, environment.variables());
    EXPECT_EQ(result.err, std::string(CLIHold::assertionRefused) + "\nbeamwisp: the system said: Permission denied\n");
    // The job runs all the same.
    EXPECT_EQ(result.exitCode, 4);
}

// One faulty state of the hold module: make receives the path where the module belongs, and
// loaderSays is the text expected right after that path in the error.
struct HoldModuleCase {
    const char* name;
    std::function<void(const std::filesystem::path& module)> make;  // what lies where the hold module belongs
    const char* loaderSays;
};

// A hold module that is missing or can't be loaded is told as such, in the loader's words, and
// not as a refusal by the system. The tool is copied to a folder of its own, with its commands
// module beside it, since it finds its modules from where it lies.
TEST(JobCommandsTest, AHoldModuleThatCantBeLoadedIsTold) {
    // The cases fail at successive stages of loading: no file to open, a file whose 4096 letters
    // are no ELF header, and a real library, the commands module under the hold's name, that loads
    // but lacks the symbol looked up.
    const HoldModuleCase cases[] = {
        {"no module", [](const std::filesystem::path&) {},
         ": cannot open shared object file: No such file or directory"},
        {"not a library", [](const std::filesystem::path& module) { std::ofstream(module) << std::string(4096, 'x'); },
         ": invalid ELF header"},
        {"a library without the hold's entry points",
         [](const std::filesystem::path& module) { std::filesystem::copy_file(BEAMWISP_COMMANDS_MODULE, module); },
         ": undefined symbol: beamwisp_local_hold_take"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        const auto tool = environment.folder() / "installed" / "bin" / "beamwisp";
        const auto modules = tool.parent_path() / BEAMWISP_MODULE_FOLDER;
        // The path runs through bin, so this also creates the folder that the tool is copied into.
        std::filesystem::create_directories(modules);
        std::filesystem::copy_file(BEAMWISP_TOOL, tool);
        std::filesystem::create_symlink(BEAMWISP_COMMANDS_MODULE, modules / "beamwisp-commands.so");
        c.make(modules / "beamwisp-hold.so");
        ToolProcess process(tool.string(), {"run", "--", "sh", "-c", "exit 4"}, environment.variables(), "");
        const ToolResult result = process.wait();
        // With no application to give a lease, the tool needs the hold module, so the loading
        // failure shows. It is only a warning: the job still runs and its exit code 4 comes
        // through.
        EXPECT_EQ(result.err, "beamwisp: couldn't load its keep-awake module (" +
                                  (modules / "beamwisp-hold.so").string() + c.loaderSays +
                                  "); your computer may sleep before this finishes.\n");
        EXPECT_EQ(result.exitCode, 4);
    }
}

TEST(JobCommandsTest, SignalsFromOtherProcessesReachTheCommand) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ToolEnvironment environment;
        const ControlServer server(environment.socket(), carriedOutAwake);
        ToolProcess tool({"run", "--", "sh", "-c", "read line"}, environment.variables(), std::nullopt);
        // Waits for the lease request so that the signal finds a lease to let go. The shell's
        // input stays open, which leaves the signal as the thing that ends it.
        ASSERT_TRUE(waitForRequests(server, 1));
        ::kill(tool.pid(), signal);
        const ToolResult result = tool.wait();
        // The command ended by the signal, and the tool reports it as a shell would.
        EXPECT_EQ(result.exitCode, 128 + signal);
        const std::vector<RemoteRequest> sent = requests(server);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().command, Command::leaseRelease);
    }
}

TEST(JobCommandsTest, AnInterruptEndsAWaitAndLetsTheHoldGo) {
    ToolEnvironment environment;
    const ControlServer server(environment.socket(), carriedOutAwake);
    PausedChild process;
    ToolProcess tool({"wait", std::to_string(process.pid())}, environment.variables());
    ASSERT_TRUE(waitForRequests(server, 1));
    ::kill(tool.pid(), SIGINT);
    const ToolResult result = tool.wait();
    EXPECT_EQ(result.exitCode, 130);
    // The interrupt ends the waiting, not the process waited for, which the tool must leave
    // running.
    EXPECT_TRUE(process.alive());
    const std::vector<RemoteRequest> sent = requests(server);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].command, Command::leaseRelease);
}

TEST(JobCommandsTest, ExitCodesOfTheCommand) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"success", {"run", "true"}, 0, ""},
        {"an exit status", {"run", "sh", "-c", "exit 42"}, 42, ""},
        {"ended by a signal", {"run", "sh", "-c", "kill -TERM $$"}, 143, ""},
        {"no such program",
         {"run", "--", "no-such-program-here"},
         127,
         "beamwisp: couldn't run no-such-program-here (No such file or directory).\n"},
        {"not a program", {"run", "--", "/dev/null"}, 126, "beamwisp: couldn't run /dev/null (Permission denied).\n"},
        {"a program name with controls",
         {"run", "--", "no-such\x1B]0;x\x07"},
         127,
         "beamwisp: couldn't run no-such\\u{1B}]0;x\\u{07} (No such file or directory).\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        // A new server for each case, so the last request seen belongs to this command and not to
        // an earlier one.
        const ControlServer server(environment.socket(), carriedOutAwake);
        const ToolResult result = runTool(c.arguments, environment.variables());
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
        // The lease is let go whatever became of the command.
        const std::vector<RemoteRequest> sent = requests(server);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().command, Command::leaseRelease);
    }
}
