#include "BeamwispKit/Agents/AgentSample.hpp"

#include "BeamwispKit/Agents/FieldHash.hpp"

std::size_t std::hash<beamwisp::AgentSample>::operator()(const beamwisp::AgentSample& sample) const noexcept {
    return beamwisp::FieldHash::fields(sample.pid, sample.agentID, sample.cwd, sample.cpuSeconds, sample.descendants,
                                       sample.outputDate);
}
