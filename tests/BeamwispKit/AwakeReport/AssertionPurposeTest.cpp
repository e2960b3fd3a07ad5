/*
 * Checks the phrase that tells a user what an assertion is for. The assertion's name, reason and
 * process name are joined with spaces, lower-cased and searched for keywords, row by row in a
 * fixed order. If no keyword matches, a display-sleep type still gives a general phrase, and other
 * types give none. The table therefore guards both the keywords and the order of their rows.
 */
#include "BeamwispKit/AwakeReport/AssertionPurpose.hpp"

#include "support/AssertionTypes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;
using beamwisp::test::kDisplaySleep;
using beamwisp::test::kIdleSleep;

namespace {

struct PurposeCase {
    const char* name;
    const char* assertionName;
    // Absent in many rows; the search must then work from the other two texts.
    std::optional<std::string> reason;
    const char* processName;
    const char* type;
    // std::nullopt means that no phrase is expected, not an empty one.
    std::optional<std::string> purpose;
};

}  // namespace

TEST(AssertionPurposeTest, FirstMatchingRowGivesThePhrase) {
    // Keyword rows use the idle-sleep type, which has no phrase of its own, so a match can come
    // from the text alone. "Video call" fits two rows and the video row wins; "Uploading" with
    // reason "video" shows that row order also beats field order. "Screen" and "Share" join to
    // "screen share" and match, while "scree" and "n sharing" become "scree n sharing" and do not.
    // Matching is by substring: "dropboxsyncd" contains "sync".
    const PurposeCase cases[] = {
        {"video", "Video Wake Lock", std::nullopt, "", kIdleSleep, "playing video"},
        {"audio", "", "Audio is playing", "", kIdleSleep, "playing audio"},
        {"sound", "Sound output", std::nullopt, "", kIdleSleep, "playing audio"},
        {"music", "", std::nullopt, "Music", kIdleSleep, "playing audio"},
        {"playing is in the audio row", "Playing", std::nullopt, "", kIdleSleep, "playing audio"},
        {"media playback", "media playback", std::nullopt, "", kIdleSleep, "playing audio"},
        {"call", "Call in progress", std::nullopt, "", kIdleSleep, "in a call"},
        {"meeting", "", "Meeting", "", kIdleSleep, "in a call"},
        {"webrtc", "WebRTC has active PeerConnections", std::nullopt, "", kIdleSleep, "in a call"},
        {"conference", "Conference", std::nullopt, "", kIdleSleep, "in a call"},
        {"facetime", "", std::nullopt, "FaceTime", kIdleSleep, "in a call"},
        {"download", "Downloading files", std::nullopt, "", kIdleSleep, "downloading"},
        {"upload", "Upload", std::nullopt, "", kIdleSleep, "uploading"},
        {"backup", "", std::nullopt, "backupd", kIdleSleep, "backing up"},
        {"time machine", "Time Machine", std::nullopt, "", kIdleSleep, "backing up"},
        {"sync", "", "Syncing", "", kIdleSleep, "syncing"},
        {"screen sharing", "Screen Sharing", std::nullopt, "", kIdleSleep, "screen sharing"},
        {"screen share", "screen share", std::nullopt, "", kIdleSleep, "screen sharing"},
        {"remote desktop", "Remote Desktop", std::nullopt, "", kIdleSleep, "screen sharing"},
        {"remote session", "remote session", std::nullopt, "", kIdleSleep, "screen sharing"},
        {"print", "Printing", std::nullopt, "", kIdleSleep, "printing"},
        {"install", "Installer", std::nullopt, "", kIdleSleep, "installing"},
        {"software update", "Software Update", std::nullopt, "", kIdleSleep, "installing"},
        {"caffeinate", "", std::nullopt, "caffeinate", kIdleSleep, "caffeinate"},
        {"presentation", "Presentation", std::nullopt, "", kIdleSleep, "presenting"},
        {"slideshow", "Slideshow", std::nullopt, "", kIdleSleep, "presenting"},
        {"keynote", "", std::nullopt, "Keynote", kIdleSleep, "presenting"},
        {"an earlier row wins", "Video call", std::nullopt, "", kIdleSleep, "playing video"},
        {"an earlier row wins across fields", "Uploading", "video", "", kIdleSleep, "playing video"},
        {"the fields are joined with spaces", "Screen", "Share", "", kIdleSleep, "screen sharing"},
        {"words inside words count", "", std::nullopt, "dropboxsyncd", kIdleSleep, "syncing"},
        // The Kelvin sign lower-cases to a plain "k" under the full Unicode mapping.
        {"lower-casing is full Unicode", "\u212AEYNOTE", std::nullopt, "", kIdleSleep, "presenting"},
        {"no keyword on a display type", "Busy", std::nullopt, "tool", kDisplaySleep, "keeping the display on"},
        {"no keyword on the old display type", "", std::nullopt, "", "NoDisplaySleepAssertion",
         "keeping the display on"},
        {"no keyword on a system type", "Busy", std::nullopt, "tool", kIdleSleep, std::nullopt},
        {"a keyword split by the join does not count", "scree", "n sharing", "", kIdleSleep, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh assertion for each row keeps a reason or type from leaking into the next. Fields
        // not set here stay at their defaults, so the result rests on the four texts below.
        SystemAssertion assertion;
        assertion.name = c.assertionName;
        assertion.reason = c.reason;
        assertion.processName = c.processName;
        assertion.type = c.type;
        // Compares optionals, so a missing phrase and a wrong phrase both fail.
        EXPECT_EQ(AssertionPurpose::describe(assertion), c.purpose);
    }
}
