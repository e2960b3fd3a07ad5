// Runs one shell command through the end action runner, on the program's own loop and runner
// code, and prints the process's peak resident memory (VmHWM, kB) once the hook is over.
// Usage: hook-output COMMAND
#include "Beamwisp/Services/Sessions/EndActionRunner.hpp"
#include "Linux/Loop/PollLoop.hpp"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class NoActions final : public beamwisp::BuiltInEndActions {
public:
    void perform(beamwisp::EndAction) override {}
};

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hook-output COMMAND\n");
        return 64;
    }
    beamwisp::PollLoop loop;
    NoActions actions;
    beamwisp::EndActionRunner runner(loop, actions, beamwisp::HookTimings{std::chrono::minutes(10), {}, {}});
    std::size_t kept = 0;
    runner.setReportObserver([&](const beamwisp::EndActionRunner::HookReport& report) { kept = report.output.size(); });
    bool done = false;
    runner.runHook(beamwisp::EndHook::shell, argv[1], "bench", std::nullopt, [&] { done = true; });
    if (!loop.runUntil([&] { return done; }, std::chrono::minutes(10))) return 1;
    std::printf("%ld %zu\n", peakResidentKilobytes(), kept);
    return 0;
}
