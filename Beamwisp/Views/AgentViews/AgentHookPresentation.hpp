#pragma once

#include "BeamwispKit/Agents/AgentHookChange.hpp"
#include "BeamwispKit/Agents/AgentHookStatus.hpp"
#include "BeamwispKit/Agents/AgentHookTarget.hpp"
#include "BeamwispKit/Agents/LineDiff.hpp"

#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// How a hook target's row, its result row and a line of a change's diff look: the texts, symbols
// and tints the views draw, decided without a display.

// The colours the views know by name.
enum class AgentHookTint {
    secondary,
    tertiary,
    green,
    orange,       // the palette's orange: hooks that need an update
    systemOrange  // the warning orange: a file that cannot be edited safely
};

struct AgentHookButton {
    enum class Action { connect, disconnect };
    std::string title;
    Action action;
    bool enabled;
    std::string help;  // empty: none

    friend bool operator==(const AgentHookButton&, const AgentHookButton&) = default;
};

struct AgentHookRowLook {
    std::string symbol;
    AgentHookTint tint;
    std::string detail;
    std::string statusWord;  // also the row's accessibility value
    std::string toolTip;
    std::vector<AgentHookButton> buttons;
};

// The row of `target` with its status (none: not known yet), while an operation for it runs or not.
AgentHookRowLook agentHookRowLook(const AgentHookTarget& target, const std::optional<AgentHookStatus>& status,
                                  bool working);

// The links under a change's summary; none when the change left the file as it was.
struct AgentHookResultLinks {
    bool show = false;
    bool undo = false;
    bool backup = false;

    friend bool operator==(const AgentHookResultLinks&, const AgentHookResultLinks&) = default;
};
AgentHookResultLinks agentHookResultLinks(const AgentHookChange& change);

struct DiffLineLook {
    enum class Background { none, green, red };
    std::string text;
    bool secondary;
    Background background;
    double backgroundOpacity;  // 0 without a background
    std::string accessibleName;

    friend bool operator==(const DiffLineLook&, const DiffLineLook&) = default;
};
DiffLineLook diffLineLook(const DiffLine& line, bool increasedContrast);

}  // namespace beamwisp
