/*
 * Decides from two successive keep-awake states whether a session ended, and shapes the texts for
 * the user's command and the log.
 */
#include "BeamwispKit/Alerts/SessionEndRule.hpp"

#include "Foundation/Text.hpp"

#include <vector>

namespace beamwisp::SessionEndRule {

bool shouldRunEndActions(const KeepAwakeState& previous, const KeepAwakeState& current, bool suppressed) {
    // The earlier state must have had holders, so going from idle to idle doesn't count as an end.
    return !suppressed && current.kind() == KeepAwakeState::Kind::idle && !previous.holders().empty();
}

std::string reason(const KeepAwakeState& previous) {
    if (previous.holders().empty()) return "Session ended";
    return holderLabels(previous.holders());
}

std::string holderLabels(const std::vector<Holder>& holders) {
    if (holders.empty()) return "";
    if (holders.size() == 1) return holders.front().label;
    // Three holders, the first labelled "A", give "A + 2 more".
    return holders.front().label + " + " + std::to_string(holders.size() - 1) + " more";
}

std::map<std::string, std::string> environment(std::string_view reason) {
    return {{eventVariable, sessionEndedEvent}, {reasonVariable, std::string(reason)}};
}

std::string loggable(std::string_view output) {
    // Trimming comes first, so white space at the ends doesn't use up the character limit.
    return Text::clipped(Text::trimmingWhitespaceAndNewlines(output), maxLoggedOutput);
}

}  // namespace beamwisp::SessionEndRule
