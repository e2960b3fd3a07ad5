/*
 * Answers each query by asking the logind reader or the process owners at that moment and
 * converting the reply, keeping no results of its own.
 */
#include "Beamwisp/Views/AwakeExplainer/SystemAwakeSources.hpp"

namespace beamwisp {

SystemAwakeSources::SystemAwakeSources(LogindSleepReader logind, ProcessOwners owners)
    : m_logind(std::move(logind)),
      m_owners(std::move(owners)) {}

SystemAssertion::Table SystemAwakeSources::assertions() {
    return LogindSleepReader::assertionTable(m_logind.inhibitors());
}

std::optional<ProcessOwners::Owner> SystemAwakeSources::owner(std::int32_t pid) { return m_owners.owner(pid); }

std::vector<AwakeSources::Dictionary> SystemAwakeSources::scheduledPowerEvents() {
    return LogindSleepReader::powerEvents(m_logind.scheduledShutdown());
}

// When the reader gives no lid action, the answer is false, the same as for an action that is not
// sleep.
bool SystemAwakeSources::lidSleeps() {
    const auto action = m_logind.lidSwitchAction();
    return action && LogindSleepReader::isSleepAction(*action);
}

}  // namespace beamwisp
