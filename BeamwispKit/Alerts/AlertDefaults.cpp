/*
 * Builds the dictionary of default values for the alert and session-end keys, with the two enum
 * defaults given as raw text, the form that AlertSettings::read turns back through fromRawValue.
 */
#include "BeamwispKit/Alerts/AlertDefaults.hpp"

#include <string>

namespace beamwisp::AlertDefaults {

PropertyListValue::Dictionary registration() {
    return {
        {endingSoon, endingSoonDefault},
        {reminder, reminderDefault},
        {reminderHours, reminderHoursDefault},
        {safety, safetyDefault},
        {endAction, std::string(EndAction(endActionDefault).rawValue())},
        {endHook, std::string(EndHook(endHookDefault).rawValue())},
        {endShortcut, std::string()},
        {endCommand, std::string()},
    };
}

}  // namespace beamwisp::AlertDefaults
