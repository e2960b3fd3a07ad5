#pragma once

#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// When a change of the keep-awake state ends a session, and what the end actions and the user's
// hook command are told about it.
namespace beamwisp::SessionEndRule {

// The longest a user command (end hook, event hook, or a test run) may run, in seconds.
inline constexpr double hookTimeout = 30;
// The most characters (grapheme clusters) of a command's output that go into the log.
inline constexpr std::size_t maxLoggedOutput = 4000;

// The environment variables a user command is given.
inline constexpr char eventVariable[] = "BEAMWISP_EVENT";
inline constexpr char reasonVariable[] = "BEAMWISP_REASON";
// The event of the end hook.
inline constexpr char sessionEndedEvent[] = "session-ended";

// True when the state went idle from one with holders (awake, or paused by a safety reason) and
// the end was not suppressed (the user stopped the session themselves). A safety pause is no end.
bool shouldRunEndActions(const KeepAwakeState& previous, const KeepAwakeState& current, bool suppressed);

// What ended: "Session ended" without holders, else holderLabels of its holders.
std::string reason(const KeepAwakeState& previous);
// The only holder's label, or the first label and how many more ("A + 2 more"); empty without
// holders.
std::string holderLabels(const std::vector<Holder>& holders);

// Exactly BEAMWISP_EVENT = "session-ended" and BEAMWISP_REASON = the reason. The reason is
// outside text (holder labels carry lease labels, folder paths, agent names): add these to the
// command's environment only; never splice them into the command line.
std::map<std::string, std::string> environment(std::string_view reason);

// The output trimmed of white space and line breaks at both ends, cut to maxLoggedOutput
// characters followed by "…" when it is longer.
std::string loggable(std::string_view output);

}  // namespace beamwisp::SessionEndRule
