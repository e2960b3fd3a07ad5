/*
 * Reads and writes the closed-lid switch under one key of the defaults passed in, and composes the
 * failure message from a fixed opening and a cleaned detail.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"

#include "Foundation/Text.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp::ClosedLidPreference {
namespace {

std::string_view trimmingFullStops(std::string_view text) {
    const auto first = text.find_first_not_of('.');
    if (first == std::string_view::npos) return {};
    // For "..a.b." first is 2 and the last other character is at 4, so 4 - 2 + 1 = 3 characters
    // stay: "a.b".
    return text.substr(first, text.find_last_not_of('.') - first + 1);
}

}  // namespace

bool isEnabled(const UserDefaults& defaults) { return defaults.boolValue(key); }

void setEnabled(bool enabled, UserDefaults& defaults) { defaults.set(key, enabled); }

std::string serviceErrorMessage(bool installing, std::string_view detail) {
    std::string message = installing ? "Couldn't install the helper" : "Couldn't remove the helper";
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(detail);
    // rest is a view into trimmed, which must outlive it.
    if (const std::string_view rest = trimmingFullStops(trimmed); !rest.empty()) {
        message += ": ";
        message += rest;
    }
    return message + ".";
}

}  // namespace beamwisp::ClosedLidPreference
