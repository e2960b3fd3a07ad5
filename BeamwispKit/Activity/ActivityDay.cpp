/*
 * Adds up a day's seconds over its kinds and hashes a day by folding its date, then each map
 * entry, into one seed; the map's key order makes equal days fold alike.
 */
#include "BeamwispKit/Activity/ActivityDay.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

double ActivityDay::total() const {
    double sum = 0;
    for (const auto& [kind, value] : seconds) sum += value;
    return sum;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ActivityDay>::operator()(const beamwisp::ActivityDay& day) const noexcept {
    std::size_t seed = beamwisp::fieldHash(day.day);
    for (const auto& [kind, value] : day.seconds) {
        beamwisp::hashCombine(seed, std::hash<beamwisp::HolderKind>{}(kind));
        beamwisp::hashCombine(seed, std::hash<double>{}(value));
    }
    return seed;
}
