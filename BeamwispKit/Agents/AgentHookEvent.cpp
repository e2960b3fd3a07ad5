/*
 * Turns a hook's notification into an event or drops it. A control request is unpacked by from and
 * handed to make, which checks the agent, the phase and the notification kind before it builds
 * anything. Rejection is an absent result, never an error message.
 */
#include "BeamwispKit/Agents/AgentHookEvent.hpp"

#include "BeamwispKit/Agents/AgentKind.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// An empty line means `start` itself is a line break, so stepping one past it stays within the
// text. CR LF leaves an empty line between its two halves, which is skipped the same way.
std::optional<std::u32string> firstNonEmptyLine(std::u32string_view text) {
    auto start = text.begin();
    while (start != text.end()) {
        const auto end = std::find_if(start, text.end(), Text::isLineBreak);
        if (end != start) return std::u32string(start, end);
        start = end + 1;
    }
    return std::nullopt;
}

bool isIgnoredNeedsInputKind(std::string_view kind) {
    const auto& ignored = AgentHookEvent::ignoredNeedsInputKinds;
    return std::find(ignored.begin(), ignored.end(), kind) != ignored.end();
}

}  // namespace

std::optional<AgentHookEvent> AgentHookEvent::make(std::string_view name, const std::optional<std::string>& message,
                                                   const std::optional<std::string>& cwd,
                                                   std::vector<std::int32_t> pids,
                                                   const std::optional<std::string>& kind, Date at) {
    const auto pieces = splitOmittingEmpty(name, ".", 1);
    if (pieces.size() != 2 || !AgentKind::named(pieces[0])) return std::nullopt;
    const auto phase = AgentHookPhase::fromRawValue(pieces[1]);
    if (!phase) return std::nullopt;
    const bool needsInput = *phase == AgentHookPhase::needsInput;
    // The kind matters for this phase only: "idle_prompt" sent with any other phase still makes an
    // event.
    if (needsInput && kind && isIgnoredNeedsInputKind(*kind)) return std::nullopt;
    if (pids.size() > maxPIDs) pids.resize(maxPIDs);
    // A message that comes with another phase is dropped, not kept as detail.
    return AgentHookEvent{
        .agentID = std::string(pieces[0]),
        .phase = *phase,
        .detail = needsInput && message ? std::optional(detailLine(*message)) : std::nullopt,
        .cwd = cwd,
        .pids = std::move(pids),
        .date = at,
    };
}

std::optional<AgentHookEvent> AgentHookEvent::from(const RemoteRequest& request, Date at) {
    if (request.command != RemoteRequest::Command::agentEvent || !request.label) return std::nullopt;
    return make(*request.label, request.message, request.hookCWD,
                request.hookPIDs.value_or(std::vector<std::int32_t>{}), request.hookKind, at);
}

std::string AgentHookEvent::detailLine(std::string_view message) {
    const std::u32string points = Text::codePoints(message);
    const std::string line = Text::trimmingWhitespace(Text::utf8(firstNonEmptyLine(points).value_or(points)));
    if (Text::characterCount(line) <= maxDetail) return line;
    // The ellipsis takes the last place: 120 characters pass whole, while 121 become 119 and "…",
    // again 120.
    return Text::prefix(line, maxDetail - 1) + "…";
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AgentHookEvent>::operator()(const beamwisp::AgentHookEvent& event) const noexcept {
    return beamwisp::combinedHash(event.agentID, event.phase, event.detail, event.cwd, event.pids, event.date);
}
