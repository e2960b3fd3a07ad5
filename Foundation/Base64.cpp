/*
 * Converts bytes to padded Base64 text and back. encoded() indexes the alphabet directly, while
 * decoded() looks characters up in a reverse table built from the same alphabet at compile time.
 */
#include "Foundation/Base64.hpp"

#include <algorithm>
#include <array>

namespace beamwisp::Base64 {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char padding = '=';
constexpr int notInAlphabet = -1;

// 0 is the valid value of "A", so characters outside the alphabet need -1 instead of the zero a
// fresh table holds.
constexpr std::array<int, 256> sextets = [] {
    std::array<int, 256> table{};
    table.fill(notInAlphabet);
    for (std::size_t index = 0; index < alphabet.size(); ++index) {
        table[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
    }
    return table;
}();

}  // namespace

std::string encoded(std::span<const std::uint8_t> data) {
    std::string text;
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t index = 0; index < data.size(); index += 3) {
        const std::size_t count = std::min<std::size_t>(3, data.size() - index);
        std::uint32_t group = std::uint32_t{data[index]} << 16;
        if (count > 1) group |= std::uint32_t{data[index + 1]} << 8;
        if (count > 2) group |= data[index + 2];
        for (std::size_t sextet = 0; sextet < 4; ++sextet) {
            // A group of count bytes fills count + 1 characters: one byte gives two characters and
            // two "=".
            text += sextet <= count ? alphabet[(group >> (18 - 6 * sextet)) & 0x3F] : padding;
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> decoded(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padded = 0;
    while (padded < 2 && padded < text.size() && text[text.size() - 1 - padded] == padding) ++padded;
    // At most two "=" are cut off; a third stays among the digits and fails the table lookup.
    const std::string_view digits = text.substr(0, text.size() - padded);

    std::vector<std::uint8_t> data;
    data.reserve(digits.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : digits) {
        const int sextet = sextets[static_cast<unsigned char>(c)];
        if (sextet == notInAlphabet) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(sextet);
        bitCount += 6;
        // A byte is ready once 8 bits have gathered: "TW" brings 12 bits, gives the byte 77 and
        // keeps 4 for the next. Bits already used stay above bitCount, and the cast drops them.
        if (bitCount >= 8) {
            bitCount -= 8;
            data.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    return data;
}

}  // namespace beamwisp::Base64
