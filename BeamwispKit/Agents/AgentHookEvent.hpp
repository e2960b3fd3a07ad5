#pragma once

#include "BeamwispKit/Agents/AgentHookPhase.hpp"
#include "BeamwispKit/Remote/RemoteRequest.hpp"
#include "Foundation/Date.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// One hook notification of a catalogued agent, as the session tracker applies it. Compared and
// hashed over all six fields.
struct AgentHookEvent {
    // The most process ids an event keeps, and the most characters of its detail.
    static constexpr std::size_t maxPIDs = 16;
    static constexpr std::size_t maxDetail = 120;
    // Notification kinds that do not mean the agent waits for the user.
    static constexpr std::array<std::string_view, 2> ignoredNeedsInputKinds = {"auth_success", "idle_prompt"};

    std::string agentID;  // always a catalogue id
    AgentHookPhase phase;
    std::optional<std::string> detail{};  // needs-input events only: the message's first line
    std::optional<std::string> cwd{};     // as the hook reported it
    std::vector<std::int32_t> pids{};     // as the hook reported them, at most maxPIDs
    Date date;                            // when the event was received

    // Absent unless `name` is a catalogue id and a phase's raw text joined by "." (exactly, in
    // case too), and for a needs-input notification of an ignored kind. Keeps the first maxPIDs
    // process ids; `cwd` is kept as given.
    static std::optional<AgentHookEvent> make(std::string_view name, const std::optional<std::string>& message,
                                              const std::optional<std::string>& cwd, std::vector<std::int32_t> pids,
                                              const std::optional<std::string>& kind, Date at);
    // Absent unless the control request is an agent event with a label (the event name); otherwise
    // make() of its message and hook fields, absent process ids read as none.
    static std::optional<AgentHookEvent> from(const RemoteRequest& request, Date at);

    // The message's first non-empty line (split at every line break, CR LF counting as one),
    // without horizontal white space at its ends, cut to 119 characters and "…" when longer than
    // maxDetail. A message without any non-empty line is taken whole.
    static std::string detailLine(std::string_view message);

    friend bool operator==(const AgentHookEvent&, const AgentHookEvent&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::AgentHookEvent> {
    std::size_t operator()(const beamwisp::AgentHookEvent& event) const noexcept;
};
