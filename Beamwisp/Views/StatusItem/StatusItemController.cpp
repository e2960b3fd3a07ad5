/*
 * Joins the model, the agents and the updater to one status item. Their signals lead to
 * refreshIcon, badgeChanged, updateAccessibilityLabel or a menu rebuild, and each of these
 * compares with or reads the remembered icon, title and badges. Drawing runs from showIcon through
 * badgedIcon to pixmap, whether for a resting icon or a flutter frame. The countdown keeps itself
 * going: updateCountdown sets the text and schedules its own next call. Clicks go to the panel or
 * to the model's toggle, depending on the left-click setting.
 */
#include "Beamwisp/Views/StatusItem/StatusItemController.hpp"

#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/Panel/PanelWindow.hpp"
#include "Beamwisp/Views/StatusItem/AgentAttentionBadge.hpp"
#include "BeamwispKit/MenuBar/MenuBarCountdown.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUpdates/Views/VorlanexUpdateBadge.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"

namespace beamwisp {
namespace {

// The countdown wakes just after its text changes, not before.
constexpr double countdownLate = 0.02;

// Gives the bytes in the order alpha, red, green, blue, row by row, whatever the machine's byte
// order, because each channel is taken out of the pixel value by itself. A 22 by 22 icon makes 22
// * 22 * 4 = 1936 bytes.
StatusNotifierItem::Pixmap pixmap(const QImage& image) {
    // This format has colours not multiplied by alpha, and converting first means any input format
    // reads the same way below.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    StatusNotifierItem::Pixmap result{plain.width(), plain.height(), {}};
    result.argb.reserve(static_cast<std::size_t>(plain.width() * plain.height() * 4));
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb pixel = plain.pixel(x, y);
            result.argb.insert(result.argb.end(),
                               {static_cast<std::uint8_t>(qAlpha(pixel)), static_cast<std::uint8_t>(qRed(pixel)),
                                static_cast<std::uint8_t>(qGreen(pixel)), static_cast<std::uint8_t>(qBlue(pixel))});
        }
    return result;
}

// Every drawn pixel in the colour, keeping its alpha: the badges draw in black.
QImage tinted(QImage image, const QColor& colour) {
    QPainter painter(&image);
    // SourceIn takes the colour from the fill and scales it by the alpha already in the image, so
    // clear pixels stay clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The painter works in device-independent units, so at a pixel ratio of 2 a 44-pixel image is
    // covered by a 22-unit rectangle.
    painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), colour);
    // Ended before the image is returned, so that the painter is done with it when it moves out.
    painter.end();
    return image;
}

// Where a click was, when the status area tells (hosts that do not send 0, 0).
std::optional<HUDAnchor> clickAnchor(int x, int y) {
    // A real click in the very corner reads as unknown too, since the two cannot be told apart.
    if (x == 0 && y == 0) return std::nullopt;
    return HUDAnchor{static_cast<double>(x), static_cast<double>(y), 0, 0};
}

}  // namespace

// The order of the members matters: m_options is filled first, because the quick menu's actions
// and openPanelAction read it while the later members are built. The menu and click callbacks hold
// this and run later. The first icon is drawn at the end of the body, once the badges are known.
StatusItemController::StatusItemController(KeepAwakeModel& model, WallClock& clock, Bus& sessionBus, EventLoop& loop,
                                           Options options)
    : m_model(model),
      m_clock(clock),
      m_options(std::move(options)),
      m_quickMenu(model, clock,
                  QuickMenu::Actions{m_options.quit, m_options.updater, m_options.keepAwakeWhile,
                                     m_options.showSettings, m_options.showAbout, openPanelAction()}),
      m_menu(sessionBus, loop, menuPath,
             [this] {
                 const UserContext& user = UserContext::current();
                 return m_quickMenu.build(leftClickOpensPanel(), m_clock.now(), user.calendar(), user.locale());
             }),
      m_item(sessionBus, loop, itemID, itemTitle, menuPath,
             StatusNotifierItem::Handlers{[this](int x, int y) { handleClick(clickAnchor(x, y)); },
                                          [this](int x, int y) { handleMiddleClick(clickAnchor(x, y)); }}) {
    m_flutterTimer.setInterval(flutterStepMilliseconds);
    connect(&m_flutterTimer, &QTimer::timeout, this, [this] {
        // animateIcon has shown frame 0, so ticks 1 to 5 show the remaining five of the six
        // spreads and tick 6, at 0.6 s, brings the wings to rest.
        ++m_flutterFrame;
        if (!m_renderedIcon) return m_flutterTimer.stop();
        if (m_flutterFrame < static_cast<int>(std::size(flutterFrames))) {
            showIcon(*m_renderedIcon, flutterFrames[m_flutterFrame]);
        } else {
            m_flutterTimer.stop();
            showIcon(*m_renderedIcon, MenuBarIcon::restingSpread);
        }
    });
    // The menu's titles and marks depend on the state, so it is rebuilt together with the icon.
    connect(&m_model, &KeepAwakeModel::stateChanged, this, [this] {
        refreshIcon(true);
        m_menu.rebuild();
    });
    // A failed or regained lock alone changes only the tool tip; the icon shows the state, which
    // stays the same.
    connect(&m_model, &KeepAwakeModel::assertionFailedChanged, this, [this] { updateAccessibilityLabel(); });
    connect(&m_model, &KeepAwakeModel::settingsChanged, this, [this] {
        followSettings();
        refreshIcon(true);
        m_menu.rebuild();
    });
    if (m_options.agents) {
        connect(m_options.agents, &AgentWatch::needingInputChanged, this,
                [this] { setNeedsYouAgent(firstAgentNeedingYou()); });
        // Set directly and not through setNeedsYouAgent, as there is no icon to redraw yet;
        // refreshIcon below draws the first one with the badge on it. The pending update below is
        // read the same way.
        m_needsYouAgent = firstAgentNeedingYou();
    }
    if (m_options.updater) {
        m_hasPendingUpdate = m_options.updater->pendingUpdateVersion().has_value();
        connect(m_options.updater, &vorlanex::VorlanexUpdater::pendingUpdateVersionChanged, this, [this] {
            setPendingUpdate(m_options.updater->pendingUpdateVersion().has_value());
            m_menu.rebuild();
        });
        connect(m_options.updater, &vorlanex::VorlanexUpdater::canCheckForUpdatesChanged, this,
                [this] { m_menu.rebuild(); });
    }
    followSettings();
    // Not animated: the state at start-up is no change to draw attention to.
    refreshIcon(false);
}

StatusItemController::~StatusItemController() = default;

tl::expected<void, DBusError> StatusItemController::publish() {
    // The menu is served before the item, because the item refers to it by path and a status area
    // may ask for it as soon as the item appears. If serving fails, the item is not published.
    if (auto served = m_menu.publish(); !served) return served;
    return m_item.publish([this](StatusNotifierItem::Registration registration) {
        if (m_options.registration) m_options.registration(registration);
    });
}

bool StatusItemController::leftClickOpensPanel() const {
    // Any setting other than toggle counts as opening the panel.
    return m_model.settings().leftClick != LeftClickAction::toggle;
}

void StatusItemController::followSettings() {
    // Without a panel the quick menu stands in for it on a left click.
    m_item.setItemIsMenu(leftClickOpensPanel() && !m_options.panel);
}

std::function<void(std::optional<PanelFocus>)> StatusItemController::openPanelAction() const {
    // An empty function is how QuickMenu learns to leave out the entries that need a panel.
    if (!m_options.panel) return {};
    return [panel = m_options.panel](std::optional<PanelFocus> focus) { panel->show(focus, std::nullopt); };
}

// When the click is meant to open the panel but there is none, nothing happens here, since
// followSettings has asked the desktop to show the menu instead. When the click toggles, an open
// panel is closed first.
void StatusItemController::handleClick(std::optional<HUDAnchor> at) {
    if (leftClickOpensPanel()) {
        if (m_options.panel) m_options.panel->toggle(at);
        return;
    }
    if (m_options.panel && m_options.panel->isShown()) m_options.panel->close();
    toggleFromClick(at);
}

void StatusItemController::handleMiddleClick(std::optional<HUDAnchor> at) {
    if (m_options.panel) m_options.panel->toggle(at);
}

// The first toggle from a click also tells, once ever, that the menu has the durations.
void StatusItemController::toggleFromClick(std::optional<HUDAnchor> at) {
    m_model.toggle();
    UserDefaults& defaults = m_model.defaults();
    // Kept in the user defaults, so the tip stays away after a restart as well.
    if (defaults.boolValue(BeamwispDefaults::rightClickTipShown)) return;
    defaults.set(BeamwispDefaults::rightClickTipShown, true);
    showHUD("computermouse", "Right-Click for Durations", "Middle-click opens the panel.", at);
}

void StatusItemController::showToggleHUD(bool awake) {
    if (!awake) {
        showHUD("moon.zzz", "Sleep Allowed", "", std::nullopt);
        return;
    }
    const UserContext& user = UserContext::current();
    const Date now = m_clock.now();
    // The detail comes from the most exact source there is: a manual session's end time, else its
    // duration, else the default duration from the settings, which also serves when no manual
    // holder is found.
    const std::optional<Holder> manual = m_model.manualHolder();
    std::string detail;
    if (manual && manual->expiry)
        detail = "Until " + AwakeFormat::clock(*manual->expiry, user.calendar(), user.locale());
    else if (manual && manual->duration)
        detail = manual->duration->label(now, user.calendar(), user.locale());
    else
        detail = m_model.settings().defaultDuration.label(now, user.calendar(), user.locale());
    showHUD("", "Awake", detail, std::nullopt);
}

void StatusItemController::showHUD(const std::string& symbol, const std::string& title, const std::string& detail,
                                   std::optional<HUDAnchor> near) {
    if (m_options.hud) m_options.hud->show(symbol, title, detail, hudDuration, near);
}

void StatusItemController::setPanelTone(PanelTone tone) {
    if (tone == m_options.tone) return;
    m_options.tone = tone;
    // A running flutter is left alone: each frame is drawn with the current tone, so the next one
    // shows the change, while drawing here would put a resting icon in the middle of it.
    if (m_renderedIcon && !m_flutterTimer.isActive()) showIcon(*m_renderedIcon, MenuBarIcon::restingSpread);
}

void StatusItemController::refreshIcon(bool animated) {
    const MenuBarIconState state(m_model.state());
    // A state change that maps to the same icon draws nothing and leaves a running flutter to
    // finish.
    if (m_renderedIcon != state) {
        const bool hadIcon = m_renderedIcon.has_value();
        m_renderedIcon = state;
        if (animated && hadIcon)
            animateIcon(state);
        else
            showIcon(state, MenuBarIcon::restingSpread);
        // Needed here although the countdown may update the tool tip too: setCountdownTitle
        // returns early when the text is unchanged, and the new icon's label would then be missed.
        updateAccessibilityLabel();
    }
    // Outside the check, because the end time or the countdown settings can change while the icon
    // stays the same.
    updateCountdown();
}

// Towards awake the wings flutter: they start half closed, open and close three times over
// 0.6 s and come to rest open. Towards idle or paused the new icon simply replaces the old one.
void StatusItemController::animateIcon(MenuBarIconState state) {
    // Stopped before anything is drawn, or a tick left from an earlier flutter would replace a new
    // idle or paused icon with a half-closed one.
    m_flutterTimer.stop();
    if (state == MenuBarIconState::idle || state == MenuBarIconState::paused) {
        showIcon(state, MenuBarIcon::restingSpread);
        return;
    }
    m_flutterFrame = 0;
    // The timer first fires after a full step of 100 ms, so the first frame is shown by hand.
    showIcon(state, flutterFrames[0]);
    m_flutterTimer.start();
}

void StatusItemController::showIcon(MenuBarIconState state, double spread) {
    std::vector<StatusNotifierItem::Pixmap> sizes;
    // Each size is drawn and badged afresh at its own pixel size, not scaled from another.
    for (int side : iconSizes) sizes.push_back(pixmap(badgedIcon(state, spread, side)));
    m_item.setIcon(std::move(sizes));
}

QImage StatusItemController::badgedIcon(MenuBarIconState state, double spread, int side) const {
    const QImage& icon = MenuBarIcon::image(state, spread, m_options.tone, side);
    // The agent is checked first, so its dot wins when an update is pending too. Tinting comes
    // after the badge is drawn, so that the icon and the dot share the panel's colour.
    if (m_needsYouAgent)
        return tinted(AgentAttentionBadge::agentAttentionImage(icon), MenuBarIcon::colour(m_options.tone));
    if (m_hasPendingUpdate)
        return tinted(vorlanex::VorlanexUpdateBadge::badged(icon), MenuBarIcon::colour(m_options.tone));
    return icon;
}

// The display name of the first agent session that needs the user.
std::optional<std::string> StatusItemController::firstAgentNeedingYou() const {
    if (!m_options.agents || m_options.agents->needingInput().empty()) return std::nullopt;
    const std::string& id = m_options.agents->needingInput().front().agentID;
    // An agent that is not among the known kinds is shown by its identifier.
    if (const auto kind = AgentKind::named(id)) return kind->name;
    return id;
}

void StatusItemController::setNeedsYouAgent(std::optional<std::string> agent) {
    // Compares names and not just presence: when another agent takes the first place the dot
    // stays, but the tool tip has to name the new one.
    if (agent == m_needsYouAgent) return;
    m_needsYouAgent = std::move(agent);
    badgeChanged();
}

void StatusItemController::setPendingUpdate(bool pending) {
    if (pending == m_hasPendingUpdate) return;
    m_hasPendingUpdate = pending;
    badgeChanged();
}

// A running flutter picks the new badge up with its next frame.
void StatusItemController::badgeChanged() {
    if (m_renderedIcon && !m_flutterTimer.isActive()) showIcon(*m_renderedIcon, MenuBarIcon::restingSpread);
    updateAccessibilityLabel();
}

void StatusItemController::updateAccessibilityLabel() {
    // Before the first icon there is no label to build on; refreshIcon calls this again once there
    // is one.
    if (!m_renderedIcon) return;
    // While awake without a lock in force, the tool tip says so, in its title and in place of the
    // countdown.
    const bool uncovered = m_model.assertionFailed() && m_model.state().kind() == KeepAwakeState::Kind::awake;
    std::string label(uncovered ? uncoveredLabel : m_renderedIcon->accessibilityLabel());
    // Both additions can appear together, although the icon has room for one dot only.
    if (m_needsYouAgent) label += ", " + *m_needsYouAgent + " needs you";
    if (m_hasPendingUpdate) label += ", update available";
    m_item.setToolTip(
        {std::move(label), uncovered ? std::string(Glossary::couldNotKeepAwake) : m_renderedTitle.value_or("")});
}

void StatusItemController::updateCountdown() {
    // Dropping the old wake first keeps at most one scheduled, and none when there is no next
    // change, which is what isCountdownScheduled reports.
    m_countdownWake.reset();
    const LiveSettings& settings = m_model.settings();
    const Date now = m_clock.now();
    const UserContext& user = UserContext::current();
    setCountdownTitle(MenuBarCountdown::text(m_model.state(), settings.showCountdown, settings.countdownStyle, now,
                                             user.calendar(), user.locale()));
    const std::optional<double> next =
        MenuBarCountdown::nextRedraw(m_model.state(), settings.showCountdown, settings.countdownStyle, now);
    if (!next) return;
    // Each wake calls this method again, which schedules the next one. With the next change 60 s
    // away it comes after 60.02 s, when the new text already applies; waking early would find the
    // old text and leave it standing.
    m_countdownWake = m_clock.wake(now.adding(*next + countdownLate), [this] { updateCountdown(); });
}

void StatusItemController::setCountdownTitle(std::optional<std::string> text) {
    if (text == m_renderedTitle) return;
    // Stored before the calls below, which both read it.
    m_renderedTitle = std::move(text);
    // The guide is the widest text of the same form, so the panel keeps the label's width.
    m_item.setLabel(m_renderedTitle.value_or(""), m_renderedTitle ? "00h 00m" : "");
    // The tool tip carries the countdown text too, so it has to follow each change.
    updateAccessibilityLabel();
}

}  // namespace beamwisp
