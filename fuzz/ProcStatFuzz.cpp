// Reading a /proc/<pid>/stat line never fails other than by giving nothing; the command it reads
// is the text between the first "(" and the last ")".
#include "FuzzCheck.hpp"
#include "Linux/Processes/ProcessTable.hpp"

#include <cstdint>

using beamwisp::ProcessTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzzText(data, size);
    const auto stat = ProcessTable::parseStat(line);
    if (!stat) return 0;
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    require(open != std::string_view::npos && close != std::string_view::npos && open < close,
            "a line that reads has its command in parentheses");
    require(line.substr(open + 1, close - open - 1) == stat->command, "the command is the text between them");
    return 0;
}
