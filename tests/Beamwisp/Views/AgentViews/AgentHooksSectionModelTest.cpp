/*
 * Drives the section model over real hook connections that write into a temporary home, while the
 * clock, the main queue and the file opener are test doubles. A click goes from the model to the
 * connections' own queue, and its outcome comes back through the manual main queue. A test
 * therefore has to settle both queues before it reads a result from the rows. The model and the
 * test share the same connections, so rows can be compared with the last change and the last
 * error.
 */
#include "Beamwisp/Views/AgentViews/AgentHooksSectionModel.hpp"

#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Beamwisp/RecordingSessionServices.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QVariantMap>

#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// The section over the real hook connections, in a temporary home where Claude and Gemini are
// set up.
class AgentHooksSectionModelTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The installer needs the home's path, and
    // the connections need the installer, clock, queue and files, so keep each one below what it
    // uses.
    test::TemporaryFolder home;
    test::ManualWallClock clock{test::utcDate("2024-06-14T09:00:00Z")};
    ManualMainQueue mainQueue;
    test::RecordingFiles files;
    AgentHookInstaller installer =
        AgentHookConnections::installer(home.path(), home.path() / "data", "/opt/beamwisp/beamwisp", TimeZone::utc());
    AgentHookConnections connections{installer, {clock, mainQueue, files}};
    const AgentHookTarget& claude = AgentHookTarget::claude();
    const AgentHookTarget& gemini = AgentHookTarget::gemini();

    // Only the folders are made, without a settings file inside. That is enough for a target to
    // read "Not Connected" instead of "Not Installed".
    void SetUp() override {
        fs::create_directories(home.path() / ".claude");
        fs::create_directories(home.path() / ".gemini");
    }
    // Runs the connections' queue and the main queue together until both are done. A failed
    // assertion here leaves only this helper, so the calling test still runs on.
    void settle() { ASSERT_TRUE(test::settleTogether(connections.queue(), mainQueue)); }

    // Finds a row by target id rather than by position. An unknown id gives an empty map, whose
    // values are invalid and read as false or as an empty string.
    static QVariantMap rowOf(const AgentHooksSectionModel& section, const AgentHookTarget& target) {
        for (const auto& row : section.rows()) {
            if (row.toMap()["id"].toString() == QString::fromStdString(target.id)) return row.toMap();
        }
        return {};
    }
    // True as soon as one button can be pressed, so expecting false means that the whole row is
    // disabled.
    static bool buttonsEnabled(const QVariantMap& row) {
        const auto buttons = row["buttons"].toList();
        return std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.toMap()["enabled"].toBool(); });
    }
};

TEST_F(AgentHooksSectionModelTest, RowsFollowTheCatalogueAndReadCheckingUntilTheFirstRefreshAnswers) {
    AgentHooksSectionModel section(connections);
    // The rows are there right after construction, before any status is known. The sizes are
    // asserted first because the loop uses one index for both lists.
    ASSERT_EQ(section.rows().size(), static_cast<qsizetype>(AgentHookTarget::all().size()));
    for (qsizetype i = 0; i < section.rows().size(); ++i) {
        const QVariantMap row = section.rows()[i].toMap();
        const AgentHookTarget& target = AgentHookTarget::all()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(target.id);
        EXPECT_EQ(row["id"].toString().toStdString(), target.id);
        EXPECT_EQ(row["statusWord"], "Checking");
        EXPECT_EQ(row["toolTip"].toString().toStdString(), target.name);
        EXPECT_FALSE(buttonsEnabled(row));
    }
    // The first refresh is asked once the event loop runs.
    QCoreApplication::processEvents();
    // Running the event loop only starts the refresh; the answer arrives once both queues have
    // been worked through.
    settle();
    EXPECT_EQ(rowOf(section, claude)["statusWord"], "Not Connected");
    EXPECT_TRUE(buttonsEnabled(rowOf(section, claude)));
}

TEST_F(AgentHooksSectionModelTest, TwoQuickConnectClicksRunOneOperationAndTheRowWorksUntilTheResult) {
    AgentHooksSectionModel section(connections);
    QCoreApplication::processEvents();
    settle();
    {
        // The gate holds the connections' queue for this block, so the first connect cannot finish
        // before the second click or before the row is read. It has to go out of scope before
        // settle, which needs that queue to move.
        test::QueueGate gate(connections.queue());
        section.connectTarget("claude");
        section.connectTarget("claude");
        const QVariantMap row = rowOf(section, claude);
        EXPECT_TRUE(row["working"].toBool());
        EXPECT_FALSE(buttonsEnabled(row));
        EXPECT_FALSE(row["result"].isValid());
    }
    settle();
    const QVariantMap row = rowOf(section, claude);
    EXPECT_FALSE(row["working"].toBool());
    EXPECT_EQ(row["statusWord"], "Connected");
    const QVariantMap result = row["result"].toMap();
    EXPECT_EQ(result["summary"].toString().toStdString(), connections.lastChange()->summary());
    // This also shows that the second click was dropped. Had it run, it would have found the hooks
    // in place, and the last change would have no links, as the end of this test shows.
    EXPECT_TRUE(result["show"].toBool());
    EXPECT_TRUE(result["undo"].toBool());
    EXPECT_EQ(connections.lastChange()->action, AgentHookChange::Action::connect);

    // A second connect finds everything in place: its result row has no links.
    section.connectTarget("claude");
    section.connectTarget("claude");
    settle();
    EXPECT_FALSE(rowOf(section, claude)["result"].toMap()["show"].toBool());
}

TEST_F(AgentHooksSectionModelTest, AFailureAndAChangeShowUnderTheirTargetsAndOneDismissClearsBoth) {
    AgentHooksSectionModel section(connections);
    section.connectTarget("claude");
    settle();
    // Makes Gemini's settings unreadable as JSON so that connecting fails. The temporary stream
    // closes at the end of the statement, so the text is on disk before the connect reads it.
    std::ofstream(installer.url(gemini)) << "{not json";
    section.connectTarget("gemini");
    settle();
    // A failure for one target leaves the earlier change of another in place, so both are held at
    // once and each must appear only in its own row.
    ASSERT_TRUE(connections.lastChange() && connections.lastError());
    EXPECT_TRUE(rowOf(section, claude)["result"].isValid());
    EXPECT_EQ(rowOf(section, claude)["error"], "");
    EXPECT_TRUE(rowOf(section, gemini)["error"].toString().startsWith("Nothing was changed. "));
    EXPECT_FALSE(rowOf(section, gemini)["result"].isValid());

    section.dismiss();
    EXPECT_FALSE(rowOf(section, claude)["result"].isValid());
    EXPECT_EQ(rowOf(section, gemini)["error"], "");
}

TEST_F(AgentHooksSectionModelTest, AnErrorWinsOverAChangeOfTheSameTarget) {
    AgentHooksSectionModel section(connections);
    section.connectTarget("claude");
    settle();
    // Taken as a copy, so the later comparison is with the change as it was before the failure.
    const AgentHookChange connected = *connections.lastChange();
    // A failure of the same target, made by hand: the change stays.
    connections.perform(claude, [](const AgentHookInstaller&, const AgentHookTarget&, Date) -> AgentHookChange {
        // The connections catch this error and keep it as the last error, so it reaches the row
        // like a failure of the installer itself.
        throw AgentHookError{"the disk is full"};
    });
    settle();
    ASSERT_EQ(connections.lastChange(), connected);
    ASSERT_TRUE(connections.lastError());
    const QVariantMap row = rowOf(section, claude);
    EXPECT_EQ(row["error"].toString().toStdString(), connections.lastError()->message);
    // The change is still held by the connections; the row merely hides it while an error for the
    // same target is present.
    EXPECT_FALSE(row["result"].isValid());
}

TEST_F(AgentHooksSectionModelTest, AnUndoOffersNoUndoAndTheSheetShowsTheLastChangesDiff) {
    // Starting from an existing file makes the undo a real edit: connecting adds lines to it and
    // the undo takes them out, which gives the diff the removed lines looked for below.
    std::ofstream(installer.url(claude)) << "{\"theme\": \"dark\"}\n";
    AgentHooksSectionModel section(connections);
    section.connectTarget("claude");
    settle();
    section.undo();
    settle();
    ASSERT_EQ(connections.lastChange()->action, AgentHookChange::Action::undo);
    const QVariantMap result = rowOf(section, claude)["result"].toMap();
    EXPECT_TRUE(result["show"].toBool());
    EXPECT_FALSE(result["undo"].toBool());
    EXPECT_EQ(result["backup"].toBool(), connections.lastChange()->backup.has_value());

    // Counts three signals by the end: one for opening the sheet, one for the contrast change,
    // which alters the opacity of the lines, and one for closing it.
    QSignalSpy shown(&section, &AgentHooksSectionModel::shownChangeChanged);
    section.showChanges();
    EXPECT_TRUE(section.changesShown());
    EXPECT_EQ(section.changesPath(), "~/" + QString::fromStdString(claude.configPath));
    const QVariantList lines = section.diffLines();
    ASSERT_FALSE(lines.isEmpty());
    const auto removed =
        std::find_if(lines.begin(), lines.end(), [](const auto& line) { return line.toMap()["background"] == "red"; });
    ASSERT_NE(removed, lines.end());
    EXPECT_DOUBLE_EQ(removed->toMap()["opacity"].toDouble(), 0.16);
    EXPECT_TRUE(removed->toMap()["accessibleName"].toString().startsWith("Removed: "));
    section.setIncreasedContrast(true);
    // The iterator belongs to the list copied earlier, so only its offset is used to find the same
    // line in the newly built list. The contrast setting must not change the number or order of
    // lines.
    EXPECT_DOUBLE_EQ(section.diffLines()[removed - lines.begin()].toMap()["opacity"].toDouble(), 0.32);

    section.closeChanges();
    EXPECT_FALSE(section.changesShown());
    EXPECT_TRUE(section.diffLines().isEmpty());
    EXPECT_EQ(shown.count(), 3);
}

TEST_F(AgentHooksSectionModelTest, ShowBackupsOpensTheBackupsFolder) {
    AgentHooksSectionModel section(connections);
    section.showBackups();
    // The double records the path instead of opening a folder. The size is asserted first because
    // the next line reads element 0.
    ASSERT_EQ(files.opened.size(), 1U);
    EXPECT_EQ(files.opened[0], installer.backups());
}

}  // namespace
}  // namespace beamwisp
