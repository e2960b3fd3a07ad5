#pragma once

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Widget/WidgetCommand.hpp"
#include "BeamwispKit/Widget/WidgetDisplay.hpp"
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/UUID.hpp"
#include "support/TestDates.hpp"

#include <cstdint>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

namespace beamwisp {

// Readable failure messages for the widget's values: records as their JSON.
template <typename Record>
void printJSON(const Record& record, std::ostream* out) {
    try {
        *out << JSONCoding::write(record.toJSON(), {.escapeSlashes = false});
    } catch (const JSONEncodingError& error) {
        *out << "<" << error.what() << ">";
    }
}

inline void PrintTo(const WidgetSnapshot& snapshot, std::ostream* out) { printJSON(snapshot, out); }
inline void PrintTo(const WidgetCommand& command, std::ostream* out) { printJSON(command, out); }

inline void PrintTo(const WidgetDisplay& display, std::ostream* out) {
    constexpr const char* intensities[] = {"off", "soft", "bright", "warn"};
    *out << "{\"" << display.title << "\", detail " << (display.detail ? '"' + *display.detail + '"' : "none");
    if (display.countdownEnd)
        *out << ", countdown to " << std::setprecision(17) << display.countdownEnd->secondsSinceReferenceDate;
    *out << ", " << intensities[static_cast<int>(display.beam)] << (display.filled ? ", filled" : ", outlined");
    if (display.toggleTitle) *out << ", button \"" << *display.toggleTitle << '"';
    if (display.toggleTarget) *out << " asking " << (*display.toggleTarget ? "true" : "false");
    *out << ", \"" << display.accessibilityLabel << "\"}";
}

}  // namespace beamwisp

namespace beamwisp::test {

// The clock times the widget's records are written at.
inline const Date eleven = utcDate("2024-06-14T11:00:00Z");
inline const Date noon = utcDate("2024-06-14T12:00:00Z");

// The id of the command the widget tests leave.
inline const UUID commandID = *UUID::parse("6F1A2C3E-0B4D-4E5F-8A9B-0C1D2E3F4A5B");

// When the manual session of running() started.
inline const Date widgetSessionStart = utcDate("2024-06-14T10:00:00Z");

// A running application's snapshot, as it publishes it or as a widget may decode one.
inline WidgetSnapshot running(WidgetSnapshot::Status status, bool manualActive, std::optional<Date> manualEnd,
                              std::optional<std::string> primaryLabel, std::int64_t moreHolders,
                              std::optional<std::string> pauseTitle = std::nullopt) {
    return WidgetSnapshot{.appRunning = true,
                          .status = status,
                          .manualActive = manualActive,
                          .manualStart = manualActive ? std::optional(widgetSessionStart) : std::nullopt,
                          .manualEnd = manualEnd,
                          .primaryLabel = std::move(primaryLabel),
                          .moreHolders = moreHolders,
                          .pauseTitle = std::move(pauseTitle)};
}

}  // namespace beamwisp::test
