/*
 * Loads the alert settings from user defaults into one value and works out which end hook applies.
 * read takes each key on its own, so a value that falls back to its default leaves the others as
 * they are, and the constructor brings the hours into range for direct callers too. activeHook
 * then decides from the chosen hook and its text.
 */
#include "BeamwispKit/Alerts/AlertSettings.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

bool readBool(const UserDefaults& defaults, const char* key, bool fallback) {
    const auto value = defaults.object(key);
    // A null pointer, from a missing key or from asBool, means the fallback. value is kept in a
    // local so that the pointer taken from it can still be read at the return.
    const bool* stored = value ? value->asBool() : nullptr;
    return stored ? *stored : fallback;
}

long long readInteger(const UserDefaults& defaults, const char* key, long long fallback) {
    const auto value = defaults.object(key);
    const long long* stored = value ? value->asInteger() : nullptr;
    return stored ? *stored : fallback;
}

// Clamps before narrowing, so 5,000,000,000 becomes 24 and not whatever the cast would leave; 0
// and negative hours become 1.
int clampedReminderHours(long long hours) { return static_cast<int>(std::clamp(hours, 1LL, 24LL)); }

}  // namespace

AlertSettings::AlertSettings(bool endingSoon, bool reminder, int reminderHours, bool safety, EndAction endAction,
                             EndHook endHook, std::string endShortcut, std::string endCommand)
    : endingSoon(endingSoon),
      reminder(reminder),
      reminderHours(clampedReminderHours(reminderHours)),
      safety(safety),
      endAction(endAction),
      endHook(endHook),
      endShortcut(std::move(endShortcut)),
      endCommand(std::move(endCommand)) {}

AlertSettings AlertSettings::read(const UserDefaults& defaults) {
    const std::string actionText = defaults.string(AlertDefaults::endAction).value_or("");
    const std::string hookText = defaults.string(AlertDefaults::endHook).value_or("");
    // The hours are clamped here already because the constructor takes an int: a long long passed
    // on directly would be narrowed before the constructor's own clamp.
    return AlertSettings(
        readBool(defaults, AlertDefaults::endingSoon, AlertDefaults::endingSoonDefault),
        readBool(defaults, AlertDefaults::reminder, AlertDefaults::reminderDefault),
        clampedReminderHours(readInteger(defaults, AlertDefaults::reminderHours, AlertDefaults::reminderHoursDefault)),
        readBool(defaults, AlertDefaults::safety, AlertDefaults::safetyDefault),
        EndAction::fromRawValue(actionText).value_or(AlertDefaults::endActionDefault),
        EndHook::fromRawValue(hookText).value_or(AlertDefaults::endHookDefault),
        defaults.string(AlertDefaults::endShortcut).value_or(""),
        defaults.string(AlertDefaults::endCommand).value_or(""));
}

std::optional<AlertSettings::ActiveHook> AlertSettings::activeHook() const {
    std::string value;
    switch (endHook) {
    case EndHook::none: return std::nullopt;
    case EndHook::shortcut: value = Text::trimmingWhitespaceAndNewlines(endShortcut); break;
    case EndHook::shell: value = Text::trimmingWhitespaceAndNewlines(endCommand); break;
    }
    // A chosen hook whose text is blank counts as no hook, so the value of an ActiveHook returned
    // here is trimmed and not empty.
    if (value.empty()) return std::nullopt;
    return ActiveHook{endHook, std::move(value)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AlertSettings>::operator()(const beamwisp::AlertSettings& settings) const noexcept {
    return beamwisp::combinedHash(settings.endingSoon, settings.reminder, settings.reminderHours, settings.safety,
                                  settings.endAction, settings.endHook, settings.endShortcut, settings.endCommand);
}
