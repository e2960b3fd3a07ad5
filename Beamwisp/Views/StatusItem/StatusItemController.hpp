#pragma once

#include "Beamwisp/Services/Automation/HUDPresenting.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/StatusItem/MenuBarIcon.hpp"
#include "Beamwisp/Views/StatusItem/QuickMenu.hpp"
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"
#include "Linux/StatusArea/DBusMenu.hpp"
#include "Linux/StatusArea/StatusNotifierItem.hpp"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vorlanex {
class VorlanexUpdater;
}

namespace beamwisp {

class AgentWatch;
class KeepAwakeModel;
class PanelPresenting;

// The program's one status item: the code-drawn icon of the keep-awake state, the countdown
// beside it (the label, where the desktop shows one) and in the tool tip, the quick menu, and
// the routing of clicks. It follows the model and redraws only what changed; the countdown wakes
// only when its text changes. The icon carries the attention dot while a coding agent needs the
// user, else the update dot while an update waits to be announced; never both.
//
// Clicks: a left click toggles the session when the left-click setting says so, and otherwise
// opens or closes the panel; a middle click opens or closes the panel whatever the setting. The
// desktop shows the quick menu on a right click in any case. Without a panel the desktop is asked
// to show the quick menu on a left click instead. Main thread only.
class StatusItemController final : public QObject {
    Q_OBJECT

public:
    struct Options {
        PanelTone tone = PanelTone::dark;
        std::function<void()> quit;
        // Hears once whether a status area took the item.
        std::function<void(StatusNotifierItem::Registration)> registration;
        // Followed for the badges when given; they must outlive the controller.
        AgentWatch* agents = nullptr;
        vorlanex::VorlanexUpdater* updater = nullptr;
        HUDPresenting* hud = nullptr;        // absent: no heads-up display is shown
        std::function<void()> showSettings;  // the quick menu's "Settings…"; absent: not offered
        std::function<void()> showAbout;     // the quick menu's "About Beamwisp"; absent: not offered
        // The quick menu's "Keep Awake While" submenu; absent: no such entry. Must outlive the
        // controller.
        const KeepAwakeWhileMenu* keepAwakeWhile = nullptr;
        // The panel that clicks and the quick menu open; absent: none. Must outlive the controller.
        PanelPresenting* panel = nullptr;
    };

    // How long every heads-up display shown from here stays.
    static constexpr double hudDuration = 1.2;

    static constexpr const char* menuPath = "/MenuBar";
    static constexpr const char* itemID = "beamwisp";
    static constexpr const char* itemTitle = "Beamwisp";
    // The tool tip's title while awake without a lock in force.
    static constexpr const char* uncoveredLabel = "Beamwisp, couldn't keep your computer awake";
    // The icon's sizes for the desktop to choose from, in pixels (square).
    static constexpr int iconSizes[] = {22, 44};
    // The wing animation's frames after the first, 0.1 s apart; the first shows at once.
    static constexpr double flutterFrames[] = {0.55, 1.0, 0.55, 1.0, 0.55, 1.0};
    static constexpr int flutterStepMilliseconds = 100;

    // The bus and loop must outlive the controller.
    StatusItemController(KeepAwakeModel& model, WallClock& clock, Bus& sessionBus, EventLoop& loop, Options options);
    ~StatusItemController() override;

    // Serves the item and its menu and registers with the status area.
    tl::expected<void, DBusError> publish();

    // The left click, as the status area reports it: where, when it says.
    void handleClick(std::optional<HUDAnchor> at = std::nullopt);
    // The middle click: opens or closes the panel.
    void handleMiddleClick(std::optional<HUDAnchor> at = std::nullopt);
    // Tells what the global toggle did: "Awake" with until when, or "Sleep Allowed".
    void showToggleHUD(bool awake);
    void setPanelTone(PanelTone tone);

    std::optional<MenuBarIconState> renderedIcon() const { return m_renderedIcon; }
    const std::optional<std::string>& renderedTitle() const { return m_renderedTitle; }
    bool isCountdownScheduled() const { return m_countdownWake != nullptr; }
    bool hasPendingUpdate() const { return m_hasPendingUpdate; }
    const std::optional<std::string>& needsYouAgent() const { return m_needsYouAgent; }

    // The icon as shown: the state's at that spread, with the badge that applies, in the panel's
    // colour; `side` pixels square.
    QImage badgedIcon(MenuBarIconState state, double spread, int side) const;
    const StatusNotifierItem& item() const { return m_item; }

private:
    void refreshIcon(bool animated);
    void animateIcon(MenuBarIconState state);
    void showIcon(MenuBarIconState state, double spread);
    void setNeedsYouAgent(std::optional<std::string> agent);
    void setPendingUpdate(bool pending);
    void badgeChanged();
    std::optional<std::string> firstAgentNeedingYou() const;
    void updateAccessibilityLabel();
    void updateCountdown();
    void setCountdownTitle(std::optional<std::string> text);
    void followSettings();
    bool leftClickOpensPanel() const;
    std::function<void(std::optional<PanelFocus>)> openPanelAction() const;
    void toggleFromClick(std::optional<HUDAnchor> at);
    void showHUD(const std::string& symbol, const std::string& title, const std::string& detail,
                 std::optional<HUDAnchor> near);

    KeepAwakeModel& m_model;
    WallClock& m_clock;
    Options m_options;
    QuickMenu m_quickMenu;
    DBusMenu m_menu;
    StatusNotifierItem m_item;
    std::optional<MenuBarIconState> m_renderedIcon;
    std::optional<std::string> m_renderedTitle;
    std::unique_ptr<WallClock::Wake> m_countdownWake;
    QTimer m_flutterTimer;
    int m_flutterFrame = 0;
    bool m_hasPendingUpdate = false;
    std::optional<std::string> m_needsYouAgent;
};

}  // namespace beamwisp
