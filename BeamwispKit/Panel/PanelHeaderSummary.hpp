#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/KeepAwake/KeepAwakeState.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace beamwisp {

// The texts of the panel header and what its switch stands for. Compared over all four fields.
struct PanelHeaderSummary {
    enum class SwitchRole {
        session,            // the manual session is among the holders: off stops it
        off,                // no holders: on starts a session of the default duration
        offWhileAutomatic,  // only automatic holders: on starts the user's own session
    };

    // The switch's accessibility label in every state.
    static constexpr std::string_view switchAccessibilityLabel = "Your Session";

    std::string title;
    std::string subtitle;
    SwitchRole switchRole = SwitchRole::off;
    std::string switchHelp;  // what turning the switch on or off does

    bool switchIsOn() const { return switchRole == SwitchRole::session; }

    // The role comes from the holder list alone, so a paused manual session keeps role session.
    // assertionFailed matters only while awake; automaticPaused and otherAppsLine only while idle.
    // The help names defaultDuration by its label with the user's current date, calendar and locale.
    static PanelHeaderSummary make(const KeepAwakeState& state, bool automaticPaused, bool assertionFailed,
                                   const AwakeDuration& defaultDuration,
                                   const std::optional<std::string>& otherAppsLine);

    // "Your session" or "Automatic", then each automatic holder's label in list order with its
    // first character upper-cased, joined with " · ".
    static std::string reasonsLine(std::span<const Holder> holders);

    friend bool operator==(const PanelHeaderSummary&, const PanelHeaderSummary&) = default;
};

}  // namespace beamwisp
