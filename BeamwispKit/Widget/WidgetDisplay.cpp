/*
 * Turns a snapshot into the texts, wisp and button the widget shows. make() first projects the
 * snapshot to the given date, and all later steps read that projection. An application that is not
 * running gets a fixed display. Otherwise face() chooses the title, the detail or countdown and
 * the beam from the status, and make() adds the button. The spoken label comes last because it is
 * built from what face() filled in.
 */
#include "BeamwispKit/Widget/WidgetDisplay.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

#include <cstdint>

namespace beamwisp {
namespace {

using Intensity = WidgetDisplay::Intensity;
using Status = WidgetSnapshot::Status;

constexpr std::string_view pausePrefix = "Paused: ";

WidgetDisplay notRunningDisplay() {
    return WidgetDisplay{
        .title = "Beamwisp",
        .detail = "Click to open",
        .countdownEnd = std::nullopt,
        .beam = Intensity::off,
        .filled = false,
        .toggleTarget = std::nullopt,
        .toggleTitle = std::nullopt,
        .accessibilityLabel = "Beamwisp isn't running. Click to open it.",
    };
}

// Counts the manual session too. moreHolders is positive here, so adding one cannot overflow
// once unsigned, even for the largest count a decoded snapshot can carry.
std::string heldByReasons(std::int64_t moreHolders) {
    // The extra one is the manual session, so 2 more holders read "Held by 3 reasons"; the count
    // is at least 2, and the plural always fits.
    return "Held by " + std::to_string(static_cast<std::uint64_t>(moreHolders) + 1) + " reasons";
}

// "Paused: low battery" shows as "Low battery"; a title without the prefix shows unchanged.
std::string shortPauseTitle(const std::string& title) {
    if (!title.starts_with(pausePrefix)) return title;
    return panelSentenceCased(std::string_view(title).substr(pausePrefix.size()));
}

// Unlike heldByReasons(), this names one holder and counts just the others: "Backup" with 2 gives
// "Backup + 2 more", and zero or a negative count leaves the label alone.
std::string automaticDetail(const std::string& label, std::int64_t moreHolders) {
    if (moreHolders <= 0) return label;
    return label + " + " + std::to_string(moreHolders) + " more";
}

// The title, detail or countdown, and the wisp for a running application's snapshot.
WidgetDisplay face(const WidgetSnapshot& snapshot) {
    WidgetDisplay display;
    switch (snapshot.status) {
    case Status::idle:
        display.title = Glossary::sleepAllowed;
        display.detail = "Your computer sleeps as usual";
        display.beam = Intensity::off;
        break;
    case Status::awake:
        display.title = Glossary::awake;
        // A timed session leaves the detail absent, since the countdown takes its place; further
        // holders are then not mentioned.
        if (snapshot.manualEnd) {
            display.countdownEnd = snapshot.manualEnd;
        } else {
            display.detail = snapshot.moreHolders > 0 ? heldByReasons(snapshot.moreHolders) : "Until you stop it";
        }
        display.beam = Intensity::bright;
        display.filled = true;
        break;
    case Status::automatic:
        display.title = Glossary::awake;
        display.detail = snapshot.primaryLabel ? automaticDetail(*snapshot.primaryLabel, snapshot.moreHolders)
                                               : "Held automatically";
        display.beam = Intensity::soft;
        display.filled = true;
        break;
    case Status::paused:
        // `filled` keeps its default of false here, so a paused wisp is outlined, as an idle one
        // is.
        display.title = "Paused";
        display.detail = snapshot.pauseTitle ? shortPauseTitle(*snapshot.pauseTitle) : "Safety pause";
        display.beam = Intensity::warn;
        break;
    }
    return display;
}

std::string spokenLabel(const WidgetDisplay& display, Date date) {
    // The fixed word "awake" fits because face() sets a countdown for the awake status alone. The
    // time left is measured from `date`, the same date the snapshot was projected to.
    if (display.countdownEnd) {
        return "Beamwisp, awake, " + AwakeFormat::remaining(display.countdownEnd->secondsSince(date)) + " left";
    }
    std::string label = "Beamwisp, " + display.title;
    if (display.detail) label += ", " + *display.detail;
    return label;
}

}  // namespace

WidgetDisplay WidgetDisplay::make(const WidgetSnapshot& snapshot, Date date) {
    const WidgetSnapshot projected = snapshot.projected(date);
    if (!projected.appRunning) return notRunningDisplay();
    WidgetDisplay display = face(projected);
    // The button follows the manual session, not the awake state: with the computer held
    // automatically and no manual session, it still offers "Keep Awake" and asks for true.
    display.toggleTarget = !projected.manualActive;
    display.toggleTitle = projected.manualActive ? std::string(Glossary::stop) : "Keep Awake";
    display.accessibilityLabel = spokenLabel(display, date);
    return display;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::WidgetDisplay>::operator()(const beamwisp::WidgetDisplay& display) const noexcept {
    // `beam` needs no hash of its own, since std::hash accepts enumerations.
    return beamwisp::combinedHash(display.title, display.detail, display.countdownEnd, display.beam, display.filled,
                                  display.toggleTarget, display.toggleTitle, display.accessibilityLabel);
}
