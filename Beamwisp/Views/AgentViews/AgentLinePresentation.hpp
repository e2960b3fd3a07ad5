#pragma once

#include "BeamwispKit/Agents/AgentSession.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Locale.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// What the panel's agents block shows, decided without a display.

// A session that needs the user, with a button that brings its terminal forward.
struct NeedsYouLook {
    std::string id;
    std::int32_t pid;
    std::string title;   // "Codex Needs You"
    std::string detail;  // folder and hook detail, " · " between; empty for neither
    std::string showHelp;

    friend bool operator==(const NeedsYouLook&, const NeedsYouLook&) = default;
};

// Any other live session.
struct AgentLineLook {
    std::string id;
    bool working;  // the filled dot
    std::string liveLine;
    std::string help;             // the working folder, else the live line
    std::string status;           // the holder's end time, else "Track Only", else empty
    std::string accessibleValue;  // "Keeps your computer awake until …", "Track only" or empty
    bool canEnd;                  // the session has a holder

    friend bool operator==(const AgentLineLook&, const AgentLineLook&) = default;
};

struct AgentBlockLook {
    bool visible = false;
    std::vector<NeedsYouLook> needsYou;
    std::vector<AgentLineLook> lines;
};

// The block for the watch's sessions and those of them needing the user, its settings and the
// model's holders; clock times in the calendar and locale given.
AgentBlockLook agentBlockLook(const std::vector<AgentSession>& sessions, const std::vector<AgentSession>& needingInput,
                              const AgentSettings& settings, const std::vector<Holder>& holders,
                              const Calendar& calendar, const Locale& locale);

// The holder whose id is the session's, if any.
std::optional<Holder> agentHolder(const std::vector<Holder>& holders, const std::string& sessionID);

}  // namespace beamwisp
