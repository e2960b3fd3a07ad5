/*
 * Checks the stored switch for closed-lid mode and the sentence shown when installing or removing
 * the helper fails. The switch is read and written through a UserDefaults passed in by the caller,
 * so the test can look at the stored value directly.
 */
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"

#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(ClosedLidPreferenceTest, AbsentReadsAsOffAndTheSwitchIsStoredAsABoolean) {
    NotificationCenter center;
    // New and held in memory, so the first read finds no value at all.
    const auto defaults = UserDefaults::inMemory(center);
    EXPECT_FALSE(ClosedLidPreference::isEnabled(*defaults));

    ClosedLidPreference::setEnabled(true, *defaults);
    EXPECT_TRUE(ClosedLidPreference::isEnabled(*defaults));
    // Reads the key itself, past the preference's own functions. A renamed key or another stored
    // type would lose a choice that was already saved.
    EXPECT_EQ(defaults->object("beamwisp.closedLid.enabled"), PropertyListValue(true));

    ClosedLidPreference::setEnabled(false, *defaults);
    EXPECT_FALSE(ClosedLidPreference::isEnabled(*defaults));
}

TEST(ClosedLidPreferenceTest, ServiceErrorMessages) {
    struct Case {
        const char* name;
        bool installing;
        const char* detail;
        const char* message;
    };
    // Full stops are taken off both ends and one is put back, so "not found..." ends in a single
    // one. If nothing is left of the detail, the colon goes too. The line separator U+2028 counts
    // as white space.
    const Case cases[] = {
        {"detail with white space and a full stop", true, " Access denied.\n",
         "Couldn't install the helper: Access denied."},
        // White space is trimmed before the full stops, and only then.
        {"white space inside the full stops stays", true, ". Access denied .",
         "Couldn't install the helper:  Access denied ."},
        {"full stops inside stay", false, "Unit a.b not found...", "Couldn't remove the helper: Unit a.b not found."},
        {"empty detail", true, "", "Couldn't install the helper."},
        {"white space only", true, " \t\n\u2028", "Couldn't install the helper."},
        {"full stops only", true, "...", "Couldn't install the helper."},
        {"full stops in white space", true, "\n . \n", "Couldn't install the helper."},
        {"removing with an empty detail", false, "", "Couldn't remove the helper."},
        {"removing with a detail", false, "Timed out", "Couldn't remove the helper: Timed out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClosedLidPreference::serviceErrorMessage(c.installing, c.detail), c.message);
    }
}
