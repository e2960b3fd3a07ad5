/*
 * Checks the model behind the onboarding pages, the texts of its content, and the state object
 * that the shell steps through. A model is made either from fixed rows and a starting page or from
 * a probe, a function that returns fresh rows each time it is called. The probe runs at creation,
 * on refresh() and when the application becomes active, and the rows it returns decide how many
 * permissions are pending. That number in turn decides whether Continue is the primary button on
 * the permissions page.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingModel.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingContent.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingShellState.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>

namespace vorlanex {
namespace {

using State = VorlanexOnboardingPermissionState;

// Without withAction the function stays empty, which is one of the ways a row ends up with nothing
// to offer.
VorlanexOnboardingPermission row(QString id, State state, std::optional<QString> actionTitle, bool withAction) {
    VorlanexOnboardingPermission permission{id, id + " title", "why", "bell", state, std::move(actionTitle), {}};
    if (withAction) permission.action = [](VorlanexOnboardingModel&) {};
    return permission;
}

// There are three pages, so 7 becomes 2 and -1 becomes 0.
TEST(VorlanexOnboardingModelTest, FixedRowsClampThePageAndNeverRefresh) {
    for (const auto& [requested, expected] : {std::pair{7, 2}, std::pair{-1, 0}, std::pair{1, 1}}) {
        SCOPED_TRACE(requested);
        VorlanexOnboardingModel model(requested, {row("a", State::notYet, "Allow", true)});
        EXPECT_EQ(model.page(), expected);
        // The spy is attached after creation and counts only what refresh() emits. With fixed rows
        // there is no probe to run, so that is nothing.
        QSignalSpy changes(&model, &VorlanexOnboardingModel::changed);
        model.refresh();
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(model.permissions().size(), 1u);
    }
}

TEST(VorlanexOnboardingModelTest, ProbesAtCreationAndOnEachActivation) {
    int probes = 0;
    VorlanexOnboardingModel model([&] {
        ++probes;
        // The counter goes up before the row is made, so the first probe reports notYet and later
        // ones report granted.
        return std::vector{row("a", probes > 1 ? State::granted : State::notYet, "Allow", true)};
    });
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(model.page(), 0);
    EXPECT_EQ(model.permissions().at(0).state, State::notYet);
    // The signal is emitted by hand, as no real window changes focus here. Going inactive must not
    // probe, while each activation does, even two in a row: 1 at creation + 2 = 3.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(probes, 1);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(probes, 3);
    EXPECT_EQ(model.permissions().at(0).state, State::granted);
}

TEST(VorlanexOnboardingModelTest, RefreshSoonWaitsForTheEventLoop) {
    int probes = 0;
    VorlanexOnboardingModel model([&] {
        ++probes;
        // Returns as many rows as there have been probes, so the number of rows tells which
        // probe's result the model holds.
        return std::vector<VorlanexOnboardingPermission>(probes, row("a", State::granted, {}, false));
    });
    model.refreshSoon();
    // refreshSoon() has only queued the refresh, so the model still holds the row from its
    // creation. Processing the events runs the second probe.
    EXPECT_EQ(model.permissions().size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(model.permissions().size(), 2u);
}

// A row is pending only if its state is notYet and it has both a title and an action. Each row but
// "counted" misses exactly one of these.
TEST(VorlanexOnboardingModelTest, OnlyNotYetRowsWithTitleAndActionArePending) {
    int ran = 0;
    auto counted = row("counted", State::notYet, "Allow", true);
    counted.action = [&](VorlanexOnboardingModel& model) {
        ++ran;
        model.refreshSoon();
    };
    // The checks below refer to these rows by index, so their order matters. Page 1 is the
    // permissions page, where a pending row keeps Continue from being primary.
    VorlanexOnboardingModel model(1, {row("untitled", State::notYet, std::nullopt, true),
                                      row("no action", State::notYet, "Allow", false), counted,
                                      row("granted", State::granted, "Allow", true),
                                      row("asked", State::askedOnFirstUse, "Allow", true)});
    EXPECT_EQ(model.pendingPermissionActions(), 1);
    EXPECT_FALSE(model.continueIsPrimary());
    const auto rows = model.rows();
    const std::vector<bool> offers{false, false, true, false, false};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].toMap()["offersAction"].toBool(), offers[i]);
    }
    // The help text joins the action title and the row's title, which row() makes from the id.
    EXPECT_EQ(rows[2].toMap()["help"].toString(), "Allow for counted title");
    EXPECT_EQ(rows[0].toMap()["stateText"].toString(), "Not yet");
    EXPECT_EQ(rows[3].toMap()["stateText"].toString(), "Granted");
    EXPECT_EQ(rows[4].toMap()["stateText"].toString(), "Asked on first use");

    model.runAction("granted");
    model.runAction("no action");
    // Only the "counted" row's action raises `ran`, so zero shows that the other two ids do not
    // lead to it.
    EXPECT_EQ(ran, 0);
    model.runAction("counted");
    EXPECT_EQ(ran, 1);

    model.setPage(2);  // elsewhere Continue is primary whatever is pending
    EXPECT_TRUE(model.continueIsPrimary());
}

TEST(VorlanexOnboardingModelTest, ContinueBecomesPrimaryOnceTheProbeReportsAllGranted) {
    // The probe reads this variable by reference, but the model sees a new value only once
    // refresh() runs the probe again.
    State state = State::notYet;
    VorlanexOnboardingModel model([&] {
        return std::vector{row("a", state, "Allow", true), row("b", state, "Allow", true)};
    });
    // A model made from a probe starts on page 0, so the permissions page has to be chosen first.
    model.setPage(1);
    EXPECT_EQ(model.pendingPermissionActions(), 2);
    EXPECT_FALSE(model.continueIsPrimary());
    state = State::granted;
    model.refresh();
    EXPECT_EQ(model.pendingPermissionActions(), 0);
    EXPECT_TRUE(model.continueIsPrimary());
}

// The first three strings have no scheme and the fourth has a space in its host. None of them may
// reach the opener, which is passed in so that the test can record the calls.
TEST(VorlanexOnboardingModelTest, OpensOnlyValidAbsoluteAddresses) {
    std::vector<QUrl> opened;
    const auto open = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    for (const char* ignored : {"", "not a url", "relative/path", "http://exa mple.com/"})
        VorlanexOnboardingModel::openSystemSettings(QString::fromUtf8(ignored), open);
    EXPECT_TRUE(opened.empty());
    VorlanexOnboardingModel::openSystemSettings("settings://notifications", open);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("settings://notifications"));
}

TEST(VorlanexOnboardingContentTest, TextsAndHighlights) {
    VorlanexOnboardingContent content;
    content.appName = "Beamwisp";
    // Two highlights share a text. The first one is kept, so the "star" entry is dropped and two
    // rows remain.
    content.highlights = {{"bolt", "Stays awake"}, {"clock", "Timers"}, {"star", "Stays awake"}};
    EXPECT_EQ(content.welcomeTitle(), "Welcome to Beamwisp");
    EXPECT_EQ(content.finishTitle(), "Start Using Beamwisp");
    const auto rows = content.highlightRows();
    ASSERT_EQ(rows.size(), 2);  // one identity per text
    EXPECT_EQ(rows[0].toMap()["systemImage"].toString(), "bolt");
    EXPECT_EQ(rows[1].toMap()["text"].toString(), "Timers");
    EXPECT_FALSE(content.hasTip());
    EXPECT_TRUE(VorlanexOnboardingContent{}.highlightRows().isEmpty());
}

TEST(VorlanexOnboardingShellStateTest, StepsStoreTheDirectionAndTextsFollowThePage) {
    VorlanexOnboardingShellState state;
    state.setPageCount(3);
    // With three pages, 5 is clamped to the last index, 2, which reads as page 3 in the text
    // counted from one.
    state.setPage(5);
    EXPECT_EQ(state.current(), 2);
    EXPECT_TRUE(state.isLast());
    EXPECT_EQ(state.positionText(), "Page 3 of 3");
    EXPECT_EQ(state.rightAction(), VorlanexOnboardingShellState::None);
    // step() returns the page to go to, or -1 if the action leads to no other page. Back from 2
    // gives 1 and also stores the direction, which the negative offset below follows.
    EXPECT_EQ(state.step(VorlanexOnboardingShellState::Next), -1);
    EXPECT_EQ(state.step(VorlanexOnboardingShellState::Back), 1);
    EXPECT_EQ(state.direction(), int(VorlanexOnboardingPager::Direction::backward));
    EXPECT_EQ(state.insertionOffset(), -24);
    state.setReduceMotion(true);
    // Reduced motion drops the slide whatever the direction, and leaves a short animation of 150
    // ms.
    EXPECT_EQ(state.insertionOffset(), 0);
    EXPECT_EQ(state.animation().duration, 150);
    EXPECT_EQ(state.step(VorlanexOnboardingShellState::Finish), -1);
    state.setPage(-3);
    EXPECT_EQ(state.current(), 0);
    EXPECT_EQ(state.leftAction(), VorlanexOnboardingShellState::None);
    EXPECT_EQ(state.escapeAction(), VorlanexOnboardingShellState::Dismiss);
}

}  // namespace
}  // namespace vorlanex
