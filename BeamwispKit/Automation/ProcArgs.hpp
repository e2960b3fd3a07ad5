#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

// Reads the argument strings of another process from the raw bytes the kernel gives.
namespace beamwisp::ProcArgs {

// The most arguments a record may announce.
inline constexpr std::int32_t maxArgumentCount = 4095;

// A process-argument record: a 32-bit argument count in the machine's byte order, the executable
// path ending in NUL, NUL padding, then the arguments, each ending in NUL, the program name as
// invoked first (environment strings after them are not read). A record too short, with a count
// outside 1 to 4095, or without a path end or arguments after the padding gives no arguments.
std::vector<std::string> parse(std::span<const std::uint8_t> record);

// Strings that each end in NUL (the last may end with the bytes instead), as /proc/<pid>/cmdline
// holds them, up to `maxCount`. Two NULs in a row give an empty string; invalid UTF-8 reads as
// U+FFFD.
std::vector<std::string> nulSeparated(std::span<const std::uint8_t> bytes,
                                      std::size_t maxCount = std::numeric_limits<std::size_t>::max());

}  // namespace beamwisp::ProcArgs
