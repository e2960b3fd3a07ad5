/*
 * Builds one snapshot of a user's processes in a single walk of the table. State crosses passes
 * through the results alone: the `cpuTimes` and `arguments` of one reading serve as `previous` and
 * `cache` of the next.
 */
#include "Linux/Processes/ProcessListPass.hpp"

#include "Foundation/PathText.hpp"

#include <algorithm>

namespace beamwisp {

ProcessListPass ProcessListPass::read(const ProcessTable& table, uid_t user, std::int32_t self, Date now,
                                      const CPUTimes& previous, ArgumentCache cache) {
    ProcessListPass pass;
    table.forEachProcess([&](std::int32_t pid, const ProcessTable::Process& process) {
        // An unreadable user id is an empty optional, which equals no `user`, so such a process is
        // skipped too.
        if (pid == self || process.userID() != user) return;
        const auto path = process.path();
        if (!path) return;
        ProcessEntry entry{pid, PathText::lastPathComponent(*path), *path, {}, std::nullopt};
        if (const auto cpu = process.cpuTime()) {
            if (const auto before = previous.find(pid); before != previous.end()) {
                entry.cpuPercent = ProcessEntry::cpuPercentBetween(before->second.nanoseconds, *cpu,
                                                                   now.secondsSince(before->second.date));
            }
            pass.cpuTimes[pid] = CPUReading{*cpu, now};
        }
        auto cached = cache.find(pid);
        // A changed path means the pid now runs another program, so its old arguments must not be
        // shown.
        if (cached == cache.end() || cached->second.path != *path) {
            cached = cache.insert_or_assign(pid, CachedArguments{*path, process.arguments()}).first;
        }
        entry.arguments = cached->second.arguments;
        pass.entries.push_back(std::move(entry));
    });
    std::erase_if(cache, [&](const auto& item) { return !pass.cpuTimes.contains(item.first); });
    pass.arguments = std::move(cache);
    return pass;
}

}  // namespace beamwisp
