/*
 * Hashes a sample over the same six fields that its equality compares, so equal samples hash
 * alike.
 */
#include "BeamwispKit/Agents/AgentSample.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::AgentSample>::operator()(const beamwisp::AgentSample& sample) const noexcept {
    return beamwisp::combinedHash(sample.pid, sample.agentID, sample.cwd, sample.cpuSeconds, sample.descendants,
                                  sample.outputDate);
}
