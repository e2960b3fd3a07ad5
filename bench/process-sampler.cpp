// What sampling the process table for coding agents costs once the argument cache is warm,
// against the bare read of the same table: every process's stat line, read and thrown away.
// Both run alternately in one process over this machine's /proc, so a busy machine slows them
// alike; prints the median of each and their ratio. Usage: process-sampler <runs>
#include "BeamwispKit/Agents/AgentKind.hpp"
#include "Linux/Processes/ProcessSampler.hpp"
#include "bench/Timing.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace beamwisp;

// The least a reader of the table can do: list /proc and read each stat line once.
std::size_t bareRead() {
    DIR* proc = ::opendir("/proc");
    if (!proc) std::abort();
    std::size_t lines = 0;
    char path[sizeof(dirent::d_name) + 8];
    char line[1024];
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        std::snprintf(path, sizeof path, "%s/stat", entry->d_name);
        const int fd = ::openat(::dirfd(proc), path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::read(fd, line, sizeof line) > 0) ++lines;
        ::close(fd);
    }
    ::closedir(proc);
    return lines;
}

using bench::median;
using bench::microseconds;

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 400;
    const std::vector<AgentKind>& catalog = AgentKind::catalog();
    ProcessSampler sampler;
    const std::size_t agents = sampler.sample(catalog).size();  // warms the argument cache
    std::vector<double> bare;
    std::vector<double> sampled;
    std::vector<double> table;
    std::size_t processes = 0;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(microseconds([&] { processes = bareRead(); }));
        sampled.push_back(microseconds([&] { sampler.sample(catalog); }));
        table.push_back(microseconds([&] { sampler.processTable(); }));
    }
    const double floor = median(bare);
    std::printf("%zu processes, %zu agents, %zu pids with cached arguments; medians of %d runs\n", processes, agents,
                sampler.cachedArgumentCount(), runs);
    std::printf("bare read of every stat line  %9.1f us\n", floor);
    std::printf("the sampler's process table   %9.1f us  %.2f x the bare read\n", median(table), median(table) / floor);
    std::printf("a warm sample                 %9.1f us  %.2f x the bare read (goal at most 1.5)\n", median(sampled),
                median(sampled) / floor);
    return 0;
}
