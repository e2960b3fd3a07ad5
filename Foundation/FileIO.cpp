/*
 * Loops over write(2) and read(2), since one call may move fewer bytes than asked; both start at
 * the descriptor's current offset and leave it open.
 */
#include "Foundation/FileIO.hpp"

#include "Foundation/POSIXError.hpp"

#include <unistd.h>

namespace beamwisp::FileIO {

void writeAll(int fd, std::span<const std::uint8_t> data) {
    while (!data.empty()) {
        const ssize_t written = retryingInterrupts([&] { return ::write(fd, data.data(), data.size()); });
        if (written < 0) throw POSIXError(errno);
        data = data.subspan(static_cast<std::size_t>(written));
    }
}

std::optional<std::string> readAll(int fd, std::size_t limit) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = retryingInterrupts([&] { return ::read(fd, buffer, sizeof buffer); });
        if (got < 0) throw POSIXError(errno);
        if (got == 0) return text;
        // The text never exceeds limit, so the subtraction cannot wrap: with limit 10 and 8 bytes
        // held, reading 3 gives nothing.
        if (static_cast<std::size_t>(got) > limit - text.size()) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace beamwisp::FileIO
