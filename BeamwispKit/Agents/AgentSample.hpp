#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace beamwisp {

// One sampled agent process, as the process sampler hands it to the session tracker. Compared
// and hashed over all six fields.
struct AgentSample {
    std::int32_t pid = 0;  // the agent's root process
    std::string agentID;   // id of the catalogue entry the process matched
    std::optional<std::string> cwd{};
    double cpuSeconds = 0;  // cumulative, the process and its descendants; only differences matter
    std::set<std::int32_t> descendants{};
    std::optional<Date> outputDate{};  // when the agent's terminal last received output, when known

    friend bool operator==(const AgentSample&, const AgentSample&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentSample> {
    std::size_t operator()(const beamwisp::AgentSample& sample) const noexcept;
};
