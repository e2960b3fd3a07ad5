#include "ControlServer.hpp"
#include "ToolEnvironment.hpp"
#include "ToolProcess.hpp"

#include "BeamwispKit/Remote/StatusReport.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

using namespace beamwisp;
using namespace beamwisp::test;

namespace {

const std::string statusRequest = "{\"command\":\"status\"}\n";

// The end-time text of a date on another day than today names the day, so it does not depend on
// when the test runs; the expected text is made by the core for any such "now".
std::string endTimeText(const char* iso) {
    StatusReport report;
    report.state = "awake";
    report.awake = true;
    report.endDate = utcDate(iso);
    const std::string line = report.text(utcDate("2025-06-14T12:00:00Z"), calendarIn("UTC"), Locale("en_GB"));
    return line.substr(std::string("Awake until ").size());
}

struct AnswerCase {
    const char* name;
    std::string answer;
    int exitCode;
    std::string out;
    std::string err;
};

}  // namespace

TEST(StatusCommandTest, PrintsTheReportAndExitsByIt) {
    const std::string end = endTimeText("2001-03-01T17:45:00Z");
    const AnswerCase cases[] = {
        {"awake without an end",
         R"({"ok":true,"status":{"awake":true,"holders":[{"id":"rule:power","kind":"rule","label":"While charging","wantsDisplay":false}],"keepsDisplayOn":false,"state":"awake"}})",
         0, "Awake\n  · While charging\n", ""},
        {"awake until a time",
         R"({"ok":true,"status":{"awake":true,"endDate":"2001-03-01T17:45:00Z","holders":[{"expiry":"2001-03-01T17:45:00Z","id":"manual","kind":"manual","label":"Session","wantsDisplay":true}],"keepsDisplayOn":true,"sessionEnd":"2001-03-01T17:45:00Z","state":"awake"}})",
         0, "Awake until " + end + "\n  · Session (until " + end + ")\n", ""},
        {"idle", R"({"ok":true,"status":{"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle"}})", 1,
         "Sleep allowed\n", ""},
        {"paused",
         R"({"ok":true,"status":{"awake":false,"holders":[{"id":"manual","kind":"manual","label":"Session","wantsDisplay":false}],"keepsDisplayOn":false,"pausedReason":"Paused: low battery","state":"paused"}})",
         1, "Paused: low battery\n  · Session\n", ""},
        // The exit code reads the flag, the first line the state.
        {"awake by state only",
         R"({"ok":true,"status":{"awake":false,"holders":[],"keepsDisplayOn":false,"state":"awake"}})", 1, "Awake\n",
         ""},
        {"an error answer", R"({"error":"Beamwisp is shutting down.","ok":false})", 1, "",
         "beamwisp: Beamwisp is shutting down.\n"},
        // Labels and answers from elsewhere reach the terminal with their controls written out:
        // no title set, no screen cleared, no line of the list forged.
        {"labels with controls",
         R"({"ok":true,"status":{"awake":true,"holders":[{"id":"lease:x","kind":"lease","label":"\u001b]0;OWNED\u001b\\\u001b[2J\u001b[31mred","wantsDisplay":false},{"id":"lease:y\n  · z","kind":"lease","label":"y\n  · While charging","wantsDisplay":false}],"keepsDisplayOn":false,"state":"awake"}})",
         0, "Awake\n  · \\u{1B}]0;OWNED\\u{1B}\\\\u{1B}[2J\\u{1B}[31mred\n  · y\\n  · While charging\n", ""},
        {"an error answer with controls", R"({"error":"No\u001b[2J\nbeamwisp: forged","ok":false})", 1, "",
         "beamwisp: No\\u{1B}[2J\\nbeamwisp: forged\n"},
        {"an answer that is no response", R"({"status":"fine"})", 2, "", "beamwisp: Beamwisp didn't answer.\n"},
        {"not JSON", "hello", 2, "", "beamwisp: Beamwisp didn't answer.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        const ControlServer server(environment.socket(), c.answer);
        const ToolResult result = runTool({"status"}, environment.variables());
        EXPECT_EQ(server.lines(), std::vector<std::string>{statusRequest});
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.exitCode, c.exitCode);
    }
}

TEST(StatusCommandTest, JSONIsTheReportAsTheSocketWritesIt) {
    ToolEnvironment environment;
    const ControlServer server(
        environment.socket(),
        R"({"ok":true,"status":{"state":"awake","awake":true,"keepsDisplayOn":false,"endDate":"2031-03-01T17:45:00+01:00","holders":[]}})");
    const ToolResult result = runTool({"status", "--json"}, environment.variables());
    EXPECT_EQ(server.lines(), std::vector<std::string>{statusRequest});
    EXPECT_EQ(result.out,
              "{\"awake\":true,\"endDate\":\"2031-03-01T16:45:00Z\",\"holders\":[],\"keepsDisplayOn\":false,"
              "\"state\":\"awake\"}\n");
    EXPECT_EQ(result.exitCode, 0);
}

// JSON may carry DEL and the C1 controls as they are; printed, they are escapes of the same value.
TEST(StatusCommandTest, JSONKeepsItsControlsFromTheTerminal) {
    ToolEnvironment environment;
    const ControlServer server(
        environment.socket(),
        R"({"ok":true,"status":{"state":"awake","awake":true,"keepsDisplayOn":false,"holders":[{"id":"a","kind":"lease","label":"\u009b2J\u007f\u001b\u00a0\u00e9","wantsDisplay":false}]}})");
    const ToolResult result = runTool({"status", "--json"}, environment.variables());
    EXPECT_EQ(result.out, "{\"awake\":true,\"holders\":[{\"id\":\"a\",\"kind\":\"lease\",\"label\":"
                          "\"\\u009b2J\\u007f\\u001b\u00a0\u00e9\","
                          "\"wantsDisplay\":false}],\"keepsDisplayOn\":false,\"state\":\"awake\"}\n");
    EXPECT_EQ(result.exitCode, 0);
}

TEST(StatusCommandTest, NoApplicationExitsTwo) {
    ToolEnvironment environment;
    const ToolResult result = runTool({"status"}, environment.variables());
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "beamwisp: Beamwisp isn't running.\n");
    EXPECT_EQ(result.exitCode, StatusReport::notRunningExitCode);
}

TEST(StatusCommandTest, ASocketNobodyListensOnIsNoApplication) {
    ToolEnvironment environment;
    // What a crashed application leaves behind: the file, but no listener.
    std::filesystem::create_directories(environment.socket().parent_path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, environment.socket().c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    const ToolResult result = runTool({"status"}, environment.variables());
    EXPECT_EQ(result.err, "beamwisp: Beamwisp isn't running.\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST(StatusCommandTest, AnApplicationThatNeverAnswersTimesOut) {
    ToolEnvironment environment;
    // The server keeps the connection open and says nothing: only the tool's own receive time-out
    // ends its wait, and the tool ends (within the tests' limit on it).
    const ControlServer server(environment.socket(), [](const std::string&) { return std::nullopt; });
    const ToolResult result = runTool({"status"}, environment.variables());
    EXPECT_EQ(server.lines(), std::vector<std::string>{statusRequest});
    EXPECT_EQ(result.err, "beamwisp: Beamwisp didn't answer.\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST(StatusCommandTest, AnswersAreReadUpToTheLimit) {
    const std::string head = R"({"ok":true,"status":{"awake":true,"holders":[{"id":"a","kind":"rule","label":")";
    const std::string tail = R"(","wantsDisplay":false}],"keepsDisplayOn":false,"state":"awake"}})";
    struct Case {
        const char* name;
        std::size_t jsonBytes;  // the line feed comes after these
        int exitCode;
    };
    const Case cases[] = {
        {"the line feed is the last byte of the limit", 65535, 0},
        // Everything up to the limit is read and decoded, as the application reads requests.
        {"only the line feed lies beyond", 65536, 0},
        {"the object is cut", 65537, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        const std::size_t labelBytes = c.jsonBytes - head.size() - tail.size();
        const ControlServer server(environment.socket(), head + std::string(labelBytes, 'x') + tail);
        const ToolResult result = runTool({"status"}, environment.variables());
        EXPECT_EQ(result.exitCode, c.exitCode);
        if (c.exitCode == 2) {
            EXPECT_EQ(result.err, "beamwisp: Beamwisp didn't answer.\n");
        } else {
            EXPECT_EQ(result.out, "Awake\n  · " + std::string(labelBytes, 'x') + "\n");
        }
    }
}

TEST(StatusCommandTest, AnOversizedAnswerIsNoAnswer) {
    ToolEnvironment environment;
    // A megabyte without a line feed: the tool stops at the limit instead of reading on.
    const ControlServer server(environment.socket(), std::string(1 << 20, ' '));
    const ToolResult result = runTool({"status"}, environment.variables());
    EXPECT_EQ(result.err, "beamwisp: Beamwisp didn't answer.\n");
    EXPECT_EQ(result.exitCode, 2);
}

// The program answers "status" itself and loads the commands module, and with it ICU, only to
// write the end times; any other spelling of the command is read by the module, to the same
// answer. The dynamic loader's own account (LD_DEBUG) tells which files were loaded.
TEST(StatusCommandTest, TheCommandsModuleIsLoadedOnlyForEndTimesOrOtherSpellings) {
    const std::string idle =
        R"({"ok":true,"status":{"awake":false,"holders":[],"keepsDisplayOn":false,"state":"idle"}})";
    const std::string rule =
        R"({"ok":true,"status":{"awake":true,"holders":[{"id":"rule:power","kind":"rule","label":"While charging","wantsDisplay":false}],"keepsDisplayOn":false,"state":"awake"}})";
    const std::string timed =
        R"({"ok":true,"status":{"awake":true,"endDate":"2001-03-01T17:45:00Z","holders":[],"keepsDisplayOn":false,"state":"awake"}})";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string answer;
        std::string out;
        bool loadsModule;
    };
    const Case cases[] = {
        {"idle", {"status"}, idle, "Sleep allowed\n", false},
        {"awake for a rule", {"status"}, rule, "Awake\n  · While charging\n", false},
        {"JSON with a time",
         {"status", "--json"},
         timed,
         "{\"awake\":true,\"endDate\":\"2001-03-01T17:45:00Z\",\"holders\":[],\"keepsDisplayOn\":false,"
         "\"state\":\"awake\"}\n",
         false},
        {"a time", {"status"}, timed, "Awake until " + endTimeText("2001-03-01T17:45:00Z") + "\n", true},
        {"another spelling", {"Status"}, idle, "Sleep allowed\n", true},
        {"an option the program leaves to the module", {"status", "--json", "--json"}, idle, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolEnvironment environment;
        environment.set("LD_DEBUG", "files");
        const ControlServer server(environment.socket(), c.answer);
        const ToolResult result = runTool(c.arguments, environment.variables());
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err.find("beamwisp-commands.so") != std::string::npos, c.loadsModule) << result.err;
        EXPECT_EQ(result.err.find("libicuuc.so") != std::string::npos, c.loadsModule);
    }
}
