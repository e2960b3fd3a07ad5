/*
 * Builds the panel header in two independent passes over one state: the holder list decides the
 * switch and its help, then the state's kind decides title and subtitle. Because of this split,
 * the switch can be on while the title says the session is paused. The awake subtitle comes from
 * reasonsLine, the idle one from idleSubtitle and the paused one from the safety reason.
 */
#include "BeamwispKit/Panel/PanelHeaderSummary.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"
#include "BeamwispKit/Safety/SafetyReasonText.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view partSeparator = " \u00B7 ";

void setSwitch(PanelHeaderSummary& summary, std::span<const Holder> holders, const AwakeDuration& defaultDuration) {
    using Role = PanelHeaderSummary::SwitchRole;
    // The manual holder is looked for first, so one manual and two automatic holders give the role
    // session, not offWhileAutomatic.
    if (Holder::findManual(holders)) {
        summary.switchRole = Role::session;
        summary.switchHelp = "Stop your session";
    } else if (!holders.empty()) {
        summary.switchRole = Role::offWhileAutomatic;
        summary.switchHelp =
            "Kept awake automatically. Switch on to start your own session (" + defaultDuration.label() + ").";
    } else {
        summary.switchRole = Role::off;
        summary.switchHelp = "Keep awake: " + defaultDuration.label();
    }
}

std::string idleSubtitle(bool automaticPaused, const std::optional<std::string>& otherAppsLine) {
    // The pause notice wins over otherAppsLine, and the fixed sentence is used only when that line
    // is absent, not when it is empty.
    if (automaticPaused) return "Automatic reasons paused until midnight";
    return otherAppsLine.value_or("Your computer sleeps as usual.");
}

}  // namespace

PanelHeaderSummary PanelHeaderSummary::make(const KeepAwakeState& state, bool automaticPaused, bool assertionFailed,
                                            const AwakeDuration& defaultDuration,
                                            const std::optional<std::string>& otherAppsLine) {
    PanelHeaderSummary summary;
    setSwitch(summary, state.holders(), defaultDuration);
    switch (state.kind()) {
    case KeepAwakeState::Kind::awake:
        summary.title = std::string(assertionFailed ? Glossary::couldNotKeepAwake : Glossary::awake);
        summary.subtitle = reasonsLine(state.holders());
        break;
    case KeepAwakeState::Kind::paused:
        summary.title = "Paused";
        // Relies on a paused state carrying a safety reason, since it is dereferenced without a
        // check.
        summary.subtitle = SafetyReasonText::make(*state.safetyReason()).headerLine;
        break;
    case KeepAwakeState::Kind::idle:
        summary.title = std::string(Glossary::sleepAllowed);
        summary.subtitle = idleSubtitle(automaticPaused, otherAppsLine);
        break;
    }
    return summary;
}

std::string PanelHeaderSummary::reasonsLine(std::span<const Holder> holders) {
    std::string line = Holder::findManual(holders) ? "Your session" : "Automatic";
    for (const Holder& holder : holders) {
        // The opening words already cover the manual session, so its label is not added.
        if (!holder.kind.isAutomatic()) continue;
        line += partSeparator;
        line += panelSentenceCased(holder.label);
    }
    return line;
}

}  // namespace beamwisp
