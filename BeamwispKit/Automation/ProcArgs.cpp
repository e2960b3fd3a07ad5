/*
 * Cuts a raw byte record into argument strings. parse checks the announced count, steps over the
 * path and its padding, and hands the rest to nulSeparated, which stops at that count. Each piece
 * then passes through wellFormed before it is returned.
 */
#include "BeamwispKit/Automation/ProcArgs.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>
#include <cstring>

namespace beamwisp::ProcArgs {
namespace {

constexpr std::size_t countSize = sizeof(std::int32_t);

std::string wellFormed(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // ASCII, as nearly every argument is, is well-formed as it stands.
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte < 0x80; }))
        return std::string(text);
    return Text::utf8(Text::codePoints(text));
}

}  // namespace

std::vector<std::string> parse(std::span<const std::uint8_t> record) {
    if (record.size() <= countSize) return {};
    std::int32_t count = 0;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 32-bit integer.
    std::memcpy(&count, record.data(), countSize);
    if (count < 1 || count > maxArgumentCount) return {};
    const auto pathEnd = std::find(record.begin() + countSize, record.end(), std::uint8_t{0});
    if (pathEnd == record.end()) return {};
    // The search starts on the path's own NUL, so "/bin/ls", three NULs and "ls" begin at "ls".
    const auto arguments = std::find_if(pathEnd, record.end(), [](std::uint8_t byte) { return byte != 0; });
    if (arguments == record.end()) return {};
    return nulSeparated(record.subspan(static_cast<std::size_t>(arguments - record.begin())),
                        static_cast<std::size_t>(count));
}

std::vector<std::string> nulSeparated(std::span<const std::uint8_t> bytes, std::size_t maxCount) {
    std::vector<std::string> strings;
    auto start = bytes.begin();
    while (start != bytes.end() && strings.size() < maxCount) {
        const auto stop = std::find(start, bytes.end(), std::uint8_t{0});
        strings.push_back(wellFormed({start, stop}));
        // An unterminated last string stops at the end itself, where stepping one further would
        // leave the span.
        start = stop == bytes.end() ? stop : stop + 1;
    }
    return strings;
}

}  // namespace beamwisp::ProcArgs
