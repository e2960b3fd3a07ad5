/*
 * Derives the session row's visible and spoken texts from one remaining time, so both count from
 * the same moment. Without an end the texts are fixed, and neither the current time nor the
 * calendar is used.
 */
#include "BeamwispKit/Panel/SessionRowText.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp {
namespace {

// "Until 3:30 PM today" → "until 3:30 PM today", for use inside a sentence.
std::string withLowercasedFirstCharacter(const std::string& text) {
    return Text::lowercased(Text::prefix(text, 1)) + Text::dropFirst(text, 1);
}

}  // namespace

SessionRowText SessionRowText::make(std::optional<Date> end, Date now, const Calendar& calendar, const Locale& locale) {
    if (!end) return {"Until you turn it off", std::nullopt, "Your session, until you turn it off", false};
    const double seconds = end->secondsSince(now);
    std::string secondary = "Until " + AwakeFormat::endTime(*end, now, calendar, locale);
    std::string label =
        "Your session, " + spokenRemaining(seconds) + " left, " + withLowercasedFirstCharacter(secondary);
    // secondary may be moved from here because the label has already been built from it.
    return {AwakeFormat::remaining(seconds) + " left", std::move(secondary), std::move(label), true};
}

std::string SessionRowText::spokenRemaining(double seconds) {
    // Rounding up comes before the wording is chosen, so 59.2 becomes 60 and reads as one minute,
    // not as 59 seconds.
    const long long whole = AwakeFormat::wholeSecondsUp(seconds);
    if (whole == 1) return "1 second";
    if (whole <= 59) return std::to_string(whole) + " seconds";
    // Divided first so the largest count cannot overflow while rounding up.
    return AwakeFormat::longDuration(whole / 60 + (whole % 60 != 0 ? 1 : 0));
}

}  // namespace beamwisp
