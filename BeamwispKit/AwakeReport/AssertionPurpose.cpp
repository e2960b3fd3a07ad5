/*
 * Finds the phrase for an assertion by searching its joined, lower-cased texts for keywords, row
 * by row. The first row with a hit decides, and the assertion's display type is looked at only
 * when no keyword matches.
 */
#include "BeamwispKit/AwakeReport/AssertionPurpose.hpp"

#include "Foundation/Text.hpp"

#include <initializer_list>
#include <string_view>

namespace beamwisp::AssertionPurpose {
namespace {

// Both members only view their data, so a row's lists and literals must live as long as the table.
// Keywords must be lower case, since the searched text is.
struct PurposeRow {
    std::initializer_list<std::string_view> keywords;
    std::string_view phrase;
};

// Walked in order, so a row wins over the rows below it ("video call" is "playing video").
// "screen shar" catches both "screen sharing" and "screen share".
const PurposeRow purposeTable[] = {
    {{"video"}, "playing video"},
    {{"audio", "sound", "music", "playing", "media playback"}, "playing audio"},
    {{"call", "meeting", "webrtc", "conference", "facetime"}, "in a call"},
    {{"download"}, "downloading"},
    {{"upload"}, "uploading"},
    {{"backup", "time machine"}, "backing up"},
    {{"sync"}, "syncing"},
    {{"screen shar", "remote desktop", "remote session"}, "screen sharing"},
    {{"print"}, "printing"},
    {{"install", "software update"}, "installing"},
    {{"caffeinate"}, "caffeinate"},
    {{"presentation", "slideshow", "keynote"}, "presenting"},
};

// Matches inside words too, so "download" also finds "downloading".
bool mentionsAny(std::string_view words, std::initializer_list<std::string_view> keywords) {
    for (const std::string_view keyword : keywords) {
        if (words.find(keyword) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> describe(const SystemAssertion& assertion) {
    // The spaces keep two fields from running together into a word neither contains.
    const std::string words =
        Text::lowercased(assertion.name + " " + assertion.reason.value_or("") + " " + assertion.processName);
    for (const PurposeRow& row : purposeTable) {
        if (mentionsAny(words, row.keywords)) return std::string(row.phrase);
    }
    if (assertion.keepsDisplayOn()) return "keeping the display on";
    return std::nullopt;
}

}  // namespace beamwisp::AssertionPurpose
