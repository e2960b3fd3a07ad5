#pragma once

#include "Beamwisp/Services/Agents/AgentWatch.hpp"

#include <memory>
#include <mutex>
#include <vector>

namespace beamwisp::test {

// Stands in for the process table: each sample finds the agent processes the test put there.
// The agent watch calls it on its sampling queue, so what it shares with the test is locked.
class FakeAgentSampler {
public:
    AgentWatch::Sampler sampler() {
        return [state = m_state](const std::vector<AgentKind>& catalog) {
            const std::lock_guard lock(state->mutex);
            state->catalogs.push_back(catalog);
            return state->processes;
        };
    }

    void setProcesses(std::vector<AgentSample> processes) {
        const std::lock_guard lock(m_state->mutex);
        m_state->processes = std::move(processes);
    }
    // How many samples were taken.
    std::size_t samples() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->catalogs.size();
    }
    // The agents the last sample looked for.
    std::vector<AgentKind> lastCatalog() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->catalogs.empty() ? std::vector<AgentKind>{} : m_state->catalogs.back();
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<AgentSample> processes;
        std::vector<std::vector<AgentKind>> catalogs;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace beamwisp::test
