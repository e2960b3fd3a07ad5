/*
 * Makes 16-byte identifiers from kernel randomness and converts them to and from 36-character
 * text. Reading and writing share one layout: the dashes at text indexes 8, 13, 18 and 23 fall
 * before bytes 4, 6, 8 and 10, so what uuidString() writes parses back to the same bytes.
 */
#include "Foundation/UUID.hpp"

#include "Foundation/HexDigit.hpp"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <sys/random.h>

namespace beamwisp {
namespace {

bool isDashPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

UUID UUID::random() {
    Bytes bytes;
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for, so each round continues after those
    // already filled.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;  // a signal before the pool was ready
        if (got < 0) throw std::runtime_error("getrandom failed");
        filled += static_cast<std::size_t>(got);
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return UUID(bytes);
}

std::optional<UUID> UUID::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        // Each group has an even number of digits, so the last pair starts at index 34 and i + 1
        // stays inside the 36 characters.
        const int high = hexDigitValue(text[i]), low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0 || isDashPosition(i + 1)) return std::nullopt;
        bytes[byte++] = static_cast<std::uint8_t>(high << 4 | low);
        i += 2;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(hex[m_bytes[i] >> 4]);
        text.push_back(hex[m_bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace beamwisp
