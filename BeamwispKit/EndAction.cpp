/*
 * Ties each end action to its stored text and its title, and finds an action from stored text
 * through the shared raw-value lookup.
 */
#include "EndAction.hpp"

#include "RawValueCases.hpp"

namespace beamwisp {

std::optional<EndAction> EndAction::fromRawValue(std::string_view rawValue) {
    return caseWithRawValue<EndAction>(rawValue);
}

// These texts are what preferences hold, so changing one makes choices saved under the old text
// unreadable.
std::string_view EndAction::rawValue() const {
    switch (m_case) {
    // A stored "none" is a real choice, distinct from the absent result for unknown text.
    case none: return "none";
    case displayOff: return "displayOff";
    case screenSaver: return "screenSaver";
    case lockScreen: return "lockScreen";
    case sleep: return "sleep";
    }
    return {};
}

std::string_view EndAction::title() const {
    switch (m_case) {
    case none: return "Do Nothing";
    case displayOff: return "Turn Off the Display";
    case screenSaver: return "Start the Screen Saver";
    case lockScreen: return "Lock the Screen";
    case sleep: return "Sleep the Mac";
    }
    return {};
}

}  // namespace beamwisp
