/*
 * Ties each case of the alert enumerations to its raw text, title and identifiers. The checks for
 * raw texts and titles come from shared templates, which get the expected values from each test;
 * identifiers are compared here directly. The expected titles follow the order of allCases, so
 * moving a case breaks a test even when no text changes.
 */
#include "BeamwispKit/Alerts/EndAction.hpp"
#include "BeamwispKit/Alerts/EndHook.hpp"
#include "BeamwispKit/Alerts/SessionAlertAction.hpp"
#include "BeamwispKit/Alerts/SessionAlertKind.hpp"
#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace beamwisp;
using beamwisp::test::expectRawValues;
using beamwisp::test::titles;

// Each pair names the case next to its text, so two cases with swapped texts do not go unnoticed.
// The second list holds texts that must not read as a case: an unknown word, wrong capitals, an
// empty text and a leading blank.
TEST(EndActionTest, RawValuesTitlesAndOrder) {
    expectRawValues<EndAction>({{EndAction::none, "none"},
                                {EndAction::displayOff, "displayOff"},
                                {EndAction::screenSaver, "screenSaver"},
                                {EndAction::lockScreen, "lockScreen"},
                                {EndAction::sleep, "sleep"}},
                               {"hibernate", "Sleep", "displayoff", "", " none"});
    EXPECT_EQ(titles<EndAction>(),
              (std::vector<std::string>{"Do Nothing", "Turn Off the Display", "Start the Screen Saver",
                                        "Lock the Screen", "Sleep the Computer"}));
}

// "shell " with a trailing blank is a near miss, so texts are not trimmed before they are read.
TEST(EndHookTest, RawValuesTitlesAndOrder) {
    expectRawValues<EndHook>({{EndHook::none, "none"}, {EndHook::shortcut, "shortcut"}, {EndHook::shell, "shell"}},
                             {"Shell", "shell ", "command", ""});
    EXPECT_EQ(titles<EndHook>(), (std::vector<std::string>{"Nothing Else", "Run a Shortcut", "Run a Shell Command"}));
}

// Both identifiers end in the raw text and differ in the part before it, "beamwisp.alert." or
// "beamwisp.category.". A whole identifier is no raw text, which is why one stands among the near
// misses.
TEST(SessionAlertKindTest, RawValuesAndIdentifiers) {
    expectRawValues<SessionAlertKind>(
        {{SessionAlertKind::endingSoon, "endingSoon"}, {SessionAlertKind::stillAwake, "stillAwake"}},
        {"EndingSoon", "beamwisp.alert.endingSoon", ""});
    const SessionAlertKind endingSoon = SessionAlertKind::endingSoon;
    const SessionAlertKind stillAwake = SessionAlertKind::stillAwake;
    EXPECT_EQ(endingSoon.identifier(), "beamwisp.alert.endingSoon");
    EXPECT_EQ(endingSoon.categoryIdentifier(), "beamwisp.category.endingSoon");
    EXPECT_EQ(stillAwake.identifier(), "beamwisp.alert.stillAwake");
    EXPECT_EQ(stillAwake.categoryIdentifier(), "beamwisp.category.stillAwake");
}

TEST(SessionAlertActionTest, RawValuesTitlesAndIdentifiers) {
    expectRawValues<SessionAlertAction>({{SessionAlertAction::add30, "add30"},
                                         {SessionAlertAction::add60, "add60"},
                                         {SessionAlertAction::keep, "keep"},
                                         {SessionAlertAction::stop, "stop"}},
                                        {"Keep", "add 30", ""});
    EXPECT_EQ(titles<SessionAlertAction>(), (std::vector<std::string>{"+30 Min", "+1 Hour", "Keep Awake", "Stop"}));
    // Goes through allCases, so a new action is held to the prefix and to the way back without a
    // line of its own here. For stop the identifier is "beamwisp.action.stop".
    for (const SessionAlertAction action : SessionAlertAction::allCases()) {
        SCOPED_TRACE(std::string(action.rawValue()));
        EXPECT_EQ(action.identifier(), "beamwisp.action." + std::string(action.rawValue()));
        EXPECT_EQ(SessionAlertAction::fromIdentifier(action.identifier()), action);
    }
    // A notification answers with the full identifier; the bare raw value is not one.
    EXPECT_EQ(SessionAlertAction::fromIdentifier("keep"), std::nullopt);
    // Prefix and name must both fit: here the prefix is that of an alert, and in the next line the
    // name has a capital.
    EXPECT_EQ(SessionAlertAction::fromIdentifier("beamwisp.alert.keep"), std::nullopt);
    EXPECT_EQ(SessionAlertAction::fromIdentifier("beamwisp.action.Keep"), std::nullopt);
}

// An ending session offers only additions of time, an open one only keep or stop. The order within
// each list is part of the expectation.
TEST(SessionAlertActionTest, ActionsForEachKind) {
    using Actions = std::vector<SessionAlertAction>;
    EXPECT_EQ(SessionAlertAction::actions(SessionAlertKind::endingSoon),
              (Actions{SessionAlertAction::add30, SessionAlertAction::add60}));
    EXPECT_EQ(SessionAlertAction::actions(SessionAlertKind::stillAwake),
              (Actions{SessionAlertAction::keep, SessionAlertAction::stop}));
}
