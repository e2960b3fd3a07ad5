/*
 * Checks the addresses built for an app, the help links and menu made from them, and the model
 * behind the about window. Expected addresses are put together from VorlanexLinks::base(), so the
 * tests name paths only and follow the root wherever it points. The menu and about tests share a
 * fixture that names the app and swaps the link opener for one that records URLs, so choosing an
 * entry ends in a vector the test can read.
 */
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/Help/VorlanexHelpLink.hpp"
#include "VorlanexUI/Help/VorlanexHelpMenu.hpp"
#include "VorlanexUI/Help/VorlanexLinks.hpp"

#include <gtest/gtest.h>

#include <QAction>

#include <set>
#include <string>
#include <vector>

namespace vorlanex {
namespace {

// The root's id ends in a slash, so paths are passed without a leading one: "support", not
// "/support".
QString below(const char* path) { return VorlanexLinks::id(VorlanexLinks::base()) + QString::fromUtf8(path); }

// A slug is lower-cased and loses spaces, dots and underscores, while letters, digits and hyphens
// stay: "My App 2" gives "myapp2". If nothing is left, as with "!!", it falls back to "vorlanex".
TEST(VorlanexLinksTest, Slugs) {
    const std::pair<const char*, const char*> cases[] = {
        {"Beamwisp", "beamwisp"},
        {"My App 2", "myapp2"},
        {"Re.View Pro", "reviewpro"},
        {"Week-End", "week-end"},
        {"\u00C9t\u00E9", "\u00E9t\u00E9"},
        // A decomposed "Été" keeps its accents: the combining marks belong to their letters.
        {"E\u0301te\u0301", "e\u0301te\u0301"},
        // Lower-casing in context: a final sigma takes its final form.
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},
        {"", "vorlanex"},
        {"!!", "vorlanex"},
        {"A_b", "ab"},
    };
    for (const auto& [appID, slug] : cases) {
        SCOPED_TRACE(appID);
        EXPECT_EQ(VorlanexLinks::slug(appID), slug);
    }
}

TEST(VorlanexLinksTest, AddressesBelowTheRoot) {
    EXPECT_TRUE(VorlanexLinks::base().scheme() == "https" && below("").endsWith('/'));
    EXPECT_EQ(VorlanexLinks::home(), VorlanexLinks::base());
    EXPECT_EQ(VorlanexLinks::id(VorlanexLinks::docs("Beamwisp")), below("docs/beamwisp"));
    // Guides share one page, and the app's slug picks the place on it as the fragment, unlike
    // docs, where the slug is part of the path.
    EXPECT_EQ(VorlanexLinks::guides("Beamwisp").fragment(), "beamwisp");
    EXPECT_EQ(VorlanexLinks::id(VorlanexLinks::guides("Beamwisp")), below("guides#beamwisp"));
    // The empty id takes the slug's fallback, so the path never ends in a bare "apps/".
    EXPECT_EQ(VorlanexLinks::id(VorlanexLinks::appPage("")), below("apps/vorlanex"));
    // Non-ASCII letters are percent-encoded, so ids compare as encoded text.
    EXPECT_EQ(VorlanexLinks::id(VorlanexLinks::docs("\u00C9t\u00E9")), below("docs/%C3%A9t%C3%A9"));
    EXPECT_EQ(VorlanexLinks::id(VorlanexLinks::support()), below("support"));
}

TEST(VorlanexHelpLinkTest, SixEntriesOneSection) {
    const auto links = VorlanexHelpLink::all("beamwisp", "Beamwisp");
    ASSERT_EQ(links.size(), 6u);
    std::set<QString> ids;
    for (std::size_t i = 0; i < links.size(); ++i) {
        ids.insert(links[i].id());
        // Index 3, the website, opens the second section. The submenu puts its separator there,
        // which is how six links become seven items.
        EXPECT_EQ(links[i].startsSection, i == 3);
    }
    // A set drops repeats, so six entries left mean that no two links share an id.
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(links[0].title, "Beamwisp Documentation");
    EXPECT_EQ(links[3].title, "Vorlanex Website");
    // An empty name is put into the titles as it is, which leaves the space in front.
    const auto unnamed = VorlanexHelpLink::all("x", "");
    EXPECT_EQ(unnamed[0].title, " Documentation");
    EXPECT_EQ(unnamed[1].title, " Guides");
}

// The identity and the opener are set through static calls and would outlast a test, so the
// destructor sets both again. The opener's lambda holds this fixture's address and has to be
// replaced before `opened` is destroyed.
class HelpMenuTest : public testing::Test {
protected:
    HelpMenuTest() {
        VorlanexAppIdentity::configure("beamwisp", "Beamwisp");
        VorlanexLinkOpener::replace([this](const QUrl& url) { opened.push_back(url); });
    }
    ~HelpMenuTest() override {
        VorlanexLinkOpener::replace({});
        VorlanexAppIdentity::configure("vorlanex", "Vorlanex");
    }
    std::vector<QUrl> opened;
};

TEST_F(HelpMenuTest, SubmenuHoldsSevenItemsAndOpensExactlyTheChosenLink) {
    const beamwisp::MenuItem item = VorlanexHelpMenu::makeItem("Help");
    EXPECT_EQ(item.label, "Help");
    ASSERT_EQ(item.children.size(), 7u);
    std::vector<std::string> texts;
    for (const auto& child : item.children) texts.push_back(child.isSeparator ? "-" : child.label);
    EXPECT_EQ(texts, (std::vector<std::string>{"Beamwisp Documentation", "Beamwisp Guides", "Contact Support", "-",
                                               "Vorlanex Website", "Terms of Use", "Privacy Policy"}));
    item.children[1].activate();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], VorlanexLinks::guides("beamwisp"));
}

TEST_F(HelpMenuTest, CommandsStartWithASeparator) {
    QObject parent;
    const auto commands = VorlanexHelpMenu::commands(&parent);
    ASSERT_EQ(commands.size(), 8);
    EXPECT_TRUE(commands[0]->isSeparator());
}

TEST_F(HelpMenuTest, AboutShowsFiveLinksWithoutTheWebSite) {
    VorlanexAboutModel about("Beamwisp", "Keep Awake", {});
    EXPECT_EQ(about.linkTitles(), (QStringList{"Docs", "Guides", "Support", "Terms", "Privacy"}));
    // Index 4 is Privacy, the last of the five. Index 5 is one past the end and must open nothing,
    // so a single URL is recorded.
    about.openLink(4);
    about.openLink(5);  // no such link
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], VorlanexLinks::privacy());
}

// The build is added in parentheses only if it is not empty and differs from the version. An empty
// version becomes 1.0 before that comparison, so "" with build "1.0" gives plain "Version 1.0".
TEST(VorlanexAboutModelTest, VersionText) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"2.1", "57", "Version 2.1 (57)"}, {"2.1", "2.1", "Version 2.1"}, {"", "57", "Version 1.0 (57)"},
        {"", "1.0", "Version 1.0"},        {"", "", "Version 1.0"},
    };
    for (const auto& [shortVersion, build, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(VorlanexAboutModel::versionText(shortVersion, build), text);
    }
}

}  // namespace
}  // namespace vorlanex
