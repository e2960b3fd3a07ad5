#include "Beamwisp/Views/HUD/HUDPresenter.hpp"
#include "Beamwisp/Views/HUD/HUDNotification.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beamwisp {
namespace {

// A surface that writes down what it was asked to do; a fade-out ends when the test says so,
// as an animation would, late.
class RecordingSurface final : public HUDSurface {
public:
    void show(const HUDContent& content, std::optional<HUDAnchor>) override {
        calls.push_back("show " + content.title);
    }
    void fadeOut(std::function<void()> faded) override {
        calls.push_back("fade out");
        pendingFade = std::move(faded);
    }
    void hide() override { calls.push_back("hide"); }

    void finishFade() { std::exchange(pendingFade, nullptr)(); }

    std::vector<std::string> calls;
    std::function<void()> pendingFade;
};

class HUDPresenterTest : public ::testing::Test {
protected:
    test::ManualWallClock clock{test::utcDate("2025-03-01T10:00:00Z")};
    RecordingSurface surface;
    HUDPresenter presenter{surface, clock};
};

TEST_F(HUDPresenterTest, FadesOutAfterItsDurationThenHides) {
    presenter.show("eye", "Keeping Awake", "While make runs", 1.2, std::nullopt);
    clock.advance(1.19);
    EXPECT_EQ(surface.calls, std::vector<std::string>{"show Keeping Awake"});
    clock.advance(0.01);
    surface.finishFade();
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"show Keeping Awake", "fade out", "hide"}));
}

TEST_F(HUDPresenterTest, OnlyTheLatestShowCounts) {
    presenter.show("", "Awake", "", 1.2, std::nullopt);
    clock.advance(0.5);
    presenter.show("moon.zzz", "Sleep Allowed", "", 1.2, std::nullopt);
    // 1.2 s after the first show nothing fades; 1.2 s after the second it does.
    clock.advance(0.7);
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"show Awake", "show Sleep Allowed"}));
    clock.advance(0.5);
    EXPECT_EQ(surface.calls.back(), "fade out");
}

TEST_F(HUDPresenterTest, AShowDuringAFadeOutStays) {
    presenter.show("", "Awake", "", 1.2, std::nullopt);
    clock.advance(1.2);
    presenter.show("moon.zzz", "Sleep Allowed", "", 1.2, std::nullopt);
    // The first display's fade-out ends after the second show: it must not take the second away.
    surface.finishFade();
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"show Awake", "fade out", "show Sleep Allowed"}));
    clock.advance(1.2);
    surface.finishFade();
    EXPECT_EQ(surface.calls.back(), "hide");
}

TEST(HUDContentTest, AnnouncementAddsTheDetailAfterAComma) {
    EXPECT_EQ((HUDContent{"", "Awake", ""}.announcement()), "Awake");
    EXPECT_EQ((HUDContent{"eye", "Keeping Awake", "While make runs"}.announcement()), "Keeping Awake, While make runs");
}

struct PlacementCase {
    const char* name;
    std::optional<HUDAnchor> near;
    std::optional<QRectF> area;
    QPointF origin;
};
// A 300 × 140 window: a 236 × 72 card with its margins.
const PlacementCase kPlacements[] = {
    // The card's top (24 below the window's) sits 8 below the anchor, centred on it.
    {"under a status item", HUDAnchor{1700, 0, 24, 28}, QRectF(0, 28, 1920, 1052), {1562, 12}},
    // Its bottom (44 above the window's) at 22 % of the visible height above the visible bottom.
    {"low in the middle", std::nullopt, QRectF(0, 28, 1920, 1052), {810, 1080 - 0.22 * 1052 + 44 - 140}},
    {"no screen", std::nullopt, std::nullopt, {570, 900 - 0.22 * 900 + 44 - 140}},
    // A panel at the bottom of the screen: the card would hang below it, so it sits low in the middle.
    {"anchor at the bottom edge",
     HUDAnchor{1700, 1052, 24, 28},
     QRectF(0, 0, 1920, 1052),
     {810, 1052 - 0.22 * 1052 + 44 - 140}},
};

TEST(HUDPlacementTest, Origins) {
    for (const auto& c : kPlacements) {
        SCOPED_TRACE(c.name);
        const QPointF origin = HUDPlacement::origin(c.near, QSizeF(300, 140), c.area);
        EXPECT_DOUBLE_EQ(origin.x(), c.origin.x());
        EXPECT_DOUBLE_EQ(origin.y(), c.origin.y());
    }
}

// Where the display is a notification: one, replaced by each show, taken away as it would fade.
class RecordingNotifications final : public UserNotificationCenter {
public:
    void setCategories(std::vector<NotificationCategory>) override {}
    void setHandlers(Handlers) override {}
    void add(const NotificationRequest& request, Completion) override {
        calls.push_back("add " + request.identifier + ": " + request.title + " / " + request.body +
                        (request.transient ? " (transient)" : ""));
    }
    void remove(const std::vector<std::string>& identifiers) override {
        calls.push_back("remove " + identifiers.at(0));
    }
    void authorization(std::function<void(NotificationAuthorization)>) override {}
    std::vector<std::string> calls;
};

TEST(HUDNotificationTest, PostsAndTakesAwayOneNotification) {
    test::ManualWallClock clock{test::utcDate("2025-03-01T10:00:00Z")};
    RecordingNotifications notifications;
    HUDNotification surface(notifications);
    HUDPresenter presenter(surface, clock);
    presenter.show("eye", "Keeping Awake", "While make runs", 1.2, std::nullopt);
    clock.advance(1.2);
    EXPECT_EQ(notifications.calls,
              (std::vector<std::string>{"add beamwisp.hud: Keeping Awake / While make runs (transient)",
                                        "remove beamwisp.hud"}));
}

}  // namespace
}  // namespace beamwisp
