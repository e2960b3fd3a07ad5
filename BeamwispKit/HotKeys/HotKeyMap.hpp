#pragma once

#include "BeamwispKit/HotKeys/HotKeySpec.hpp"
#include "BeamwispKit/HotKeys/HotKeyTarget.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// The user's global shortcuts. Every operation that builds or changes a map keeps it valid
// (valid specs only, no spec bound twice); assigning `bindings` directly checks nothing.
struct HotKeyMap {
    using Bindings = std::map<HotKeyTarget, HotKeySpec, HotKeyTarget::RawValueOrder>;

    Bindings bindings;

    HotKeyMap() = default;
    // Applies `set` pair by pair in raw-text order, so invalid specs drop out and a spec given
    // to both targets ends up on `toggle` alone.
    explicit HotKeyMap(const Bindings& bindings);

    // "openPanel=9:35;toggle=11:0". Reading never fails: unreadable entries are skipped.
    static HotKeyMap fromStoredString(std::optional<std::string_view> storedString);
    std::string storedString() const;

    // Absent spec unbinds; an invalid spec changes nothing; a valid one moves here from any
    // other target that had it.
    void set(const std::optional<HotKeySpec>& spec, HotKeyTarget target);
    std::optional<HotKeySpec> spec(HotKeyTarget target) const;
    std::optional<HotKeyTarget> owner(const HotKeySpec& spec, HotKeyTarget otherThan) const;
    // Why the recorder refuses this spec for the target; validity is checked separately.
    std::optional<std::string> rejection(const HotKeySpec& spec, HotKeyTarget target) const;
    // `suggestedToggle` for an unbound `toggle` when the panel does not use it; otherwise absent.
    std::optional<HotKeySpec> suggestion(HotKeyTarget target) const;
    // What `suggestion` offers the target when it offers anything: `suggestedToggle` for `toggle`.
    static std::optional<HotKeySpec> offeredSuggestion(HotKeyTarget target);

    friend bool operator==(const HotKeyMap&, const HotKeyMap&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::HotKeyMap> {
    std::size_t operator()(const beamwisp::HotKeyMap& map) const noexcept;
};
