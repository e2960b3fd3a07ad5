/*
 * Builds the line of text that names a condition, and tells whether that line begins with an
 * ordinary word. Both methods visit the same payload: title makes the text, while
 * startsWithCommonWord repeats the choices that decide its first word without building it. A
 * wording changed in title therefore has to be matched in startsWithCommonWord.
 */
#include "BeamwispKit/Automation/Condition.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Support/Variants.hpp"

#include <string_view>

// The texts of conditions, put together in code: only weekday names and clock times follow the
// locale.
namespace beamwisp {
namespace {

std::string curlyQuoted(std::string_view name) { return "\u201C" + std::string(name) + "\u201D"; }

// The empty list goes first, as front() needs an element. Only the first network is named and the
// other entries are counted: three starting with Home give On Wi-Fi “Home” or 2 more.
std::string wifiTitle(const std::vector<std::string>& ssids) {
    if (ssids.empty()) return "On Wi-Fi network";
    std::string title = "On Wi-Fi " + curlyQuoted(ssids.front());
    if (ssids.size() > 1) title += " or " + std::to_string(ssids.size() - 1) + " more";
    return title;
}

// The day sets whose summary is a common phrase ("Every day", "Weekdays", "Weekends") rather
// than weekday names.
bool hasCommonDaysText(const ScheduleWindow::Weekdays& weekdays) {
    // Whole sets are compared, so {1, 7} is the weekend while {7} alone gives false.
    static const ScheduleWindow::Weekdays weekend = {1, 7};
    return weekdays == ScheduleWindow::everyDay() || weekdays == ScheduleWindow::weekdaysOnly() || weekdays == weekend;
}

}  // namespace

// std::visit needs one result type from all lambdas, hence the explicit std::string where a lambda
// returns a bare literal. There is no catch-all, so a payload type without a text does not
// compile.
std::string Condition::title(const Calendar& calendar, const Locale& locale) const {
    return std::visit(
        Visitor{
            [](const OnACPower&) -> std::string { return "On AC power"; },
            [](const Wifi& wifi) { return wifiTitle(wifi.ssids); },
            [&](const Schedule& schedule) { return schedule.window.summary(calendar, locale); },
            [](const ExternalDisplay&) -> std::string { return "External display connected"; },
            [](const App& app) {
                return app.name + (app.mode == AppWatchMode::running ? " is running" : " is in front");
            },
            [](const Process& process) {
                return process.name.empty() ? std::string("A process is running") : process.name + " is running";
            },
            [](const FolderBusy& folder) { return FolderNames::display(folder.path) + " folder is busy"; },
            [](const CameraOrMicrophone&) -> std::string { return "Camera or microphone in use"; },
            [](const VolumeMounted& volume) {
                // The name is dereferenced only once isNamed has accepted it.
                return isNamed(volume.name) ? curlyQuoted(*volume.name) + " is mounted"
                                            : std::string("An external volume is mounted");
            },
            [](const CPUAbove& cpu) {
                return "CPU above " + std::to_string(cpu.percent) + "% for " + std::to_string(cpu.minutes) + " min";
            },
            [](const AudioPlaying&) -> std::string { return "Audio is playing"; },
            [](const BluetoothConnected& bluetooth) {
                return isNamed(bluetooth.name) ? curlyQuoted(*bluetooth.name) + " is connected"
                                               : std::string("A Bluetooth device is connected");
            },
            [](const VPNConnected&) -> std::string { return "VPN connected"; },
            [](const CalendarEvent&) -> std::string { return "In a calendar event"; },
        },
        m_payload);
}

bool Condition::startsWithCommonWord() const {
    // Overload resolution prefers the lambdas that name a type, so the generic one at the end gets
    // only the rest, such as Wifi, whose text starts with "On". A payload type added later also
    // lands there and answers true unless it gets its own lambda.
    return std::visit(Visitor{
                          [](const Schedule& schedule) { return hasCommonDaysText(schedule.window.weekdays); },
                          [](const Process& process) { return process.name.empty(); },
                          [](const VolumeMounted& volume) { return !isNamed(volume.name); },
                          [](const BluetoothConnected& bluetooth) { return !isNamed(bluetooth.name); },
                          [](const App&) { return false; },
                          [](const FolderBusy&) { return false; },
                          [](const CPUAbove&) { return false; },
                          [](const VPNConnected&) { return false; },
                          [](const auto&) { return true; },
                      },
                      m_payload);
}

}  // namespace beamwisp
