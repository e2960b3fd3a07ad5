/*
 * Maps the state of an agent's hooks, the outcome of a change to them and the lines of a diff to
 * the texts, symbols, tints and buttons a view shows. The functions depend on their arguments
 * alone and store nothing. A row is built in two steps: the state picks symbol, detail and
 * buttons, then the status word and tooltip are filled in for all known states together.
 */
#include "Beamwisp/Views/AgentViews/AgentHookPresentation.hpp"

namespace beamwisp {

namespace {

using Kind = AgentHookStatus::Kind;

std::string pathLine(const AgentHookTarget& target) {
    return target.displayPath() + (target.reportsNeedsInput() ? "" : " · reports finished turns only");
}

AgentHookButton button(std::string title, AgentHookButton::Action action, bool enabled, std::string help = {}) {
    return {std::move(title), action, enabled, std::move(help)};
}

}  // namespace

AgentHookRowLook agentHookRowLook(const AgentHookTarget& target, const std::optional<AgentHookStatus>& status,
                                  bool working) {
    // Buttons that may be pressed share this condition, so work in progress disables them all. The
    // states with nothing to connect pass a fixed false instead.
    const bool enabled = !working && status.has_value();
    const auto connect = AgentHookButton::Action::connect;
    const auto disconnect = AgentHookButton::Action::disconnect;
    AgentHookRowLook look;
    if (!status) {
        // An absent status means the answer is still awaited. This look is complete and returns
        // early, because the shared ending below reads the status.
        look = {"circle",    AgentHookTint::secondary,           pathLine(target), "Checking",
                target.name, {button("Connect", connect, false)}};
        return look;
    }
    switch (status->kind()) {
    case Kind::notInstalled:
        look = {"circle.dashed",
                AgentHookTint::tertiary,
                "Not found on this computer",
                {},
                {},
                {button("Connect", connect, false)}};
        break;
    case Kind::notConnected:
        look = {"circle", AgentHookTint::secondary, pathLine(target), {}, {}, {button("Connect", connect, enabled)}};
        break;
    case Kind::connected:
        look = {"checkmark.circle.fill",
                AgentHookTint::green,
                pathLine(target),
                {},
                {},
                {button("Disconnect", disconnect, enabled)}};
        break;
    case Kind::needsUpdate:
        // The only state with two buttons. Updating uses the connect action, so the handler of
        // that action must also cope with hooks that are already there.
        look = {"arrow.triangle.2.circlepath.circle",
                AgentHookTint::orange,
                "Needs an update · " + target.displayPath(),
                {},
                {},
                {button("Disconnect", disconnect, enabled),
                 button("Update", connect, enabled, "Points the hooks at this copy of Beamwisp")}};
        break;
    case Kind::blocked:
        look = {"exclamationmark.triangle.fill",    AgentHookTint::systemOrange, status->message(), {}, {},
                {button("Connect", connect, false)}};
        break;
    }
    look.statusWord = std::string(status->title());
    // For a target named "X" and a title "Y" the tooltip reads "X: Y"; the empty texts given in
    // the cases above are placeholders for these two lines.
    look.toolTip = target.name + ": " + look.statusWord;
    return look;
}

AgentHookResultLinks agentHookResultLinks(const AgentHookChange& change) {
    // Identical contents before and after mean there is nothing to offer, so all links stay at
    // their defaults. Otherwise an undo does not offer itself again, and the last flag needs a
    // backup to exist.
    if (change.before == change.after) return {};
    return {true, change.action != AgentHookChange::Action::undo, change.backup.has_value()};
}

DiffLineLook diffLineLook(const DiffLine& line, bool increasedContrast) {
    // Added and removed lines take this strength, doubled for increased contrast; unchanged lines
    // and gaps have no background and stay at 0.
    const double tint = increasedContrast ? 0.32 : 0.16;
    switch (line.kind) {
    case DiffLine::Kind::same: return {line.rendered(), true, DiffLineLook::Background::none, 0, line.text};
    case DiffLine::Kind::added:
        return {line.rendered(), false, DiffLineLook::Background::green, tint, "Added: " + line.text};
    case DiffLine::Kind::removed:
        return {line.rendered(), false, DiffLineLook::Background::red, tint, "Removed: " + line.text};
    case DiffLine::Kind::gap: return {line.rendered(), true, DiffLineLook::Background::none, 0, "Unchanged lines"};
    }
    return {};
}

}  // namespace beamwisp
