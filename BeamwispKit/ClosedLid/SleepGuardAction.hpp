#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace beamwisp {

// One step the helper carries out for its sleep guard.
class SleepGuardAction {
public:
    enum class Kind : std::uint8_t {
        setSleepDisabled,  // true switches lid sleep off, false back on
        writeMarker,       // creates the marker file: the helper may have switched sleep off
        removeMarker,      // deletes the marker file
    };

    static constexpr SleepGuardAction setSleepDisabled(bool disabled) {
        return SleepGuardAction(Kind::setSleepDisabled, disabled);
    }
    static constexpr SleepGuardAction writeMarker() { return SleepGuardAction(Kind::writeMarker, false); }
    static constexpr SleepGuardAction removeMarker() { return SleepGuardAction(Kind::removeMarker, false); }

    constexpr Kind kind() const { return m_kind; }
    // The payload of setSleepDisabled; absent for the marker actions.
    constexpr std::optional<bool> sleepDisabled() const {
        return m_kind == Kind::setSleepDisabled ? std::optional(m_disabled) : std::nullopt;
    }

    friend constexpr bool operator==(const SleepGuardAction&, const SleepGuardAction&) = default;

private:
    constexpr SleepGuardAction(Kind kind, bool disabled) : m_kind(kind), m_disabled(disabled) {}

    // Stays false for the marker actions, so the defaulted == compares by case and payload.
    Kind m_kind;
    bool m_disabled;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SleepGuardAction> {
    std::size_t operator()(const beamwisp::SleepGuardAction& action) const noexcept {
        return static_cast<std::size_t>(action.kind()) * 2 + (action.sleepDisabled().value_or(false) ? 1 : 0);
    }
};
