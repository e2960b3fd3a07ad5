#include "Beamwisp/Views/AwakeExplainer/ExplainerSectionModel.hpp"

#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Services/SystemServices/DesktopFileManager.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerRowModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerTexts.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/ListedAwakeSources.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Linux/FakeFileManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::utcDate;

const Date kNow = utcDate("2024-06-14T12:00:00Z");

SystemAssertion assertion(const char* type, const char* name) {
    SystemAssertion made;
    made.type = type;
    made.name = name;
    return made;
}

struct SubtitleCase {
    const char* name;
    std::optional<std::string> purpose;
    std::optional<Date> since;
    const char* subtitle;
};

TEST(ExplainerTextsTest, TheSubtitleJoinsPurposeAndAge) {
    const SubtitleCase cases[] = {
        {"purpose and age", "playing video", kNow.adding(-600), "Playing video \u00B7 for 10 min"},
        {"purpose alone", "in a call", std::nullopt, "In a call"},
        {"age alone", std::nullopt, kNow.adding(-7500), "for 2h 05m"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AwakeReport::Entry entry;
        entry.purpose = c.purpose;
        entry.since = c.since;
        EXPECT_EQ(ExplainerTexts::subtitle(entry, kNow), c.subtitle);
    }
}

TEST(ExplainerTextsTest, TheTooltipHasALinePerAssertion) {
    AwakeReport::Entry entry;
    entry.assertions = {assertion("PreventSystemSleep", "Playing video"),
                        assertion("PreventUserIdleDisplaySleep", "Presenting"),
                        assertion("PreventUserIdleSystemSleep", "")};
    // An assertion without a name shows its type after the label.
    EXPECT_EQ(ExplainerTexts::assertionLines(entry),
              "Prevents all sleep: Playing video\nKeeps the display on: Presenting\n"
              "Prevents idle sleep: PreventUserIdleSystemSleep");
}

TEST(ExplainerTextsTest, TheMoreLineCountsTheEntriesLeftOut) {
    EXPECT_EQ(ExplainerTexts::moreLine(7, 5), "And 2 more");
    EXPECT_EQ(ExplainerTexts::moreLine(6, 5), "And 1 more");
    EXPECT_EQ(ExplainerTexts::moreLine(5, 5), "");
    EXPECT_EQ(ExplainerTexts::moreLine(0, 5), "");
    EXPECT_EQ(ExplainerTexts::revealLabel("Player"), "Reveal Player in File Manager");
}

class ExplainerSectionTest : public ::testing::Test {
protected:
    void read() {
        explainer.refresh();
        ASSERT_TRUE(test::settleTogether(queue, mainQueue));
    }
    std::vector<ExplainerRowModel*> rows() const {
        std::vector<ExplainerRowModel*> found;
        for (auto* row : section.rows()) found.push_back(qobject_cast<ExplainerRowModel*>(row));
        return found;
    }
    static std::vector<test::ListedAwakeSources::Owner> owners(int count) {
        std::vector<test::ListedAwakeSources::Owner> listed;
        for (int i = 0; i < count; ++i)
            listed.push_back({100 + i, "tool" + std::to_string(i), fs::path("/usr/bin/tool" + std::to_string(i))});
        return listed;
    }

    test::ScopedUserContext user{kNow, *TimeZone::named("Europe/London"), Locale("en_GB")};
    test::PrivateBus session;
    test::FakeFileManager fileManager{session};
    PollLoop loop;
    Bus client = [this] {
        Bus bus = session.connect();
        bus.attach(loop);
        return bus;
    }();
    DesktopFileManager files{loop, &client, "/nonexistent/xdg-open", test::patience};
    AppIconCache icons{{[](const std::string&) { return std::nullopt; }, [](const fs::path&) { return QImage(); }}};
    ManualMainQueue mainQueue;
    SerialQueue queue{"test.explainer"};
    std::shared_ptr<test::ListedAwakeSources> sources = std::make_shared<test::ListedAwakeSources>();
    Date clock = kNow;
    AwakeExplainer explainer{{loop, mainQueue, [this] { return clock; }, queue, sources, icons, 1}};
    ExplainerSectionModel section{explainer, 5, files};
};

TEST_F(ExplainerSectionTest, AtMostMaxRowsAndALineForTheRest) {
    EXPECT_EQ(section.title(), "Also Keeping This Computer Awake");
    EXPECT_TRUE(section.isEmpty());
    EXPECT_EQ(section.emptyText(), "Nothing else right now.");
    QSignalSpy rowChanges(&section, &ExplainerSectionModel::rowsChanged);

    sources->set(owners(7));
    read();
    ASSERT_EQ(rows().size(), 5u);
    EXPECT_EQ(section.moreText(), "And 2 more");
    EXPECT_EQ(rows()[0]->name(), "tool0");
    const auto firstRows = rows();

    sources->set(owners(5));
    clock = clock.adding(5);
    read();
    EXPECT_EQ(rows(), firstRows);  // the same owners keep their rows
    EXPECT_EQ(section.moreText(), "");
    EXPECT_EQ(rowChanges.count(), 2);

    clock = clock.adding(5);
    read();  // nothing new: no change told
    EXPECT_EQ(rowChanges.count(), 2);

    sources->set({});
    read();
    EXPECT_TRUE(section.isEmpty());
    EXPECT_TRUE(section.traps().isEmpty());
}

TEST_F(ExplainerSectionTest, ARowShowsItsOwnerAndRevealsItsLocation) {
    sources->set({{100, "Player", fs::path("/opt/Player Files/player"), true}, {200, "ghost", std::nullopt}}, true);
    explainer.setIsLaptop(true);
    read();
    ASSERT_EQ(rows().size(), 2u);
    ExplainerRowModel* player = rows()[0];
    EXPECT_EQ(player->name(), "Player");
    EXPECT_EQ(player->subtitle(), "Keeping the display on");
    EXPECT_EQ(player->toolTip(), "Keeps the display on: Working");
    EXPECT_EQ(player->symbol(), "display");
    EXPECT_FALSE(player->hasIcon());  // an executable, no application
    EXPECT_TRUE(player->canReveal());
    EXPECT_EQ(player->revealName(), "Reveal Player in File Manager");
    EXPECT_EQ(player->revealHelp(), "Reveal in File Manager");

    ExplainerRowModel* ghost = rows()[1];
    EXPECT_EQ(ghost->symbol(), "gearshape");
    EXPECT_FALSE(ghost->canReveal());
    ghost->reveal();  // nothing to show

    player->reveal();
    ASSERT_TRUE(loop.runUntil([&] { return !fileManager.shownURIs().empty(); }, test::patience));
    EXPECT_EQ(fileManager.shownURIs(), std::vector<std::string>{"file:///opt/Player%20Files/player"});

    // The lid's line, in the user's words.
    ASSERT_EQ(section.traps().size(), 1);
    const auto lid = section.traps()[0].toMap();
    EXPECT_EQ(lid["id"].toString(), "lid");
    EXPECT_EQ(lid["symbol"].toString(), "laptopcomputer");
    EXPECT_EQ(lid["text"].toString().toStdString(),
              SleepTrap::lidClosed().text(kNow, test::calendarIn("Europe/London"), Locale("en_GB")));
}

}  // namespace
}  // namespace beamwisp
