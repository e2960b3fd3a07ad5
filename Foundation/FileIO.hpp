#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Reading and writing whole buffers through a file descriptor, straight on the POSIX calls.
namespace beamwisp::FileIO {

// Calls `call` again for as long as it fails with EINTR (a signal arrived before it finished).
template <typename Call>
auto retryingInterrupts(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

// Writes every byte, going on after a short write or a signal. Throws POSIXError.
void writeAll(int fd, std::span<const std::uint8_t> data);

// Reads up to the end of the file; absent as soon as there are more than `limit` bytes, so a
// hostile file cannot make us allocate without bound. Throws POSIXError.
std::optional<std::string> readAll(int fd, std::size_t limit);

}  // namespace beamwisp::FileIO
