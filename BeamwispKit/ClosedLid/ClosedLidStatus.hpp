#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// Why closed-lid mode is held off although it could run.
class ClosedLidBlock {
public:
    enum class Kind : std::uint8_t { lowBattery, heat };

    // floor: the battery floor in percent, already clamped.
    static constexpr ClosedLidBlock lowBattery(long long floor) { return ClosedLidBlock(Kind::lowBattery, floor); }
    static constexpr ClosedLidBlock heat() { return ClosedLidBlock(Kind::heat, 0); }

    constexpr Kind kind() const { return m_kind; }
    // The payload of lowBattery; absent for heat.
    constexpr std::optional<long long> floor() const {
        return m_kind == Kind::lowBattery ? std::optional(m_floor) : std::nullopt;
    }

    friend constexpr bool operator==(const ClosedLidBlock&, const ClosedLidBlock&) = default;

private:
    constexpr ClosedLidBlock(Kind kind, long long floor) : m_kind(kind), m_floor(floor) {}

    // Stays 0 for heat, so the defaulted == compares by case and payload.
    Kind m_kind;
    long long m_floor;
};

// The one line the settings show under the closed-lid switch.
class ClosedLidStatus {
public:
    enum class Kind : std::uint8_t {
        off,
        needsApproval,
        unavailable,
        ready,
        active,
        blocked,
        disabledElsewhere,
        helperError,
        serviceError,
    };

    static ClosedLidStatus off() { return ClosedLidStatus(Kind::off); }
    static ClosedLidStatus needsApproval() { return ClosedLidStatus(Kind::needsApproval); }
    static ClosedLidStatus unavailable() { return ClosedLidStatus(Kind::unavailable); }
    static ClosedLidStatus ready() { return ClosedLidStatus(Kind::ready); }
    static ClosedLidStatus active() { return ClosedLidStatus(Kind::active); }
    static ClosedLidStatus blocked(ClosedLidBlock block);
    static ClosedLidStatus disabledElsewhere() { return ClosedLidStatus(Kind::disabledElsewhere); }
    static ClosedLidStatus helperError() { return ClosedLidStatus(Kind::helperError); }
    static ClosedLidStatus serviceError(std::string message);

    Kind kind() const { return m_kind; }
    // The payload of blocked; absent for every other case.
    const std::optional<ClosedLidBlock>& block() const { return m_block; }
    // The payload of serviceError; empty for every other case.
    const std::string& message() const { return m_message; }

    // "Off below 20% battery. Plug in to resume."; serviceError shows its message as it is.
    std::string caption() const;

    friend bool operator==(const ClosedLidStatus&, const ClosedLidStatus&) = default;

private:
    explicit ClosedLidStatus(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    std::optional<ClosedLidBlock> m_block;
    std::string m_message;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ClosedLidBlock> {
    std::size_t operator()(const beamwisp::ClosedLidBlock& block) const noexcept;
};

template <>
struct std::hash<beamwisp::ClosedLidStatus> {
    std::size_t operator()(const beamwisp::ClosedLidStatus& status) const noexcept;
};
