#pragma once

#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace beamwisp {

class UserDefaults;

struct StartingSetupCases {
    enum Case : std::uint8_t { justSwitch, longJobs, agents };
    struct Row {
        Case value;
        std::string_view rawValue;
        std::string_view title;
        std::string_view detail;
        std::string_view symbol;
        LeftClickAction::Case leftClick;
        bool keepDisplayOn;
        bool enablesAgents;
    };
    // clang-format off
    static constexpr Row table[] = {
        {justSwitch, "justSwitch", "Just a Switch", "Click the wisp to stay awake. Right-click for durations.",
         "power", LeftClickAction::toggle, true, false},
        {longJobs, "longJobs", "Downloads & Long Jobs", "Click for the panel. The display may sleep while work runs.",
         "arrow.down.circle", LeftClickAction::openPanel, false, false},
        {agents, "agents", "AI Agents", "Awake while coding agents work, asleep when they're done.",
         "sparkles", LeftClickAction::openPanel, false, true},
    };
    // clang-format on
};

// A ready-made answer, offered at first run, to what the computer should stay awake for; stored
// by raw text under "beamwisp.onboarding.setup".
class StartingSetup : public TextEnumeration<StartingSetup, StartingSetupCases> {
public:
    using TextEnumeration::TextEnumeration;

    // The setups onboarding shows, in order.
    static constexpr std::array<StartingSetup, 3> offered() { return allCases(); }

    constexpr std::string_view detail() const { return row().detail; }
    // The name of the symbol image shown with the setup.
    constexpr std::string_view symbol() const { return row().symbol; }
    constexpr LeftClickAction leftClick() const { return row().leftClick; }
    constexpr bool keepDisplayOn() const { return row().keepDisplayOn; }
    constexpr bool enablesAgents() const { return row().enablesAgents; }

    // What choosing the setup changed, in one line joined by " · ".
    std::string appliedSummary() const;

    // Writes the left click, the display choice, the agent switch and the setup itself. Leaving
    // the agents setup switches agents off; otherwise the agent switch is left as the user set
    // it. Does not mark onboarding as shown.
    void apply(UserDefaults& defaults) const;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::StartingSetup> : beamwisp::TextEnumerationHash<beamwisp::StartingSetup> {};
