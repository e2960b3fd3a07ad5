/*
 * Checks how running and installed applications become the lists a user picks from. The fixture
 * writes desktop entries to a temporary folder and has a fake user manager on a private bus report
 * units. The follower turns those units into application ids, and the list functions look each id
 * up, drop what is not to be shown and sort the rest. The last two tests need neither bus nor
 * files: they pass ids or apps straight in to pin down the sort order and the matching of typed
 * words.
 */
#include "Beamwisp/Services/RunningApps/RunningApps.hpp"

#include "Linux/Loop/PollLoop.hpp"
#include "Linux/Systemd/RunningApplications.hpp"
#include "support/Linux/FakeUserManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// A desktop session running: Zeta, beta, Alpha, an entry without a name, a player twice, an
// entry hidden from the application menus, a unit of no installed application, and this program.
class RunningAppsTest : public ::testing::Test {
protected:
    // The list functions take this id as the application to leave out, so its unit and its desktop
    // entry both exist here and yet appear in no expected list.
    static constexpr const char* own = "org.beamwisp.Beamwisp";

    // The bus joins the loop before the follower starts. The tests read the instances without
    // turning the loop, so they rely on the first list being there when start() returns.
    RunningAppsTest() {
        write("org.example.Zeta", "Name=zeta\n");
        write("org.example.Beta", "Name=beta\nName[de]=Beta-DE\n");
        write("org.example.Alpha", "Name=Alpha\n");
        write("org.example.Nameless", "Icon=x\n");
        write("org.example.Player", "Name=Player\n");
        write("org.example.Daemon", "Name=Daemon\nNoDisplay=true\n");
        write(own, "Name=Beamwisp\n");
        bus.attach(loop);
        apps.start();
    }
    // Adds the group header itself, so callers pass key lines alone. The temporary stream closes
    // at the end of its statement, which puts the whole file on disk before the call returns; a
    // second write with the same id replaces the first.
    void write(const std::string& id, const std::string& keys) {
        const fs::path file = folder.path() / "applications" / (id + ".desktop");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "[Desktop Entry]\n" << keys;
    }
    // The language is copied into the returned function but the fixture is captured by pointer, so
    // the function must not outlive the test.
    RunningApps::EntryLookup lookup(std::string language) const {
        return [this, language](std::string_view id) { return entries.entry(id, language); };
    }

    // Members are built in this order and destroyed in reverse: the entries need the folder's
    // path, the manager and the connection need the session bus, and the follower needs the
    // connection.
    test::TemporaryFolder folder;
    DesktopEntries entries{{folder.path()}};
    test::PrivateBus sessionBus;
    // The id is what stands between the "app-gnome-" prefix and the final number:
    // "app-gnome-org.example.Zeta-1.scope" stands for org.example.Zeta. The units are not in name
    // order, so a list that skipped sorting would fail.
    test::FakeUserManager manager{sessionBus,
                                  {{"app-gnome-org.example.Zeta-1.scope"},
                                   {"app-gnome-org.example.Player-2.scope"},
                                   {"app-gnome-org.example.Beta-3.scope"},
                                   {"app-gnome-org.example.Nameless-4.scope"},
                                   {"app-gnome-org.example.Player-5.scope"},
                                   {"app-gnome-org.example.Alpha-6.scope"},
                                   {"app-gnome-org.example.Daemon-7.scope"},
                                   {"app-gnome-org.example.NotInstalled-8.scope"},
                                   {"app-gnome-org.beamwisp.Beamwisp-9.scope"},
                                   {"dbus.service"}}};
    PollLoop loop;
    Bus bus = sessionBus.connect();
    RunningApplications apps{bus};
    Locale english{"en_US"};
};

TEST_F(RunningAppsTest, TheListHasEachShownApplicationOnceByName) {
    // Ten units give five rows: the second Player, the NoDisplay entry, the id with no entry, this
    // program and dbus.service fall away.
    const auto list = RunningApps::list(apps.instances(), lookup(""), own, english);
    EXPECT_EQ(list, (std::vector<RunningApps::App>{
                        {"org.example.Alpha", "Alpha"},
                        {"org.example.Beta", "beta"},
                        {"org.example.Nameless", "org.example.Nameless"},  // by its id, sorted by it
                        {"org.example.Player", "Player"},
                        {"org.example.Zeta", "zeta"},
                    }));
    // Names in the user's language.
    EXPECT_EQ(RunningApps::list(apps.instances(), lookup("de_DE.UTF-8"), own, english)[1].name, "Beta-DE");
}

TEST_F(RunningAppsTest, TheMenuHasEachInstanceAndSortsANamelessOneFirst) {
    std::vector<std::pair<std::string, std::string>> titles;
    // Unlike the list above, this keeps both Player units, so the same ten units give six rows.
    for (const auto& instance : RunningApps::instances(apps.instances(), lookup(""), own, english))
        titles.emplace_back(instance.app.bundleID, instance.app.name);
    EXPECT_EQ(titles, (std::vector<std::pair<std::string, std::string>>{
                          {"org.example.Nameless", "org.example.Nameless"},  // sorts as the empty name
                          {"org.example.Alpha", "Alpha"},
                          {"org.example.Beta", "beta"},
                          {"org.example.Player", "Player"},
                          {"org.example.Player", "Player"},
                          {"org.example.Zeta", "zeta"},
                      }));
}

TEST_F(RunningAppsTest, AskedOnceTheManagerGivesTheSameInstancesWithoutAFollower) {
    EXPECT_EQ(RunningApplications::instances(bus), apps.instances());
    RunningApplications none{bus};  // never started: the one-off question needs no follower
    EXPECT_TRUE(none.instances().empty());
}

// The chooser lists every installed entry that is shown, whether it runs or not, once each.
TEST_F(RunningAppsTest, TheChooserListsEveryShownInstalledApplication) {
    // Both files appear after the fixture has started, and no unit runs for either. Stopped must
    // still be listed, while Hidden=true keeps the other out.
    write("org.example.Stopped", "Name=Stopped\n");
    write("org.example.Hidden", "Name=Hidden\nHidden=true\n");
    std::vector<std::string> names;
    for (const auto& app : RunningApps::installed(entries.installed(""), own, english)) names.push_back(app.name);
    // The nameless entry sorts by its id here, between "beta" and "Player", not first as in the
    // menu.
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "org.example.Nameless", "Player", "Stopped", "zeta"}));
}

TEST(RunningAppsOrder, NamesEqualButForCaseKeepTheirOrderAndAccentsCount) {
    const auto entry = [](std::string_view id) -> std::optional<DesktopEntry> {
        const std::map<std::string_view, std::string> names{
            {"a", "Éclair"}, {"b", "eclair"}, {"c", "ECLAIR"}, {"d", "Eclairs"}};
        // An id missing from the map would make at() throw, so the ids passed below must all have
        // a name here.
        return DesktopEntry{"/x.desktop", names.at(id), ""};
    };
    std::vector<std::string> ids;
    // The running order is c, d, a, b. "ECLAIR" and "eclair" tie, so c stays before b; "Éclair"
    // differs from them by its accent alone and comes next; "Eclairs" has a letter more, which
    // outweighs an accent, and goes last.
    for (const auto& app : RunningApps::list({"c", "d", "a", "b"}, entry, "", Locale("en_US")))
        ids.push_back(app.bundleID);
    // Case ties keep the running order; the accent sorts after its plain letter.
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "b", "a", "d"}));
}

// The ids are the expected matches in order; an empty list means that no app may match.
struct MatchingCase {
    const char* name;
    const char* typed;
    std::vector<std::string> ids;
};

TEST(RunningAppsMatching, TypedWordsNarrowTheChooserByNameOrId) {
    // The apps are deliberately not sorted by name or id, so the first case also shows that
    // matching leaves the given order alone.
    const std::vector<RunningApps::App> apps{{"org.mozilla.firefox", "Firefox ESR"},
                                             {"org.gnome.Terminal", "Terminal"},
                                             {"code", "Visual Studio Code"},
                                             {"org.example.Straße", "Straße Karten"}};
    const MatchingCase cases[] = {
        {"nothing typed keeps every app in its order",
         " \t",
         {"org.mozilla.firefox", "org.gnome.Terminal", "code", "org.example.Straße"}},
        {"a part of the name, in either case", "FIRE", {"org.mozilla.firefox"}},
        {"a part of the id alone", "gnome", {"org.gnome.Terminal"}},
        {"every word must be found, in any order", "code studio", {"code"}},
        {"one word missing drops the app", "studio firefox", {}},
        {"words may come from the name and the id", "karten org", {"org.example.Straße"}},
        {"letters beyond ASCII go to lower case too", "STRAßE", {"org.example.Straße"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ids;
        for (const auto& app : RunningApps::matching(apps, c.typed)) ids.push_back(app.bundleID);
        EXPECT_EQ(ids, c.ids);
    }
}

}  // namespace
}  // namespace beamwisp
