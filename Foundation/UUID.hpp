#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUID() = default;  // all zero
    explicit UUID(const Bytes& bytes) : m_bytes(bytes) {}

    // A random version-4 UUID from the kernel's random source.
    static UUID random();
    // Accepts the 8-4-4-4-12 hexadecimal form in any case; anything else is absent.
    static std::optional<UUID> parse(std::string_view text);

    // Upper-case 8-4-4-4-12 text.
    std::string uuidString() const;
    const Bytes& bytes() const { return m_bytes; }

    friend auto operator<=>(const UUID&, const UUID&) = default;
    friend bool operator==(const UUID&, const UUID&) = default;

private:
    Bytes m_bytes{};
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::UUID> {
    std::size_t operator()(const beamwisp::UUID& uuid) const noexcept {
        // The bytes are random or chosen by hand; folding them in is enough.
        std::size_t seed = 0;
        for (const std::uint8_t byte : uuid.bytes()) seed = seed * 131 + byte;
        return seed;
    }
};
