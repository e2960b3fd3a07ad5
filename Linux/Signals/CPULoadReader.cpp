/*
 * Cuts the first line of the stat file into numbers and sums them into four counters, refusing the
 * whole line if a field is not a plain number.
 */
#include "Linux/Signals/CPULoadReader.hpp"

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

CPULoadReader::CPULoadReader(std::filesystem::path procRoot) : m_procRoot(std::move(procRoot)) {}

std::optional<CPUTicks> CPULoadReader::read() const {
    std::ifstream file(m_procRoot / "stat");
    std::string line;
    // The space after "cpu" matters: it turns away the line of a single processor, such as "cpu0".
    if (!std::getline(file, line) || !line.starts_with("cpu ")) return std::nullopt;
    std::vector<std::uint64_t> counters;
    std::string_view rest(line);
    rest.remove_prefix(3);
    while (!rest.empty()) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) break;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // A number must end at a space or the line's end, so "12x" fails, as does a value beyond
        // 64 bits.
        if (error != std::errc() || (end != rest.data() + rest.size() && *end != ' ')) return std::nullopt;
        counters.push_back(value);
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    // user nice system idle iowait irq softirq: kernels since 2.6.11 write at least these.
    if (counters.size() < 7) return std::nullopt;
    // "cpu  10 1 5 80 4 2 3" gives user 10, nice 1, system 5+2+3 = 10 and idle 80+4 = 84.
    return CPUTicks{
        .user = counters[0],
        .system = counters[2] + counters[5] + counters[6],
        .idle = counters[3] + counters[4],
        .nice = counters[1],
    };
}

}  // namespace beamwisp
