/*
 * Tests how shortcuts are put into words and how a recorder turns key presses into a stored
 * binding. The text tests call HotKeyText directly; the others drive HotKeyRecorderModel and read
 * the outcome from in-memory preferences, a HotKeyCenter and a log of grabs. Preferences and
 * centre hold separate state, so a test that needs registered shortcuts stores the string and also
 * applies it to the centre. Recording suspends the centre, which registers its kept map again once
 * no recorder listens.
 */
#include "Beamwisp/Views/HotKeys/HotKeyRecorderModel.hpp"

#include "Beamwisp/Services/HotKeys/HotKeyText.hpp"
#include "BeamwispKit/HotKeys/HotKeyMessages.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "support/Beamwisp/RecordingKeyGrabs.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <Qt>

namespace beamwisp {
namespace {

using Mod = HotKeyModifiers;

struct TextCase {
    const char* name;
    // Key code first, then modifiers. The stored string has them the other way round: 3:11 is
    // modifiers 3, control and option, with key code 11, B.
    HotKeySpec spec;
    const char* text;
};
const TextCase kTexts[] = {
    {"every modifier, in Ctrl Alt Shift Super order",
     {0, Mod::command | Mod::shift | Mod::option | Mod::control},
     "Ctrl+Alt+Shift+Super+A"},
    {"a digit", {18, Mod::control | Mod::option}, "Ctrl+Alt+1"},
    {"keys the core names by symbol are named in words", {36, Mod::command}, "Super+Return"},
    {"arrows", {123, Mod::control}, "Ctrl+Left"},
    {"backspace", {51, Mod::option}, "Alt+Backspace"},
    {"punctuation keeps its character", {50, Mod::control}, "Ctrl+`"},
    {"function keys", {111, Mod::control | Mod::shift}, "Ctrl+Shift+F12"},
};

TEST(HotKeyTextTest, DisplayNamesModifiersInWordsThenTheKey) {
    for (const auto& c : kTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HotKeyText::display(c.spec), c.text);
    }
}

// Key code 18 is the one kTexts displays as 1, so the exclamation mark typed with Shift+1 has to
// land on it too. A modifier pressed alone yields no code.
TEST(HotKeyTextTest, QtKeysMapToTheStoredKeyCodesWithShiftedPunctuationAsItsKey) {
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_A), 0);
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_Exclam), 18) << "Shift+1 is the 1 key";
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_Backspace), 51);
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_Delete), 117);
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_Escape), 53);
    EXPECT_EQ(HotKeyText::keyCode(Qt::Key_Control), std::nullopt);
    EXPECT_EQ(HotKeyText::modifiers(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier),
              Mod::control | Mod::option | Mod::shift | Mod::command);
}

struct HotKeyRecorderModelTest : ::testing::Test {
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    test::RecordingKeyGrabs::Log grabs;
    // Declared after grabs because its key grabs write to that log and take their refusals from
    // it, so the log must be built first and destroyed last.
    HotKeyCenter center{std::make_unique<test::RecordingKeyGrabs>(grabs)};
    int beeps = 0;

    std::unique_ptr<HotKeyRecorderModel> recorder(HotKeyTarget target, bool suggests = false) {
        return std::make_unique<HotKeyRecorderModel>(target, suggests, *defaults, center, [this] { ++beeps; });
    }
    // A missing value reads as an empty string, so the tests can't tell a cleared binding from one
    // never stored.
    std::string stored() const { return defaults->string(BeamwispDefaults::hotKeys).value_or(""); }
};

constexpr int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

TEST_F(HotKeyRecorderModelTest, AnAcceptedCombinationIsStoredAndEndsTheRecording) {
    auto toggle = recorder(HotKeyTarget::toggle);
    EXPECT_EQ(toggle->recordButtonText(), "Record Shortcut");
    toggle->startRecording();
    EXPECT_EQ(toggle->recordButtonText(), "Press Keys…");
    EXPECT_TRUE(center.suspended());
    toggle->handleKeyDown(Qt::Key_B, ctrlAlt);
    EXPECT_EQ(stored(), "toggle=3:11");
    EXPECT_FALSE(toggle->recording());
    EXPECT_FALSE(center.suspended());
    EXPECT_EQ(toggle->recordButtonText(), "Ctrl+Alt+B");
    EXPECT_TRUE(toggle->showsClearButton());
}

TEST_F(HotKeyRecorderModelTest, AnIncompleteCombinationBeepsAndKeepsListening) {
    auto toggle = recorder(HotKeyTarget::toggle);
    toggle->startRecording();
    // Shift is too little to go with a letter, and F13 fails even with Control. Both presses leave
    // the recording open for another try.
    toggle->handleKeyDown(Qt::Key_A, Qt::ShiftModifier);
    toggle->handleKeyDown(Qt::Key_F13, Qt::ControlModifier);  // a key no shortcut can use
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(toggle->recording());
    EXPECT_EQ(stored(), "");
}

TEST_F(HotKeyRecorderModelTest, TheOtherTargetsCombinationIsRejectedAndTheRejectionOutlivesEscape) {
    // Stored but not applied to the centre, so the clash has to be found in the preferences and
    // not among registered grabs.
    defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
    auto panel = recorder(HotKeyTarget::openPanel);
    panel->startRecording();
    panel->handleKeyDown(Qt::Key_B, ctrlAlt);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(panel->recording());
    EXPECT_FALSE(panel->warning().isEmpty());
    panel->handleKeyDown(Qt::Key_Escape, 0);
    EXPECT_FALSE(panel->recording());
    EXPECT_FALSE(panel->warning().isEmpty()) << "shown until the next recording";
    EXPECT_EQ(stored(), "toggle=3:11");
    panel->startRecording();
    EXPECT_TRUE(panel->warning().isEmpty());
}

TEST_F(HotKeyRecorderModelTest, BackspaceAndDeleteClearWhateverModifiersAreHeld) {
    // Each round binds the toggle afresh, since the first key empties the preferences. Shift is
    // held to show that these keys clear where Shift with a letter would be turned down as
    // incomplete.
    for (const int key : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
        auto toggle = recorder(HotKeyTarget::toggle);
        toggle->startRecording();
        toggle->handleKeyDown(key, Qt::ShiftModifier);
        EXPECT_EQ(stored(), "");
        EXPECT_FALSE(toggle->recording());
        EXPECT_EQ(toggle->recordButtonText(), "Record Shortcut");
        EXPECT_FALSE(toggle->showsClearButton());
    }
}

TEST_F(HotKeyRecorderModelTest, TheSuggestionShowsOnlyForAnUnboundToggleThatSuggestsAndGoesOnceUsed) {
    auto panel = recorder(HotKeyTarget::openPanel, true);
    auto plain = recorder(HotKeyTarget::toggle, false);
    auto toggle = recorder(HotKeyTarget::toggle, true);
    // The panel's recorder is told to suggest but is not the toggle; the plain one is the toggle
    // but is not told to. Neither condition is enough alone.
    EXPECT_FALSE(panel->showsSuggestion());
    EXPECT_FALSE(plain->showsSuggestion());
    ASSERT_TRUE(toggle->showsSuggestion());
    EXPECT_EQ(toggle->suggestionText(), "Use Ctrl+Alt+Super+A");
    EXPECT_EQ(toggle->suggestionToolTip(), "Sets Toggle Keep Awake to Ctrl+Alt+Super+A");
    toggle->useSuggestion();
    // Modifiers 11 are the 3 of control and option plus 8 for command. The 0 after the colon is a
    // real key code, that of A.
    EXPECT_EQ(stored(), "toggle=11:0");
    EXPECT_FALSE(toggle->showsSuggestion());
    // What the row keeps room for stays, shown or not; a recorder that suggests nothing keeps none.
    EXPECT_EQ(toggle->offeredSuggestionText(), "Use Ctrl+Alt+Super+A");
    EXPECT_TRUE(panel->offeredSuggestionText().isEmpty());
    EXPECT_TRUE(plain->offeredSuggestionText().isEmpty());
}

TEST_F(HotKeyRecorderModelTest, ARefusedBindingWarnsUntilItIsReplaced) {
    // The refused entry must equal what the stored string parses to: key code 11 with control and
    // option is toggle=3:11. Applying the map makes the centre try the grab, so it comes before
    // the warning is read.
    grabs.refused = {HotKeySpec{11, Mod::control | Mod::option}};
    defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
    center.apply(HotKeyMap::fromStoredString(stored()));
    auto toggle = recorder(HotKeyTarget::toggle);
    EXPECT_EQ(toggle->warning().toStdString(), HotKeyMessages::registrationFailed);
    toggle->clearShortcut();
    EXPECT_TRUE(toggle->warning().isEmpty()) << "an unbound target has nothing to warn about";
}

TEST_F(HotKeyRecorderModelTest, WithoutGlobalShortcutsTheWarningSaysSo) {
    // Takes the place of the fixture's centre, whose grabs do register. A binding is stored as
    // well, because an unbound target has nothing to warn about.
    HotKeyCenter unavailable(std::make_unique<UnavailableKeyGrabs>());
    defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
    unavailable.apply(HotKeyMap::fromStoredString(stored()));
    HotKeyRecorderModel toggle(HotKeyTarget::toggle, false, *defaults, unavailable, [] {});
    EXPECT_EQ(toggle.warning(), "Global shortcuts aren't available in this desktop session.");
}

TEST_F(HotKeyRecorderModelTest, RecordingTurnsTheShortcutsOffAndStoppingRegistersThemAgain) {
    defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
    center.apply(HotKeyMap::fromStoredString(stored()));
    auto toggle = recorder(HotKeyTarget::toggle);
    toggle->startRecording();
    EXPECT_EQ(center.registeredCount(), 0u);
    toggle->stopRecording();
    EXPECT_EQ(center.registeredCount(), 1u);
    // The log still counts grabs that were released since: one from apply and one from
    // stopRecording make two for a single shortcut.
    EXPECT_EQ(grabs.grabs.size(), 2u);
}

// The settings window shows two recorders: starting one stops the other, and a combination bound
// by one never brings the shortcuts back while the other would still listen.
TEST_F(HotKeyRecorderModelTest, OneRecorderListensAtATimeAndNoShortcutIsGrabbedMeanwhile) {
    defaults->set(BeamwispDefaults::hotKeys, std::string("toggle=3:11"));
    center.apply(HotKeyMap::fromStoredString(stored()));
    auto toggle = recorder(HotKeyTarget::toggle);
    auto panel = recorder(HotKeyTarget::openPanel);
    toggle->startRecording();
    panel->startRecording();
    EXPECT_FALSE(toggle->recording());
    EXPECT_EQ(toggle->recordButtonText(), "Ctrl+Alt+B");
    EXPECT_TRUE(panel->recording());
    EXPECT_EQ(center.registeredCount(), 0u);

    // A press reaches only the recorder listening now.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack and the result can be checked at once.
    QCoreApplication::sendEvent(panel.get(), &press);
    EXPECT_EQ(stored(), "openPanel=3:35;toggle=3:11");
    EXPECT_FALSE(panel->recording());
    // Two bindings are stored by now but one is registered: the centre keeps the map applied at
    // the start, as nothing here applies the new string.
    EXPECT_EQ(center.registeredCount(), 1u) << "none listens any more: the kept map is registered again";

    // The first recorder's later stop changes nothing of the second's.
    panel->startRecording();
    toggle->stopRecording();
    EXPECT_TRUE(panel->recording());
    EXPECT_EQ(center.registeredCount(), 0u);
    toggle->startRecording();
    // The panel's recorder was already stopped when the toggle's started, so destroying it must
    // not bring the shortcuts back while the other listens.
    panel.reset();
    EXPECT_TRUE(toggle->recording());
    EXPECT_EQ(center.registeredCount(), 0u);
    toggle->handleKeyDown(Qt::Key_Escape, 0);
    EXPECT_EQ(center.registeredCount(), 1u);
}

}  // namespace
}  // namespace beamwisp
