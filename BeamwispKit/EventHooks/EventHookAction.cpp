/*
 * Reduces a stored action, kept as text, to the hook that will actually run, or to nothing.
 */
#include "BeamwispKit/EventHooks/EventHookAction.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp {

EndHook EventHookAction::hook() const {
    const auto known = EndHook::fromRawValue(kind);
    // Unknown text and a stored "none" give the same answer; kind itself is left untouched.
    return known.value_or(EndHook::none);
}

std::optional<EventHookAction::Active> EventHookAction::active() const {
    const EndHook kindOfHook = hook();
    if (kindOfHook == EndHook::none) return std::nullopt;
    // Only this copy is trimmed, so the stored value keeps the user's spacing: " ls " runs as
    // "ls".
    std::string trimmed = Text::trimmingWhitespaceAndNewlines(value);
    if (trimmed.empty()) return std::nullopt;
    return Active{kindOfHook, std::move(trimmed)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::EventHookAction>::operator()(const beamwisp::EventHookAction& action) const noexcept {
    return beamwisp::combinedHash(action.kind, action.value);
}
