/*
 * Pins the raw texts, titles and identifiers of the alert enumerations, together with the order of
 * their cases. Two templates do the common work through allCases: one turns every case into its
 * text and back, the other collects the titles in the same order. Identifiers are built from a
 * fixed prefix and the raw text, so changing a raw text changes them too.
 */
#include "EndAction.hpp"
#include "EndHook.hpp"
#include "SessionAlertAction.hpp"
#include "SessionAlertKind.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;

namespace {

// allCases in order with their raw texts, each text reading back as its case, and near misses
// reading as nothing.
template <typename Enumeration>
void expectRawValues(const std::vector<std::string>& rawValues, const std::vector<std::string>& nearMisses) {
    const auto cases = Enumeration::allCases();
    // Keeps the loop from reading past the shorter list. A failure here leaves only this helper;
    // the calling test goes on with its other checks.
    ASSERT_EQ(cases.size(), rawValues.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(rawValues[i]);
        EXPECT_EQ(cases[i].rawValue(), rawValues[i]);
        // Reading gives an optional, so a text that is not recognised fails the comparison instead
        // of being dereferenced.
        EXPECT_EQ(Enumeration::fromRawValue(rawValues[i]), cases[i]);
    }
    for (const std::string& text : nearMisses) EXPECT_EQ(Enumeration::fromRawValue(text), std::nullopt) << text;
}

// The strings are constructed in place, so this also works for a title that is returned as a
// string view.
template <typename Enumeration>
std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto value : Enumeration::allCases()) result.emplace_back(value.title());
    return result;
}

}  // namespace

// Reading is exact: "Sleep" and "displayoff" differ from a case only in capitals, " none" only by
// a blank, and all three read as nothing.
TEST(EndActionTest, RawValuesTitlesAndOrder) {
    expectRawValues<EndAction>({"none", "displayOff", "screenSaver", "lockScreen", "sleep"},
                               {"hibernate", "Sleep", "displayoff", "", " none"});
    EXPECT_EQ(titles<EndAction>(), (std::vector<std::string>{"Do Nothing", "Turn Off the Display",
                                                              "Start the Screen Saver", "Lock the Screen",
                                                              "Sleep the Mac"}));
}

TEST(EndHookTest, RawValuesTitlesAndOrder) {
    expectRawValues<EndHook>({"none", "shortcut", "shell"}, {"Shell", "shell ", "command", ""});
    EXPECT_EQ(titles<EndHook>(),
              (std::vector<std::string>{"Nothing Else", "Run a Shortcut", "Run a Shell Command"}));
}

// The raw text and the two identifiers are separate forms. The full alert identifier is among the
// near misses, so it must not read back as a raw text.
TEST(SessionAlertKindTest, RawValuesAndIdentifiers) {
    expectRawValues<SessionAlertKind>({"endingSoon", "stillAwake"}, {"EndingSoon", "beamwisp.alert.endingSoon", ""});
    const SessionAlertKind endingSoon = SessionAlertKind::endingSoon;
    const SessionAlertKind stillAwake = SessionAlertKind::stillAwake;
    EXPECT_EQ(endingSoon.identifier(), "beamwisp.alert.endingSoon");
    EXPECT_EQ(endingSoon.categoryIdentifier(), "beamwisp.category.endingSoon");
    EXPECT_EQ(stillAwake.identifier(), "beamwisp.alert.stillAwake");
    EXPECT_EQ(stillAwake.categoryIdentifier(), "beamwisp.category.stillAwake");
}

TEST(SessionAlertActionTest, RawValuesTitlesAndIdentifiers) {
    expectRawValues<SessionAlertAction>({"add30", "add60", "keep", "stop"}, {"Keep", "add 30", ""});
    EXPECT_EQ(titles<SessionAlertAction>(),
              (std::vector<std::string>{"+30 Min", "+1 Hour", "Keep Awake", "Stop"}));
    // For add30 the identifier is "beamwisp.action.add30", and reading it gives add30 again.
    for (const SessionAlertAction action : SessionAlertAction::allCases()) {
        SCOPED_TRACE(std::string(action.rawValue()));
        EXPECT_EQ(action.identifier(), "beamwisp.action." + std::string(action.rawValue()));
        EXPECT_EQ(SessionAlertAction::fromIdentifier(action.identifier()), action);
    }
    // A notification answers with the full identifier; the bare raw value is not one.
    EXPECT_EQ(SessionAlertAction::fromIdentifier("keep"), std::nullopt);
    // The right name under another prefix is refused, and below so is the right prefix with a name
    // in the wrong case.
    EXPECT_EQ(SessionAlertAction::fromIdentifier("beamwisp.alert.keep"), std::nullopt);
    EXPECT_EQ(SessionAlertAction::fromIdentifier("beamwisp.action.Keep"), std::nullopt);
}

// The lists are compared in order. Each of the four actions belongs to one kind: more time for a
// session about to end, keep or stop for one without an end.
TEST(SessionAlertActionTest, ActionsForEachKind) {
    using Actions = std::vector<SessionAlertAction>;
    EXPECT_EQ(SessionAlertAction::actions(SessionAlertKind::endingSoon),
              (Actions{SessionAlertAction::add30, SessionAlertAction::add60}));
    EXPECT_EQ(SessionAlertAction::actions(SessionAlertKind::stillAwake),
              (Actions{SessionAlertAction::keep, SessionAlertAction::stop}));
}
