// Reads the whole process table once, as the process picker does (every pid's stat, path and
// arguments), and writes one line per process: pid, parent, short name, path and arguments. The
// counterpart of "ps -eo pid,ppid,comm,args" and of process-table-floor.c for
// bench/process-table.sh.
#include "Linux/Processes/ProcessTable.hpp"

#include <cstdio>
#include <string>

int main() {
    std::string text;
    beamwisp::ProcessTable().forEachProcess([&](std::int32_t pid, const beamwisp::ProcessTable::Process& process) {
        const auto stat = process.stat();
        if (!stat) return;
        // Appended piece by piece, as the floor writes its lines.
        text.append(std::to_string(pid)).append(1, ' ').append(std::to_string(stat->parent)).append(1, ' ');
        text.append(stat->command).append(1, ' ').append(process.path().value_or(""));
        for (const std::string& argument : process.arguments()) text.append(1, ' ').append(argument);
        text += '\n';
    });
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
