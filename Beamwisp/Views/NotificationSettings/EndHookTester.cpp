#include "Beamwisp/Views/NotificationSettings/EndHookTester.hpp"

#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "BeamwispKit/Settings/EndHookTest.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Processes/ChildProcess.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace beamwisp::EndHookTester {

namespace {

using Clock = std::chrono::steady_clock;

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reads what the pipe holds now, at most 64 reads, so a writer faster than the reader cannot keep
// the caller from its clock; keeps up to `limit` bytes in `output`. False once the pipe has ended
// (every writer closed it) or failed.
bool drain(int fd, std::string& output, std::size_t limit) {
    std::array<char, 16 * 1024> buffer;
    for (int reads = 0; reads < 64; ++reads) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) return true;
        if (count <= 0) return false;
        const std::size_t room = limit - std::min(limit, output.size());
        output.append(buffer.data(), std::min(room, static_cast<std::size_t>(count)));
    }
    return true;
}

// Its status, once it has exited.
int waitForExit(ChildProcess& process) {
    for (;;) {
        if (const auto status = process.reap()) return *status;
        pollfd exit{process.pidfd(), POLLIN, 0};
        ::poll(&exit, 1, -1);
    }
}

int millisecondsUntil(Clock::time_point moment) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Follows the started command until it has exited and its pipe is over, or the time limit and
// the escalation after it have run out.
Outcome follow(ChildProcess& process, const Setup& setup) {
    Outcome outcome;
    bool exited = false;
    bool reading = true;
    const Clock::time_point limit = Clock::now() + setup.timeLimit;
    Clock::time_point killAt;
    bool killed = false;
    while (!exited || reading) {
        const Clock::time_point now = Clock::now();
        if (!outcome.timedOut && now >= limit) {
            // The shell stays unreaped until the end, so its group's id cannot name another group.
            outcome.timedOut = true;
            (void)process.signalGroup(SIGTERM);
            killAt = now + setup.escalation;
        }
        if (outcome.timedOut && !killed && now >= killAt) {
            // Whatever ignored SIGTERM goes now; a process that left the group may keep the
            // pipe, but nobody waits for it any more.
            killed = true;
            (void)process.signalGroup(SIGKILL);
            reading = false;
            process.closeOutput();
        }
        std::array<pollfd, 2> watched{};
        nfds_t count = 0;
        if (reading) watched[count++] = {process.output(), POLLIN, 0};
        if (!exited) watched[count++] = {process.pidfd(), POLLIN, 0};
        if (count == 0) break;
        const int wait = killed ? -1 : millisecondsUntil(outcome.timedOut ? killAt : limit);
        if (::poll(watched.data(), count, wait) < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < count; ++i) {
            if (watched[i].revents == 0) continue;
            if (watched[i].fd == process.pidfd()) {
                exited = true;
            } else if (!drain(process.output(), outcome.output, keptOutput)) {
                reading = false;
                process.closeOutput();
            }
        }
    }
    outcome.status = waitForExit(process);
    return outcome;
}

}  // namespace

Outcome run(const std::string& command, const Setup& setup) {
    ChildProcess::Launch launch;
    launch.executable = setup.shell;
    launch.arguments = {"-l", "-c", command};
    launch.environment = ChildProcess::environment(setup.environment ? setup.environment : environ,
                                                   SessionEndRule::environment(EndHookTest::reason));
    launch.workingFolder = setup.workingFolder;
    launch.captureOutput = true;
    launch.newSession = true;
    auto process = ChildProcess::spawn(launch);
    if (!process) return {};
    return follow(*process, setup);
}

std::string runEndHookTest(const std::string& command) {
    Setup setup;
    setup.workingFolder = SystemUserContext::passwordHomeFolder();
    const Outcome outcome = run(command, setup);
    return EndHookTest::summary(outcome.status, outcome.output, outcome.timedOut);
}

std::vector<std::string> shortcutNames(std::string_view output, const Locale& locale) {
    std::vector<std::string> names;
    for (const std::string_view piece : splitKeepingEmpty(output, '\n')) {
        const std::string_view name = trimmedSpacesAndTabs(piece);
        if (!name.empty()) names.push_back(Text::utf8(Text::codePoints(name)));
    }
    std::stable_sort(names.begin(), names.end(), [&locale](const std::string& a, const std::string& b) {
        const auto order = Text::localizedStandardCompare(a, b, locale);
        if (order != 0) return order < 0;
        return a < b;
    });
    return names;
}

std::vector<std::string> listShortcuts(const std::string& tool, const Locale& locale) {
    ChildProcess::Launch launch;
    launch.executable = tool;
    launch.arguments = {"list"};
    launch.environment = ChildProcess::environment(environ, {});
    launch.captureOutput = true;
    launch.discardErrors = true;
    auto process = ChildProcess::spawn(launch);
    if (!process) return {};
    std::string output;
    // No limit of time or size: the tool's list is the user's own.
    for (bool reading = true; reading;) {
        pollfd ready{process->output(), POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) break;
        reading = drain(process->output(), output, std::string::npos);
    }
    process->closeOutput();
    if (waitForExit(*process) != 0) return {};
    return shortcutNames(output, locale);
}

std::vector<std::string> listShortcuts() { return listShortcuts(shortcutsPath, UserContext::current().locale()); }

}  // namespace beamwisp::EndHookTester
