/*
 * Defines equality and hashing for one-off apps and watched processes, with texts taken in
 * canonical form on both sides so that equal values hash alike.
 */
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
    return beamwisp::combinedHash(beamwisp::CanonicalText::hash(app.bundleID), beamwisp::CanonicalText::hash(app.name));
}

// The pid alone does not identify a watch: the same pid under another name is unequal.
std::size_t std::hash<beamwisp::PIDWatch>::operator()(const beamwisp::PIDWatch& watch) const noexcept {
    return beamwisp::combinedHash(watch.pid, beamwisp::CanonicalText::hash(watch.name));
}
