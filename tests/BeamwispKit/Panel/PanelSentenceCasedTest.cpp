/*
 * Checks that the first character of a text is upper-cased and the rest is left as it is.
 */
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

namespace {

struct CasedCase {
    const char* name;
    const char* text;
    const char* cased;
};

}  // namespace

TEST(PanelSentenceCasedTest, UpperCasesOnlyTheFirstCharacter) {
    // A character may be several code points, and its upper case may be longer: U+00DF becomes
    // "SS". U+01C6 has separate title and upper forms, and the upper one, U+01C4, is expected.
    const CasedCase cases[] = {
        {"lower-case label", "downloads", "Downloads"},
        {"the rest stays as it is", "build FOLDER of VPN", "Build FOLDER of VPN"},
        {"already capitalised", "On power adapter", "On power adapter"},
        {"upper case may grow", "\u00DFig", "SSig"},
        {"a ligature grows too", "\uFB01le", "FIle"},
        {"a combining mark belongs to the first character", "e\u0301clair", "E\u0301clair"},
        {"upper case, not title case", "\u01C6emal", "\u01C4emal"},
        {"no cased first character", "1st place", "1st place"},
        {"one character", "x", "X"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panelSentenceCased(c.text), c.cased);
    }
}
