/*
 * Keeps the table from shortcut targets to key specs and turns it into one stored text and back.
 * Reading and building both end in set, which refuses invalid specs and takes a spec away from its
 * previous target, so that one spec never serves two targets. The lookups answer from that table,
 * and suggestion offers a default only when rejection finds nothing against it.
 */
#include "BeamwispKit/HotKeys/HotKeyMap.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Joining.hpp"
#include "BeamwispKit/Support/Splitting.hpp"

namespace beamwisp {

HotKeyMap::HotKeyMap(const Bindings& bindings) {
    for (const auto& [target, spec] : bindings) set(spec, target);
}

HotKeyMap HotKeyMap::fromStoredString(std::optional<std::string_view> storedString) {
    Bindings read;
    for (const auto entry : splitOmittingEmpty(storedString.value_or(""), ";")) {
        const auto parts = splitOmittingEmpty(entry, "=", 1);
        if (parts.size() != 2) continue;
        const auto target = HotKeyTarget::fromRawValue(parts[0]);
        const auto spec = HotKeySpec::fromStoredString(parts[1]);
        // A later entry for the same target replaces the earlier one: "toggle=11:0;toggle=9:35"
        // leaves toggle on 9:35.
        if (target && spec) read.insert_or_assign(*target, *spec);
    }
    return HotKeyMap(read);
}

std::string HotKeyMap::storedString() const {
    return joined(bindings, ";", [](const auto& binding) {
        return std::string(binding.first.rawValue()) + "=" + binding.second.storedString();
    });
}

void HotKeyMap::set(const std::optional<HotKeySpec>& spec, HotKeyTarget target) {
    if (!spec) {
        bindings.erase(target);
        return;
    }
    if (!spec->isValid()) return;
    // Frees the spec from any other target before binding it, which is what keeps specs unique in
    // the map.
    std::erase_if(bindings, [&](const auto& binding) { return binding.first != target && binding.second == *spec; });
    bindings.insert_or_assign(target, *spec);
}

std::optional<HotKeySpec> HotKeyMap::spec(HotKeyTarget target) const {
    const auto found = bindings.find(target);
    if (found == bindings.end()) return std::nullopt;
    return found->second;
}

// Passing the target being edited as otherThan keeps its own present binding from counting as a
// clash.
std::optional<HotKeyTarget> HotKeyMap::owner(const HotKeySpec& spec, HotKeyTarget otherThan) const {
    for (const auto& [target, bound] : bindings) {
        if (target != otherThan && bound == spec) return target;
    }
    return std::nullopt;
}

std::optional<std::string> HotKeyMap::rejection(const HotKeySpec& spec, HotKeyTarget target) const {
    // Tested first, so a clash with a system shortcut is reported even when another target also
    // has the spec.
    if (auto conflict = spec.knownConflict()) return conflict;
    if (const auto other = owner(spec, target)) return "Already used for " + std::string(other->title()) + ".";
    return std::nullopt;
}

std::optional<HotKeySpec> HotKeyMap::suggestion(HotKeyTarget target) const {
    const auto offered = offeredSuggestion(target);
    if (!offered || bindings.contains(target) || rejection(*offered, target)) return std::nullopt;
    return offered;
}

std::optional<HotKeySpec> HotKeyMap::offeredSuggestion(HotKeyTarget target) {
    if (target != HotKeyTarget::toggle) return std::nullopt;
    return HotKeySpec::suggestedToggle;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::HotKeyMap>::operator()(const beamwisp::HotKeyMap& map) const noexcept {
    return beamwisp::combinedHash(map.bindings);
}
