/*
 * Builds and reads a state that is exactly one of awake, paused or idle, each alternative carrying
 * only its own data. The readers ask which one is held and give an empty answer where it has no
 * such data.
 */
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

KeepAwakeState KeepAwakeState::awake(std::vector<Holder> holders, bool keepsDisplayOn) {
    return KeepAwakeState(Awake{std::move(holders), keepsDisplayOn});
}

KeepAwakeState KeepAwakeState::paused(SafetyReason reason, std::vector<Holder> holders) {
    return KeepAwakeState(Paused{reason, std::move(holders)});
}

KeepAwakeState KeepAwakeState::idle() { return KeepAwakeState(Idle{}); }

const std::vector<Holder>& KeepAwakeState::holders() const {
    // Gives idle something that outlives the call to refer to. For the other two the reference
    // points into the state itself.
    static const std::vector<Holder> none;
    if (const auto* awake = std::get_if<Awake>(&m_value)) return awake->holders;
    if (const auto* paused = std::get_if<Paused>(&m_value)) return paused->holders;
    return none;
}

// False while paused, even if a paused holder wants the display.
bool KeepAwakeState::keepsDisplayOn() const {
    const auto* awake = std::get_if<Awake>(&m_value);
    return awake && awake->keepsDisplayOn;
}

std::optional<SafetyReason> KeepAwakeState::safetyReason() const {
    if (const auto* paused = std::get_if<Paused>(&m_value)) return paused->reason;
    return std::nullopt;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::KeepAwakeState>::operator()(const beamwisp::KeepAwakeState& state) const noexcept {
    // The kind sets apart states whose other parts agree, such as idle and an awake state without
    // holders.
    return beamwisp::combinedHash(static_cast<int>(state.kind()), state.holders(), state.keepsDisplayOn(),
                                  state.safetyReason());
}
