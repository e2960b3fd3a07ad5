/*
 * Works out the content of the agents block as plain values from the arguments alone, keeping no
 * state between calls. agentBlockLook first decides whether there is a block at all, then makes a
 * row of each session in needingInput and a line of each remaining live session. A line is tied to
 * its keep-awake holder by looking up the session's id with agentHolder.
 */
#include "Beamwisp/Views/AgentViews/AgentLinePresentation.hpp"

#include "BeamwispKit/Away/AwayAgentRun.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

// The separator goes in only between two parts: folder "site" with hook detail "Run tests?" gives
// "site · Run tests?", while the hook detail without a folder stands alone.
NeedsYouLook needsYouLook(const AgentSession& session) {
    const std::string name = session.agentName();
    std::string detail = session.folderName().value_or("");
    if (session.hookDetail) {
        if (!detail.empty()) detail += awayTextSeparator;
        detail += *session.hookDetail;
    }
    return {session.id(), session.pid, name + " Needs You", detail,
            "Brings the terminal running " + name + " to the front"};
}

AgentLineLook lineLook(const AgentSession& session, const std::optional<Holder>& holder, bool trackOnly,
                       const Calendar& calendar, const Locale& locale) {
    // Filled by position in the order of AgentLineLook's fields. Several neighbours are strings,
    // so reordering the struct would still compile and put texts in the wrong places.
    AgentLineLook look{session.id(),
                       session.activity == AgentActivity::working,
                       session.liveLine(),
                       session.cwd.value_or(session.liveLine()),
                       {},
                       {},
                       holder.has_value()};
    // An end time takes precedence over track only. A holder without an expiry falls through to
    // the second test, so a line can have canEnd set and still show "Track Only" or no status.
    if (holder && holder->expiry) {
        look.status = AwakeFormat::clock(*holder->expiry, calendar, locale);
        look.accessibleValue = "Keeps your computer awake until " + look.status;
    } else if (trackOnly) {
        look.status = "Track Only";
        look.accessibleValue = "Track only";
    }
    return look;
}

}  // namespace

// Returns a copy of the first match, which stays valid when the list it came from changes.
std::optional<Holder> agentHolder(const std::vector<Holder>& holders, const std::string& sessionID) {
    const auto found = std::find_if(holders.begin(), holders.end(), [&](const Holder& h) { return h.id == sessionID; });
    return found == holders.end() ? std::nullopt : std::optional(*found);
}

AgentBlockLook agentBlockLook(const std::vector<AgentSession>& sessions, const std::vector<AgentSession>& needingInput,
                              const AgentSettings& settings, const std::vector<Holder>& holders,
                              const Calendar& calendar, const Locale& locale) {
    AgentBlockLook block;
    const bool anyLive = std::any_of(sessions.begin(), sessions.end(),
                                     [](const AgentSession& s) { return s.activity != AgentActivity::ended; });
    // Sessions that have all ended count the same as no sessions. The block then goes back
    // invisible and empty, whatever needingInput holds.
    if (!settings.enabled || !anyLive) return block;
    block.visible = true;
    for (const auto& session : needingInput) block.needsYou.push_back(needsYouLook(session));
    for (const auto& session : sessions) {
        // Sessions waiting for input are left to the rows made from needingInput; without this
        // test they would appear twice.
        if (session.activity == AgentActivity::ended || session.activity == AgentActivity::needsInput) continue;
        const bool trackOnly = settings.trackingFor(session.agentID) == AgentTracking::trackOnly;
        block.lines.push_back(lineLook(session, agentHolder(holders, session.id()), trackOnly, calendar, locale));
    }
    return block;
}

}  // namespace beamwisp
