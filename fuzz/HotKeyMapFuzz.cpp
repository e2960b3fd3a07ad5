// Reading the stored shortcuts never fails and always gives a valid map (valid specs only, none
// bound twice); the map's stored text reads back to an equal map and prints the same again, and
// reading a text twice over (later entries replace earlier ones) changes nothing.
#include "BeamwispKit/HotKeys/HotKeyMap.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>

using beamwisp::HotKeyMap;
using beamwisp::HotKeySpec;
using beamwisp::HotKeyTarget;

namespace {

void requireValid(const HotKeyMap& map) {
    for (const auto& [target, spec] : map.bindings) {
        require(spec.isValid(), "only valid specs are bound");
        require(!map.owner(spec, target), "no spec is bound twice");
        require(map.spec(target) == spec, "a bound spec is found by its target");
        require(HotKeySpec::fromStoredString(spec.storedString()) == spec, "a bound spec reads back");
    }
    for (const HotKeyTarget target : HotKeyTarget::allCases()) {
        if (const auto suggested = map.suggestion(target)) {
            require(!map.spec(target), "only an unbound target gets a suggestion");
            require(!map.rejection(*suggested, target), "a suggestion is never rejected");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzText(data, size);

    const HotKeyMap map = HotKeyMap::fromStoredString(text);
    requireValid(map);
    const std::string stored = map.storedString();
    const HotKeyMap again = HotKeyMap::fromStoredString(stored);
    require(again == map, "stored text reads back");
    require(again.storedString() == stored, "stored text is stable");
    require(HotKeyMap(map.bindings) == map, "a read map is already normalised");

    const std::string twice = std::string(text) + ";" + std::string(text);
    require(HotKeyMap::fromStoredString(twice) == map, "repeating the entries changes nothing");

    if (const auto spec = HotKeySpec::fromStoredString(text)) {
        require(spec->isValid(), "a spec read alone is valid");
        require(HotKeySpec::fromStoredString(spec->storedString()) == spec, "a spec read alone reads back");
        HotKeyMap changed = map;
        for (const HotKeyTarget target : HotKeyTarget::allCases()) {
            changed.set(spec, target);
            requireValid(changed);
            require(changed.spec(target) == spec, "set binds the target");
            require(HotKeyMap::fromStoredString(changed.storedString()) == changed, "a changed map reads back");
        }
    }
    return 0;
}
