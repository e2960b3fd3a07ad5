/*
 * Tests the model of the onboarding page and the model of its notifications row. The page tests
 * start the fixture's keep-awake model, build a page over it and the defaults, then choose cards
 * or change state outside the page and check texts, selection and stored keys. The row tests hold
 * back each permission answer, so they decide when it arrives and in which order.
 */
#include "Beamwisp/Views/OnboardingView/OnboardingViewModel.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"

#include <QSignalSpy>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace beamwisp {
namespace {

class OnboardingViewModelTest : public test::KeepAwakeModelFixture {
protected:
    // Replaces the current page, so a reference from an earlier call dangles. The tests call
    // started() first, because the page is built on the fixture's model. Without an argument the
    // page has no arrow.
    OnboardingViewModel& page(std::optional<double> arrowX = std::nullopt) {
        m_page = std::make_unique<OnboardingViewModel>(*model, *defaults, arrowX, [this] { ++dones; });
        return *m_page;
    }
    // The caption of the one highlighted legend cell; "" when none or several are.
    static QString highlighted(const OnboardingViewModel& view) {
        QString found;
        int count = 0;
        for (const auto& cell : view.legend()) {
            const auto map = cell.toMap();
            if (!map.value("current").toBool()) continue;
            found = map.value("caption").toString();
            ++count;
        }
        // Two highlighted cells give "" as well, so a legend that forgets to clear the old cell
        // fails the test and does not pass on the strength of the last match.
        return count == 1 ? found : QString();
    }
    // One flag for each card in display order, so a flag's position is the number that choose()
    // takes.
    static std::vector<bool> selection(const OnboardingViewModel& view) {
        std::vector<bool> selected;
        for (const auto& card : view.setups()) selected.push_back(card.toMap().value("selected").toBool());
        return selected;
    }
    // Empty when there is no value or it is not a boolean. Comparing with false therefore also
    // proves that a value is there.
    std::optional<bool> storedBool(const char* key) const {
        const auto value = defaults->object(key);
        const bool* flag = value ? value->asBool() : nullptr;
        return flag ? std::optional<bool>(*flag) : std::nullopt;
    }

    // Counts calls of the action the page is given for closing its window.
    int dones = 0;
    // A member of the derived class, so it is destroyed before the fixture's model and defaults,
    // which it refers to.
    std::unique_ptr<OnboardingViewModel> m_page;
};

TEST_F(OnboardingViewModelTest, TheArrowStaysUnderTheIconWithinTheHeadersCorners) {
    struct Case {
        const char* name;
        double arrowX;
        double offset;
    };
    // The offset is the arrow's position less 12, held between 76 and 488. So 260 gives 248, while
    // 10 would give -2 and becomes 76, and 600 would give 588 and becomes 488. At 88 and 500 the
    // result meets the limits exactly.
    const Case cases[] = {
        {"icon near the left edge", 10, 76},        {"icon centred", 260, 248},
        {"icon beyond the right edge", 600, 488},   {"first place the arrow follows", 88, 76},
        {"last place the arrow follows", 500, 488},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnboardingViewModel::arrowOffset(c.arrowX), c.offset);
    }
}

TEST_F(OnboardingViewModelTest, WithoutAnArrowTheAdviceStartsOpen) {
    started();
    EXPECT_FALSE(page().hasArrow());
    EXPECT_TRUE(m_page->showsHelp());
    EXPECT_EQ(m_page->helpValue(), "Expanded");
    // This builds a second page, and m_page refers to that one from here on. With an arrow
    // pointing at the icon the advice starts closed.
    EXPECT_TRUE(page(260).hasArrow());
    EXPECT_EQ(m_page->arrowOffset(), 248);
    EXPECT_FALSE(m_page->showsHelp());
    m_page->toggleHelp();
    EXPECT_TRUE(m_page->showsHelp());
}

// The legend highlights the state the status icon shows, and follows it while the page is open.
TEST_F(OnboardingViewModelTest, TheLegendHighlightsTheIconsStateAsItChanges) {
    // Set before started(), so the model begins on battery with enough charge not to pause.
    power.reading = test::unplugged(50);
    started();
    OnboardingViewModel& view = page();
    // Attached after the page is built, so it counts the changes that follow. Three states come
    // after the first one, and a step may signal more than once, hence at least 3.
    QSignalSpy changes(&view, &OnboardingViewModel::changed);
    EXPECT_EQ(highlighted(view), "Sleep Allowed");
    addRule();
    EXPECT_EQ(highlighted(view), "Automatic");
    model->start(AwakeDuration::indefinitely());
    settle();
    EXPECT_EQ(highlighted(view), "Awake");
    // Falling to 10 percent pauses the session started above, so "Paused" takes over from "Awake"
    // although the session was set to run indefinitely.
    power.change(test::unplugged(10));
    settle();
    EXPECT_EQ(highlighted(view), "Paused");
    EXPECT_GE(changes.count(), 3);
    QStringList captions;
    for (const auto& cell : view.legend()) captions << cell.toMap().value("caption").toString();
    // The cells keep this fixed order whichever is highlighted; the states were visited in a
    // different one.
    EXPECT_EQ(captions, (QStringList{"Sleep Allowed", "Awake", "Automatic", "Paused"}));
}

TEST_F(OnboardingViewModelTest, WithNoSetupChosenTheSubtitleFollowsTheLeftClick) {
    started();
    OnboardingViewModel& view = page();
    // Nothing is selected on behalf of the user, so the subtitle has no setup to go by and is
    // taken from the left-click setting.
    EXPECT_EQ(selection(view), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(view.summary().isEmpty());
    defaults->set(BeamwispDefaults::leftClick, std::string("toggle"));
    settle();
    EXPECT_EQ(view.subtitle(), "Click the wisp to keep your computer awake. There's no taskbar button.");
    defaults->set(BeamwispDefaults::leftClick, std::string("openPanel"));
    settle();
    EXPECT_EQ(view.subtitle(), "Click the wisp to open its panel. There's no taskbar button.");
}

// Agents, then Just a Switch: each choice writes its keys at once, and leaving agents turns them
// off again.
TEST_F(OnboardingViewModelTest, ChoosingSetupsWritesTheirKeysAtOnce) {
    started();
    OnboardingViewModel& view = page();
    // Card 2 is the agents setup. The keys are read straight after the call, without settle(),
    // since the choice has to be stored by the time it returns.
    view.choose(2);
    EXPECT_EQ(defaults->string(BeamwispDefaults::leftClick), "openPanel");
    EXPECT_EQ(storedBool(BeamwispDefaults::keepDisplayOn), false);
    EXPECT_EQ(storedBool(BeamwispDefaults::agentsEnabled), true);
    EXPECT_EQ(defaults->string(Onboarding::setupKey), "agents");
    EXPECT_EQ(selection(view), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view.summary(),
              "Left-click opens the panel \u00B7 coding agents keep it awake \u00B7 the display may sleep");
    EXPECT_EQ(view.summaryAccessibleName(), "Set up: " + view.summary());
    // Each card carries the line its choice shows, chosen or not, for the page to keep room for.
    const QVariantList cards = view.setups();
    EXPECT_EQ(cards[2].toMap().value("summary").toString(), view.summary());
    EXPECT_EQ(cards[0].toMap().value("summary").toString(),
              "Left-click keeps your computer awake \u00B7 the display stays on");
    EXPECT_EQ(view.subtitle(), "Click the wisp to open its panel. There's no taskbar button.");

    // Agents are on from the choice above, so this card has to write false over it. Card 1, chosen
    // with agents never set, leaves that key without a stored value, as the next test shows.
    view.choose(0);
    EXPECT_EQ(defaults->string(BeamwispDefaults::leftClick), "toggle");
    EXPECT_EQ(storedBool(BeamwispDefaults::keepDisplayOn), true);
    EXPECT_EQ(storedBool(BeamwispDefaults::agentsEnabled), false);
    EXPECT_EQ(defaults->string(Onboarding::setupKey), "justSwitch");
    EXPECT_EQ(selection(view), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(view.subtitle(), "Click the wisp to keep your computer awake. There's no taskbar button.");
    EXPECT_FALSE(Onboarding::chosenSetup(*defaults) == std::nullopt);
    EXPECT_TRUE(Onboarding::shouldShow(*defaults)) << "the page never marks onboarding as shown";
}

// A click on the card already chosen writes its setup again, over a change made meanwhile.
TEST_F(OnboardingViewModelTest, ClickingTheChosenCardAppliesItAgain) {
    started();
    OnboardingViewModel& view = page();
    view.choose(1);
    // Puts the left click at odds with the chosen card while the card stays selected. A second
    // click that stopped at "already chosen" would leave "toggle" in place.
    defaults->set(BeamwispDefaults::leftClick, std::string("toggle"));
    view.choose(1);
    EXPECT_EQ(defaults->string(BeamwispDefaults::leftClick), "openPanel");
    EXPECT_FALSE(defaults->hasStoredValue(BeamwispDefaults::agentsEnabled)) << "agents left as they were";
}

TEST_F(OnboardingViewModelTest, APageOpenedAgainShowsTheEarlierChoice) {
    started();
    page().choose(1);
    // The first page is gone after this call. The two share nothing but the model and the
    // defaults, so the selection has to come from the stored setup.
    OnboardingViewModel& again = page();
    EXPECT_EQ(selection(again), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(again.summary(), "Left-click opens the panel \u00B7 the display may sleep");
}

TEST_F(OnboardingViewModelTest, DoneRunsTheWindowsCloseAction) {
    started();
    page().finish();
    EXPECT_EQ(dones, 1);
}

// Readings the test answers when it likes, in any order.
class HeldReadings {
public:
    // The callbacks refer to this object, so it has to outlive the row that uses them. With
    // canOpen false the opening callback stays empty, and the row reports from this that it can't
    // open the settings.
    OnboardingNotificationsRowModel::Services services(bool canOpen) {
        OnboardingNotificationsRowModel::Services made;
        made.readPermission = [this](std::function<void(NotificationAccess::State)> answer) {
            pending.push_back(std::move(answer));
        };
        if (canOpen) made.openSettings = [this] { ++opened; };
        return made;
    }
    // Kept in the order asked, so index 0 is the first reading. Calling an entry does not remove
    // it.
    std::vector<std::function<void(NotificationAccess::State)>> pending;
    int opened = 0;
};

TEST(OnboardingNotificationsRowModelTest, ShowsNothingUntilTheFirstReadingThenItsState) {
    using State = NotificationAccess::State;
    struct Case {
        const char* name;
        State state;
        const char* shown;
    };
    const Case cases[] = {
        {"undecided", State::notDetermined, "notDetermined"},
        {"allowed", State::allowed, "allowed"},
        {"refused", State::denied, "denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldReadings readings;
        OnboardingNotificationsRowModel row(readings.services(true));
        // Building the row asks for nothing: after the refresh() below there is exactly one
        // reading waiting. The empty name lets the page show nothing until the state is known.
        EXPECT_EQ(row.stateName(), "");
        row.refresh();
        EXPECT_EQ(row.stateName(), "") << "before the answer";
        // An assertion and not an expectation, because the next line indexes the list.
        ASSERT_EQ(readings.pending.size(), 1u);
        readings.pending[0](c.state);
        EXPECT_EQ(row.stateName(), c.shown);
    }
}

TEST(OnboardingNotificationsRowModelTest, AllowReadsAgainAndTheLastAnswerStands) {
    using State = NotificationAccess::State;
    HeldReadings readings;
    OnboardingNotificationsRowModel row(readings.services(true));
    row.refresh();
    row.allow();
    ASSERT_EQ(readings.pending.size(), 2u);
    // Answered in reverse: the second reading says allowed, then the first says denied. The row
    // ends on denied, so the answer that arrives last counts, not the one asked for last.
    readings.pending[1](State::allowed);
    readings.pending[0](State::denied);
    EXPECT_EQ(row.stateName(), "denied");
    row.openSettings();
    EXPECT_EQ(readings.opened, 1);
    EXPECT_TRUE(row.canOpenSettings());
    EXPECT_FALSE(OnboardingNotificationsRowModel(readings.services(false)).canOpenSettings());
}

TEST(OnboardingNotificationsRowModelTest, AnAnswerForARowThatIsGoneIsDropped) {
    // Lives outside the block, so the held callback is still there after the row has been
    // destroyed.
    HeldReadings readings;
    {
        OnboardingNotificationsRowModel row(readings.services(false));
        row.refresh();
    }
    // There is no row left to inspect. The callback has to notice that and return.
    readings.pending[0](NotificationAccess::State::allowed);
}

}  // namespace
}  // namespace beamwisp
