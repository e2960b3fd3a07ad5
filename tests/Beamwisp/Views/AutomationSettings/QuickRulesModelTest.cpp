#include "Beamwisp/Views/AutomationSettings/QuickRulesModel.hpp"

#include "Beamwisp/Views/AutomationSettings/AutomationStore.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

std::vector<std::string> names(const std::vector<WatchedProcess>& processes) {
    std::vector<std::string> found;
    for (const auto& process : processes) found.push_back(process.name);
    return found;
}

std::vector<std::string> paths(const std::vector<WatchedFolder>& folders) {
    std::vector<std::string> found;
    for (const auto& folder : folders) found.push_back(folder.path);
    return found;
}

class QuickRulesModelTest : public ::testing::Test {
protected:
    long writes() const { return spy.spy->writesOf(BeamwispDefaults::automation); }
    const AutomationConfig& config() const { return store.config(); }
    // Opens the form, types and presses Add Process.
    void typeProcess(const std::string& text) {
        model.startAddingProcess();
        model.setTyped(QString::fromStdString(text));
        model.addProcess();
    }

    vorlanex::test::SpyDefaults spy;
    AutomationStore store{*spy.defaults};
    std::vector<QuickRulesModel::App> running;
    std::function<void(const QuickRulesModel::App&)> appChooser;
    std::function<void(const std::string&)> folderChooser;
    std::string folderAsked;
    int beeps = 0;
    QuickRulesModel model{store, services()};

private:
    QuickRulesModel::Services services() {
        QuickRulesModel::Services made;
        made.runningApps = [this] { return running; };
        made.chooseApp = [this](std::function<void(const QuickRulesModel::App&)> chosen) {
            appChooser = std::move(chosen);
        };
        made.chooseFolder = [this](const std::string& message, const std::string& prompt,
                                   std::function<void(const std::string&)> chosen) {
            folderAsked = message + " / " + prompt;
            folderChooser = std::move(chosen);
        };
        made.beep = [this] { ++beeps; };
        made.home = "/home/ada";
        return made;
    }
};

// Each process name as typed, what is stored (or nothing), whether it beeped and the form stays.
struct ProcessCase {
    const char* name;
    const char* typed;
    std::vector<std::string> stored;
    bool beeps;
};

TEST_F(QuickRulesModelTest, AddsAProcessByTheLastComponentOfTheTrimmedName) {
    const ProcessCase cases[] = {
        {"a plain name", "rsync", {"rsync"}, false},
        // Spaces of every kind and tabs go; the capitals stay.
        {"a full path with spaces", " \t\u00a0/usr/local/bin/FFmpeg\u3000 ", {"FFmpeg"}, false},
        {"a trailing slash", "/opt/tools/Make/", {"Make"}, false},
        {"blank", "  \t ", {}, true},
        {"empty", "", {}, true},
        // A line break is not trimmed, but the match key ignores it, so the name is still taken.
        {"a line break at the end", "node\n", {"node\n"}, false},
        {"the root", "/", {"/"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.setConfig(AutomationConfig());
        beeps = 0;
        typeProcess(c.typed);
        EXPECT_EQ(names(config().processes), c.stored);
        EXPECT_EQ(beeps, c.beeps ? 1 : 0);
        // A refused name keeps the form open with its text; a taken one closes it and clears it.
        EXPECT_EQ(model.addingProcess(), c.beeps);
        EXPECT_EQ(model.typed(), c.beeps ? QString::fromUtf8(c.typed) : QString());
    }
}

TEST_F(QuickRulesModelTest, AProcessOfTheSameKeyClosesTheFormWithoutAdding) {
    typeProcess(" /usr/bin/FFmpeg ");
    const long before = writes();
    typeProcess("ffmpeg");
    EXPECT_EQ(names(config().processes), std::vector<std::string>{"FFmpeg"});
    EXPECT_FALSE(model.addingProcess());
    EXPECT_EQ(writes(), before);
}

TEST_F(QuickRulesModelTest, TheFormOpensEmptyAndCancelKeepsTheText) {
    model.startAddingProcess();
    EXPECT_FALSE(model.canAddProcess());
    model.setTyped("  ");
    EXPECT_FALSE(model.canAddProcess());
    model.setTyped("rsync");
    EXPECT_TRUE(model.canAddProcess());
    model.cancelAddingProcess();
    EXPECT_FALSE(model.addingProcess());
    EXPECT_EQ(model.typed(), "rsync");
    model.startAddingProcess();
    EXPECT_EQ(model.typed(), "");
    EXPECT_EQ(model.processPlaceholder(), "e.g. ffmpeg or rsync");
}

TEST_F(QuickRulesModelTest, TheFooterShowsOnlyWhileNothingIsSavedAndTheFormIsClosed) {
    EXPECT_TRUE(model.showsFooter());
    model.startAddingProcess();
    EXPECT_FALSE(model.showsFooter());
    model.cancelAddingProcess();
    model.addFolder("/tmp/in");
    EXPECT_FALSE(model.showsFooter());
    model.removeFolder(model.folderRows().value(0).toMap().value("id").toString());
    EXPECT_TRUE(model.showsFooter());
}

TEST_F(QuickRulesModelTest, AnAppIsAddedOncePerBundleIDAndLeavesTheMenu) {
    running = {{"org.gnome.Nautilus", "Files"}, {"firefox-esr", "Firefox ESR"}};
    EXPECT_EQ(model.appChoices().size(), 2);
    model.addApp("firefox-esr", "Firefox ESR");
    ASSERT_EQ(config().apps.size(), 1u);
    EXPECT_EQ(config().apps[0].mode, AppWatchMode::running);
    EXPECT_EQ(config().apps[0].graceMinutes, 1);
    const QVariantList choices = model.appChoices();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices[0].toMap().value("bundleID"), "org.gnome.Nautilus");

    // Chosen again through the chooser: nothing changes.
    const long before = writes();
    model.chooseApp();
    ASSERT_TRUE(appChooser);
    appChooser({"firefox-esr", "Firefox"});
    EXPECT_EQ(config().apps.size(), 1u);
    EXPECT_EQ(writes(), before);
    appChooser({"org.gnome.Nautilus", "Files"});
    EXPECT_EQ(config().apps.size(), 2u);

    // Everything running is saved: only the chooser is left in the menu.
    EXPECT_TRUE(model.appChoices().isEmpty());
}

// The summary after each choice in the row's menu.
struct SummaryCase {
    const char* name;
    int mode;
    int grace;
    const char* summary;
};

TEST_F(QuickRulesModelTest, TheSummarySaysWhenAndHowLongAfter) {
    model.addApp("firefox-esr", "Firefox");
    const QString id = model.appRows().value(0).toMap().value("id").toString();
    EXPECT_EQ(model.appRows().value(0).toMap().value("summary"), "While running, +1 min");
    const SummaryCase cases[] = {
        {"no delay", 0, 0, "While running"},
        {"in front, five minutes", 1, 2, "While in front, +5 min"},
        {"in front, one minute", 1, 1, "While in front, +1 min"},
        {"an option past the end changes nothing", 5, 7, "While in front, +1 min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.setAppMode(id, c.mode);
        model.setAppGrace(id, c.grace);
        const QVariantMap row = model.appRows().value(0).toMap();
        EXPECT_EQ(row.value("summary"), c.summary);
        EXPECT_EQ(row.value("accessibleName"), QStringLiteral("Firefox: ") + c.summary);
    }
    EXPECT_EQ(model.modeOptions(), (QStringList{"Running", "In Front"}));
    EXPECT_EQ(model.graceOptions(), (QStringList{"No Delay", "1 Min", "5 Min"}));
}

TEST_F(QuickRulesModelTest, FoldersAreStoredStandardizedOnceAndShownByTheirLastComponent) {
    model.chooseFolder();
    EXPECT_EQ(folderAsked, "Choose a folder to watch for downloads and copies. / Watch Folder");
    ASSERT_TRUE(folderChooser);
    folderChooser("/home/ada/Downloads/");
    model.addFolder("~/Downloads");
    model.addFolder("/home/ada//Downloads/.");
    EXPECT_EQ(paths(config().folders), std::vector<std::string>{"/home/ada/Downloads"});
    const QVariantMap row = model.folderRows().value(0).toMap();
    EXPECT_EQ(row.value("title"), "Downloads");
    EXPECT_EQ(row.value("tooltip"), "/home/ada/Downloads");
    EXPECT_EQ(row.value("detail"), "While busy");
    EXPECT_EQ(row.value("removeLabel"), "Remove Downloads");
}

TEST_F(QuickRulesModelTest, RemovingTakesOnlyThatEntryAndKeepsTheOrder) {
    for (const char* name : {"make", "rsync", "ffmpeg"}) typeProcess(name);
    model.addApp("a", "A");
    model.addApp("b", "B");
    QSignalSpy rows(&model, &QuickRulesModel::rowsChanged);
    const QVariantList processes = model.processRows();
    EXPECT_EQ(processes.value(1).toMap().value("removeLabel"), "Remove rsync");
    model.removeProcess(processes.value(1).toMap().value("id").toString());
    EXPECT_EQ(names(config().processes), (std::vector<std::string>{"make", "ffmpeg"}));
    model.removeApp(model.appRows().value(0).toMap().value("id").toString());
    ASSERT_EQ(config().apps.size(), 1u);
    EXPECT_EQ(config().apps[0].bundleID, "b");
    EXPECT_EQ(rows.size(), 2);

    // An unknown or unreadable id removes nothing and writes nothing.
    const long before = writes();
    model.removeProcess("not-an-id");
    model.removeFolder("00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(writes(), before);
    EXPECT_EQ(config().processes.size(), 2u);
}

}  // namespace
}  // namespace beamwisp
