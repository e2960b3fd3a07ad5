// Reads the whole process table once, as the process picker does (every pid's stat, path and
// arguments), and writes one line per process: pid, parent, short name, path and arguments. The
// counterpart of "ps -eo pid,ppid,comm,args" for bench/process-table.sh.
#include "Linux/Processes/ProcessTable.hpp"

#include <cstdio>
#include <string>

int main() {
    const beamwisp::ProcessTable table;
    std::string text;
    for (const std::int32_t pid : table.allPIDs()) {
        const auto stat = table.stat(pid);
        if (!stat) continue;
        text += std::to_string(pid) + ' ' + std::to_string(stat->parent) + ' ' + stat->command + ' ' +
                table.processPath(pid).value_or("");
        for (const std::string& argument : table.processArguments(pid)) text += ' ' + argument;
        text += '\n';
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
