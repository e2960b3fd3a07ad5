/*
 * Checks the agents section of the settings against in-memory defaults and a fake watch. The
 * section has two sources: the switches, the cool-down and the choices made in the pickers go to
 * the defaults, while the session list and the per-agent rows come from the two functions the
 * watch hands over. A choice is therefore stored first and shows in its row only once the watch's
 * settings carry it and watchChanged() has been called. The static storeTracking() and
 * sessionRow() are tested on their own, from tables of cases.
 */
#include "Beamwisp/Views/AgentViews/AgentsSettingsSectionModel.hpp"

#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace beamwisp {
namespace {

// A fixed time, so the sessions do not depend on when the tests run.
const Date kSectionNow = test::utcDate("2024-06-14T09:00:00Z");

// Gets the session from a real tracker fed with one sample, so its id is the tracker's own: pid 10
// is expected as "agent.10" below. The activity is overwritten afterwards, which lets a case name
// any state, even ended, without the samples that would lead to it. A new tracker for each call
// keeps the sessions apart.
AgentSession sectionSession(std::int32_t pid, std::string agentID, AgentActivity activity,
                            std::optional<std::string> cwd) {
    AgentActivityTracker tracker;
    tracker.update({AgentSample{pid, agentID, cwd, 0}}, kSectionNow);
    AgentSession made = tracker.list().at(0);
    made.activity = activity;
    return made;
}

// A stand-in for the agent watch: the test sets its sessions and settings and says when.
struct FakeAgentWatch {
    std::vector<AgentSession> sessions;
    AgentSettings settings;
    // Both functions capture this and copy the field at the time of the call, so a test changes
    // what the section sees by assigning to sessions or settings. The fake must stay in place for
    // as long as the section may call them.
    AgentsSettingsSectionModel::Watch watch() {
        return {[this] { return sessions; }, [this] { return settings; }};
    }
};

class AgentsSettingsSectionModelTest : public ::testing::Test {
protected:
    // The order of these members matters: the defaults are built on the center, and the section on
    // the defaults and the agents. Destruction runs backwards, so the section goes before what it
    // uses.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    FakeAgentWatch agents;
    std::unique_ptr<AgentsSettingsSectionModel> section =
        std::make_unique<AgentsSettingsSectionModel>(*defaults, agents.watch());

    // With no dictionary stored this returns one with the key "<absent>", so that a missing value
    // is not taken for an empty dictionary. The case below that expects {} passes only if an empty
    // dictionary was really written.
    PropertyListValue::Dictionary storedTracking() const {
        return defaults->dictionary(BeamwispDefaults::agentsTracking)
            .value_or(PropertyListValue::Dictionary{{"<absent>", 0LL}});
    }
};

// With no defaults the feature is off; the values it then shows are 5 minutes, notifications off
// and the away summary on.
TEST_F(AgentsSettingsSectionModelTest, TheFallbacksWithNothingStored) {
    EXPECT_EQ(section->enabled()->value(), false);
    EXPECT_EQ(section->cooldownChoices(), (QStringList{"2 min", "5 min", "15 min"}));
    EXPECT_EQ(section->cooldownIndex(), 1);
    EXPECT_EQ(section->notify()->value(), false);
    EXPECT_EQ(section->recap()->value(), true);
    EXPECT_EQ(section->texts().value("cooldown").toString(), "Agent cool-down");
    EXPECT_EQ(section->texts().value("enabledDetail").toString(),
              "Spots tools like Claude Code, Codex and Aider by their activity. Nothing leaves your computer.");

    section->enabled()->setValue(true);
    // Index 2 is "15 min" and is stored as the integer 15: the defaults hold the minutes, not the
    // index.
    section->setCooldownIndex(2);
    EXPECT_EQ(defaults->object(BeamwispDefaults::agentsEnabled), PropertyListValue(true));
    EXPECT_EQ(defaults->object(BeamwispDefaults::agentsCooldown), PropertyListValue(15LL));
    EXPECT_EQ(section->cooldownIndex(), 2);
    // A cool-down that is none of the choices selects none.
    defaults->set(BeamwispDefaults::agentsCooldown, 7LL);
    // The 7 was written straight to the defaults, so the index has to follow the stored value and
    // not the last choice made through the section.
    EXPECT_EQ(section->cooldownIndex(), -1);
}

// Keep Awake is stored as the lack of an entry; the other two choices are stored as text. The old
// entries survive only if every value is text: storing ignore for aider over claude "ignore" and
// codex 3 leaves aider's entry alone.
TEST_F(AgentsSettingsSectionModelTest, StoringAnAgentsChoice) {
    struct TrackingCase {
        const char* name;
        // nullopt means that the key is not there at all, which differs from an empty dictionary.
        std::optional<PropertyListValue> before;
        const char* agent;
        AgentTracking choice;
        PropertyListValue::Dictionary after;
    };
    const PropertyListValue::Dictionary two{{"claude", std::string("ignore")}, {"codex", std::string("trackOnly")}};
    const TrackingCase cases[] = {
        {"Keep Awake removes the agent's entry",
         two,
         "claude",
         AgentTracking::hold,
         {{"codex", std::string("trackOnly")}}},
        {"Keep Awake for an agent without one stores the dictionary unchanged", two, "aider", AgentTracking::hold, two},
        {"Track Only sets the entry",
         two,
         "claude",
         AgentTracking::trackOnly,
         {{"claude", std::string("trackOnly")}, {"codex", std::string("trackOnly")}}},
        {"nothing stored", std::nullopt, "codex", AgentTracking::ignore, {{"codex", std::string("ignore")}}},
        {"a value that is not text wipes the others",
         PropertyListValue::Dictionary{{"claude", std::string("ignore")}, {"codex", 3LL}},
         "aider",
         AgentTracking::ignore,
         {{"aider", std::string("ignore")}}},
        {"and an empty one for Keep Awake",
         PropertyListValue::Dictionary{{"claude", std::string("ignore")}, {"codex", true}},
         "claude",
         AgentTracking::hold,
         {}},
        {"a value that is no dictionary at all",
         PropertyListValue(std::string("hold")),
         "codex",
         AgentTracking::trackOnly,
         {{"codex", std::string("trackOnly")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start, as the defaults still hold what the case before stored.
        if (c.before)
            defaults->set(BeamwispDefaults::agentsTracking, *c.before);
        else
            defaults->removeObject(BeamwispDefaults::agentsTracking);
        AgentsSettingsSectionModel::storeTracking(*defaults, c.agent, c.choice);
        EXPECT_EQ(storedTracking(), c.after);
    }
    // From a row's picker, by the index of its choice.
    defaults->removeObject(BeamwispDefaults::agentsTracking);
    // Choice 2 is Ignore, counted in the order of trackingChoices(): Keep Awake, Track Only,
    // Ignore.
    section->setTracking("gemini", 2);
    EXPECT_EQ(storedTracking(), (PropertyListValue::Dictionary{{"gemini", std::string("ignore")}}));
}

// The folder is the last part of the path: "/home/u/api" gives "api", and "/" gives an empty text.
// The help is the full path, or the name when there is no path. The accessible name joins name,
// folder and state with commas and skips an empty folder, so no stray comma is left.
TEST_F(AgentsSettingsSectionModelTest, SessionRows) {
    struct RowCase {
        const char* name;
        AgentSession session;
        AgentTracking tracking;
        QVariantMap row;
    };
    // An id the catalogue lacks serves as the name itself. Only trackOnly adds a suffix to the
    // state; the rows with hold and ignore show the plain state.
    const RowCase cases[] = {
        {"working, tracked only",
         sectionSession(10, "claude", AgentActivity::working, "/home/u/api"),
         AgentTracking::trackOnly,
         {{"id", "agent.10"},
          {"symbol", "circle.fill"},
          {"tint", "ember"},
          {"name", "Claude Code"},
          {"folder", "api"},
          {"state", "Working \u00b7 Track Only"},
          {"help", "/home/u/api"},
          {"accessibleName", "Claude Code, api, Working \u00b7 Track Only"}}},
        {"an agent the catalogue lacks, without a folder",
         sectionSession(11, "mystery", AgentActivity::waiting, std::nullopt),
         AgentTracking::hold,
         {{"id", "agent.11"},
          {"symbol", "pause.circle"},
          {"tint", "secondary"},
          {"name", "mystery"},
          {"folder", ""},
          {"state", "Waiting"},
          {"help", "mystery"},
          {"accessibleName", "mystery, Waiting"}}},
        {"needing the user",
         sectionSession(12, "codex", AgentActivity::needsInput, "/srv"),
         AgentTracking::hold,
         {{"id", "agent.12"},
          {"symbol", "exclamationmark.bubble.fill"},
          {"tint", "ember"},
          {"name", "Codex"},
          {"folder", "srv"},
          {"state", "Needs You"},
          {"help", "/srv"},
          {"accessibleName", "Codex, srv, Needs You"}}},
        {"finished",
         sectionSession(13, "aider", AgentActivity::ended, "/"),
         AgentTracking::ignore,
         {{"id", "agent.13"},
          {"symbol", "checkmark.circle"},
          {"tint", "secondary"},
          {"name", "Aider"},
          {"folder", ""},
          {"state", "Finished"},
          {"help", "/"},
          {"accessibleName", "Aider, Finished"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is compared, so a key added to the row or dropped from it fails here too.
        EXPECT_EQ(AgentsSettingsSectionModel::sessionRow(c.session, c.tracking), c.row);
    }
}

// The sessions and the per-agent choices are the watch's, in its order, and follow it when it
// says so: a choice shows once the watch has read the settings again.
TEST_F(AgentsSettingsSectionModelTest, SessionsAndChoicesFollowTheWatch) {
    EXPECT_TRUE(section->sessions().isEmpty());
    const auto& catalog = AgentKind::catalog();
    ASSERT_EQ(section->trackingRows().size(), static_cast<qsizetype>(catalog.size()));
    // The rows keep the catalogue's order. Index 0 is Keep Awake, the choice for an agent the
    // settings do not mention.
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const auto row = section->trackingRows().at(static_cast<qsizetype>(i)).toMap();
        EXPECT_EQ(row.value("id").toString().toStdString(), catalog[i].id);
        EXPECT_EQ(row.value("name").toString().toStdString(), catalog[i].name);
        EXPECT_EQ(row.value("index").toInt(), 0);
    }
    EXPECT_EQ(section->trackingChoices(), (QStringList{"Keep Awake", "Track Only", "Ignore"}));

    // This reaches the defaults, but the fake's settings are still empty, so the row stays at 0.
    section->setTracking("codex", 1);
    EXPECT_EQ(section->trackingRows().at(1).toMap().value("index").toInt(), 0) << "not read by the watch yet";
    agents.settings.tracking = {{"codex", AgentTracking::trackOnly}};
    // The higher pid comes first on purpose: a section that sorted by pid would fail the checks on
    // the order below.
    agents.sessions = {sectionSession(21, "codex", AgentActivity::working, "/home/u/b"),
                       sectionSession(20, "claude", AgentActivity::waiting, "/home/u/a")};
    section->watchChanged();
    // The checks on row 1 are about codex only while it is the catalogue's second entry.
    ASSERT_EQ(catalog.at(1).id, "codex");
    EXPECT_EQ(section->trackingRows().at(1).toMap().value("index").toInt(), 1);
    ASSERT_EQ(section->sessions().size(), 2);
    EXPECT_EQ(section->sessions().at(0).toMap().value("state").toString(), "Working \u00b7 Track Only");
    EXPECT_EQ(section->sessions().at(1).toMap().value("id").toString(), "agent.20");
}

}  // namespace
}  // namespace beamwisp
