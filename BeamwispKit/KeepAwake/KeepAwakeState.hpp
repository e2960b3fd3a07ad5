#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Safety/SafetyReason.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace beamwisp {

// The combined keep-awake state at one moment. Compared by case and payload (holder lists in
// order); never written to JSON.
class KeepAwakeState {
public:
    enum class Kind { awake, paused, idle };

    // At least one active holder and no safety pause; keepsDisplayOn when any holder wants it.
    static KeepAwakeState awake(std::vector<Holder> holders, bool keepsDisplayOn);
    // Active holders exist but a safety pause is in force; they are the ones that would keep awake.
    static KeepAwakeState paused(SafetyReason reason, std::vector<Holder> holders);
    // No active holder.
    static KeepAwakeState idle();

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    // The holders of awake or paused; empty for idle.
    const std::vector<Holder>& holders() const;
    // Only awake is awake: a paused state is not.
    bool isAwake() const { return kind() == Kind::awake; }
    // The payload of awake; false for the other cases.
    bool keepsDisplayOn() const;
    // The payload of paused; absent for the other cases.
    std::optional<SafetyReason> safetyReason() const;

    friend bool operator==(const KeepAwakeState&, const KeepAwakeState&) = default;

private:
    struct Awake {
        std::vector<Holder> holders;
        bool keepsDisplayOn;
        friend bool operator==(const Awake&, const Awake&) = default;
    };
    struct Paused {
        SafetyReason reason;
        std::vector<Holder> holders;
        friend bool operator==(const Paused&, const Paused&) = default;
    };
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };

    // Alternatives in the order of Kind.
    using Value = std::variant<Awake, Paused, Idle>;
    explicit KeepAwakeState(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::KeepAwakeState> {
    std::size_t operator()(const beamwisp::KeepAwakeState& state) const noexcept;
};
