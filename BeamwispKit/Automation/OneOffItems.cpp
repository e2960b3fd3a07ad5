#include "BeamwispKit/Automation/OneOffItems.hpp"

#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

bool operator==(const OneOffApp& a, const OneOffApp& b) {
    return CanonicalText::equal(a.bundleID, b.bundleID) && CanonicalText::equal(a.name, b.name);
}

bool operator==(const PIDWatch& a, const PIDWatch& b) { return a.pid == b.pid && CanonicalText::equal(a.name, b.name); }

}  // namespace beamwisp

std::size_t std::hash<beamwisp::OneOffApp>::operator()(const beamwisp::OneOffApp& app) const noexcept {
    std::size_t seed = beamwisp::CanonicalText::hash(app.bundleID);
    beamwisp::hashCombine(seed, beamwisp::CanonicalText::hash(app.name));
    return seed;
}

std::size_t std::hash<beamwisp::PIDWatch>::operator()(const beamwisp::PIDWatch& watch) const noexcept {
    std::size_t seed = std::hash<std::int32_t>{}(watch.pid);
    beamwisp::hashCombine(seed, beamwisp::CanonicalText::hash(watch.name));
    return seed;
}
