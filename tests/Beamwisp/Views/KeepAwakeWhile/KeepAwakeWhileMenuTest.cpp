/*
 * Tests the submenu that keeps the computer awake while an app runs, a process runs or a download
 * finishes. The tests build the menu item, activate its children by label and then look at the
 * holders and watched folders in the automation centre, and at the folder kept in the preferences.
 * The menu sees the world through callbacks that read the fixture's fields, so a test changes
 * those fields between steps. The menu is rebuilt after a choice, since check marks belong to the
 * item as it was made.
 */
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"

#include "BeamwispKit/Automation/AutomationHolderID.hpp"
#include "support/Beamwisp/AutomationCenterFixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace beamwisp {
namespace {

using Menu = KeepAwakeWhileMenu;

// The menu over a started centre, with running applications, folders and a chooser the test sets.
class KeepAwakeWhileMenuTest : public test::AutomationCenterFixture {
protected:
    KeepAwakeWhileMenuTest() { startCenter(); }

    // One menu for the whole test: the items it makes act on it, so it outlives them.
    Menu& menu() {
        // Made on first use and then kept. The callbacks capture the fixture and read its fields
        // when called, so setting withCenter, running or answer later still takes effect on the
        // same menu.
        if (!m_menu)
            m_menu.emplace(*model,
                           Menu::Surroundings{[this] { return withCenter ? center.get() : nullptr; },
                                              [this] { return running; }, *defaults, [this] { return clock.now(); },
                                              [this](const std::string& path) { return folders.count(path) > 0; },
                                              [this](const std::string& message, const std::string& prompt,
                                                     std::function<void(const std::string&)> chosen) {
                                                  // The question is recorded even when the user
                                                  // cancels; a cancel then shows as chosen not being
                                                  // called. An answer arrives before the chooser
                                                  // returns.
                                                  asked.emplace_back(message, prompt);
                                                  if (answer) chosen(*answer);
                                              },
                                              [this] { ++pickerShown; }});
        return *m_menu;
    }
    // Returns the first match as a pointer into items, so the vector must outlive its use. With
    // two rows labelled Player, the upper one is found.
    static const MenuItem* find(const std::vector<MenuItem>& items, std::string_view label) {
        for (const auto& item : items)
            if (item.label == label) return &item;
        return nullptr;
    }
    // Builds a fresh item so that the action matches the present state, and keeps it alive while
    // its child is activated. A failed ASSERT leaves this helper but not the calling test.
    void choose(std::string_view label) {
        const auto item = menu().makeItem();
        const MenuItem* found = find(item.children, label);
        ASSERT_NE(found, nullptr) << label;
        found->activate();
        settle();
    }
    std::vector<std::string> oneOffFolders() const { return center->state().oneOffFolders(); }

    bool withCenter = true;
    std::vector<RunningApps::Instance> running;
    std::set<std::string> folders{"/home/u/Downloads", "/home/u/Films"};
    std::optional<std::string> answer;  // absent: the user cancels
    std::vector<std::pair<std::string, std::string>> asked;
    int pickerShown = 0;
    std::optional<Menu> m_menu;
};

TEST_F(KeepAwakeWhileMenuTest, WithoutACentreTheItemIsDisabledAndEmpty) {
    withCenter = false;
    const auto item = menu().makeItem();
    EXPECT_EQ(item.label, "Keep Awake While");
    EXPECT_FALSE(item.enabled);
    EXPECT_TRUE(item.children.empty());
}

TEST_F(KeepAwakeWhileMenuTest, TheSubmenuListsEachInstanceThenTheProcessAndDownloadItems) {
    auto item = menu().makeItem();
    std::vector<std::string> labels;
    for (const auto& child : item.children) labels.push_back(child.isSeparator ? "—" : child.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"An App Is Running", "No Apps Open", "—", "A Process Runs…",
                                                "This Download Finishes", "Change Download Folder…"}));
    EXPECT_FALSE(find(item.children, "No Apps Open")->enabled);
    EXPECT_FALSE(find(item.children, "An App Is Running")->enabled);

    running = {{{"org.example.Player", "Player"}, "Player"}, {{"org.example.Player", "Player"}, "Player"}};
    // The menu lists apps from running, while the centre judges them by its own snapshot, so the
    // test has to set both to the same app.
    center->snapshot().runningApps = TextSet{"org.example.Player"};
    choose("Player");
    EXPECT_NE(holder(AutomationHolderID::oneOffApp("org.example.Player")), nullptr);
    // Both instances carry the check mark; choosing one again ends the holder.
    item = menu().makeItem();
    // One heading, two Player rows, a separator and three further items make seven, which puts the
    // rows at 1 and 2.
    ASSERT_EQ(item.children.size(), 7u);
    EXPECT_TRUE(item.children[1].checked);
    EXPECT_TRUE(item.children[2].checked);
    EXPECT_EQ(holder(AutomationHolderID::oneOffApp("org.example.Player"))->label, "Player is running");
    // The holder is keyed by the app's id and not by the instance, so one choice ends it for both
    // rows.
    choose("Player");
    EXPECT_EQ(holder(AutomationHolderID::oneOffApp("org.example.Player")), nullptr);
    EXPECT_FALSE(menu().makeItem().children[1].checked);

    choose("A Process Runs…");
    EXPECT_EQ(pickerShown, 1);
}

TEST_F(KeepAwakeWhileMenuTest, TheDownloadFolderIsWatchedOrChosen) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> answer;
        bool withCenter;
        bool asks;
        std::optional<std::string> storedAfter;
        std::vector<std::string> watched;
    };
    // The chooser opens when no folder is stored or the stored one is absent from folders, as with
    // /home/u/Gone. An answer is stored as given but watched without its trailing slash:
    // /home/u/Films/ stays so in the preferences and becomes /home/u/Films in the centre.
    const Case cases[] = {
        {"stored and there",
         "/home/u/Downloads",
         std::nullopt,
         true,
         false,
         "/home/u/Downloads",
         {"/home/u/Downloads"}},
        {"stored but gone", "/home/u/Gone", "/home/u/Films", true, true, "/home/u/Films", {"/home/u/Films"}},
        {"never chosen", std::nullopt, "/home/u/Films/", true, true, "/home/u/Films/", {"/home/u/Films"}},
        {"chooser cancelled", std::nullopt, std::nullopt, true, true, std::nullopt, {}},
        {"no centre: stored, nothing watched", std::nullopt, "/home/u/Films", false, true, "/home/u/Films", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the stored folder and the recorded questions of the
        // previous case are cleared first.
        defaults->removeObject(Menu::downloadFolderKey);
        if (c.stored) defaults->set(Menu::downloadFolderKey, *c.stored);
        answer = c.answer;
        asked.clear();
        withCenter = c.withCenter;
        // The argument is whether the item is ticked now: false starts watching, and true, further
        // down, ends it.
        menu().toggleDownloadFolder(false);
        settle();
        EXPECT_EQ(!asked.empty(), c.asks);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], std::make_pair(std::string(Menu::chooseMessage), std::string(Menu::choosePrompt)));
        }
        EXPECT_EQ(defaults->string(Menu::downloadFolderKey), c.storedAfter);
        EXPECT_EQ(oneOffFolders(), c.watched);
        // Unticking ends what was watched.
        withCenter = true;
        // Without this the folder would still be watched in the next case and spoil its expected
        // list.
        if (!c.watched.empty()) {
            menu().toggleDownloadFolder(true);
            settle();
            EXPECT_TRUE(oneOffFolders().empty());
        }
    }
}

TEST_F(KeepAwakeWhileMenuTest, ChangingTheFolderWhileWatchingEndsTheOldOneFirst) {
    // A stored folder that exists lets the first choice start watching without opening the
    // chooser.
    defaults->set(Menu::downloadFolderKey, "/home/u/Downloads");
    choose("This Download Finishes");
    EXPECT_EQ(oneOffFolders(), std::vector<std::string>{"/home/u/Downloads"});
    EXPECT_TRUE(find(menu().makeItem().children, "This Download Finishes")->checked);

    answer = "/home/u/Films";
    choose("Change Download Folder…");
    // Comparing the whole list shows that the new folder replaced the old one and was not added
    // beside it.
    EXPECT_EQ(oneOffFolders(), std::vector<std::string>{"/home/u/Films"});
    EXPECT_EQ(holder(AutomationHolderID::oneOffFolder("/home/u/Downloads")), nullptr);
    EXPECT_EQ(defaults->string(Menu::downloadFolderKey), "/home/u/Films");

    // Cancelling a change leaves everything as it was.
    answer.reset();
    choose("Change Download Folder…");
    EXPECT_EQ(oneOffFolders(), std::vector<std::string>{"/home/u/Films"});
    EXPECT_EQ(defaults->string(Menu::downloadFolderKey), "/home/u/Films");
}

}  // namespace
}  // namespace beamwisp
