/*
 * Opens, places and closes the panel in a frameless window that is kept between openings. Showing
 * builds an explainer, the models and the QML view in make, sizes the window in place, and only
 * then shows it and gives it the focus. A set m_view is what counts as shown, so closing clears it
 * before hiding the window, and the handlers that may still run find nothing to do. Teardown keeps
 * one order, view, models, explainer, because each reads the next.
 */
#include "Beamwisp/Views/Panel/PanelWindow.hpp"

#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerSectionModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/SystemAwakeSources.hpp"
#include "Beamwisp/Views/Panel/DisplayRowModel.hpp"
#include "Beamwisp/Views/Panel/DurationSectionModel.hpp"
#include "Beamwisp/Views/Panel/HolderListModel.hpp"
#include "Beamwisp/Views/Panel/MoreSectionModel.hpp"
#include "Beamwisp/Views/Panel/PanelContentModel.hpp"
#include "Beamwisp/Views/Panel/PanelHeaderModel.hpp"
#include "Beamwisp/Views/Panel/SafetyNoticeModel.hpp"
#include "Beamwisp/Views/Panel/SessionRowModel.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Applications/DesktopEntries.hpp"
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace beamwisp {
namespace {

const Logger& panelLog() {
    static const Logger logger("panel");
    return logger;
}

// The explainer section lists at most this many owners.
constexpr std::size_t explainerRows = 5;

// The available area of the screen under the point, else of the primary screen.
QRect screenArea(std::optional<HUDAnchor> at) {
    QScreen* screen = nullptr;
    // The anchor's middle decides, so an item that straddles two screens belongs to the one
    // holding its centre.
    if (at)
        screen = QGuiApplication::screenAt(
            QPoint(static_cast<int>(at->x + at->width / 2), static_cast<int>(at->y + at->height / 2)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed area still gives the frame something to be computed from.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
}

}  // namespace

std::function<std::unique_ptr<AwakeExplainer>()> PanelWindow::systemExplainers(EventLoop& loop, MainQueue& mainQueue,
                                                                               WallClock& clock) {
    // Owners are named in the language of the environment, as the C library reads it.
    std::string language;
    // The first variable that is set and not empty wins: with LC_ALL empty, LC_MESSAGES unset and
    // LANG "de_DE.UTF-8", the language is "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value && language.empty()) language = value;
    auto sources = std::make_shared<SystemAwakeSources>(
        LogindSleepReader(), ProcessOwners(DesktopEntries(DesktopEntries::dataFolders(
                                               std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"),
                                               UserContext::current().homeFolder())),
                                           language));
    // The sources are made once and shared by every explainer this function gives, so the
    // environment is read here and not at each opening. The loop, queue and clock are held by
    // reference.
    return [&loop, &mainQueue, &clock, sources] {
        return std::make_unique<AwakeExplainer>(
            AwakeExplainer::Surroundings{loop, mainQueue, [&clock] { return clock.now(); },
                                         AwakeExplainer::sharedQueue(), sources, AppIconCache::shared()});
    };
}

PanelWindow::PanelWindow(Environment environment, QObject* parent)
    : QObject(parent),
      m_environment(std::move(environment)) {}

// Unlike close, this deletes at once. The explainer goes last, as a member destroyed after this
// body, so the models never outlive it. Whatever is already gone is null, and deleting null does
// nothing.
PanelWindow::~PanelWindow() {
    if (m_content) m_content->hidden();
    // Forgotten first, so that their going does not count as losing the focus.
    delete std::exchange(m_view, nullptr).data();
    delete std::exchange(m_window, nullptr).data();
    delete m_models;
}

// For an anchor at y 500, 24 high, on a 1440 by 900 screen, the inside runs from 4 to 896: 372 are
// free below and 496 above. A panel 300 high opens at 524; one 450 high ends at 500; one 600 high
// is cut to 496 and starts at 4.
QRect PanelWindow::frame(QSize size, std::optional<HUDAnchor> at, QRect screen) {
    const QRect inside = screen.adjusted(screenMargin, screenMargin, -screenMargin, -screenMargin);
    const int width = std::min(size.width(), inside.width());
    const int height = std::min(size.height(), inside.height());
    // QRect's right() is the last pixel inside, hence the 1 added: on a screen 1440 wide, a panel
    // of 320 starts at 1116.
    if (!at) return {inside.right() + 1 - width, inside.top(), width, height};
    const double centre = at->x + at->width / 2;
    int x = static_cast<int>(std::lround(centre - width / 2.0));
    // The width was cut to the inside above, so the upper bound cannot fall under the lower one.
    x = std::clamp(x, inside.left(), inside.right() + 1 - width);
    // The item's bottom and top edges, inside the screen, and the room under and over it.
    const int bottom = inside.bottom() + 1;
    // Clamped so that an item in the margin or off the screen cannot yield a negative room or a
    // frame outside.
    const int below = std::clamp(static_cast<int>(std::lround(at->y + at->height)), inside.top(), bottom);
    const int above = std::clamp(static_cast<int>(std::lround(at->y)), inside.top(), bottom);
    const int roomBelow = bottom - below;
    const int roomAbove = above - inside.top();
    if (height <= roomBelow) return {x, below, width, height};
    if (height <= roomAbove) return {x, above - height, width, height};
    // Both rooms are too small to be useful, so the panel keeps its height and stands on the
    // bottom edge, over the item.
    if (std::max(roomBelow, roomAbove) < leastHeightBeside) return {x, bottom - height, width, height};
    if (roomBelow >= roomAbove) return {x, below, width, roomBelow};
    return {x, inside.top(), width, roomAbove};
}

void PanelWindow::toggle(std::optional<HUDAnchor> at) {
    if (isShown()) {
        close();
        return;
    }
    if (m_lastClosed) {
        // A clock set back since does not hold the panel shut.
        const double since = m_environment.clock.now().secondsSince(*m_lastClosed);
        // A click on the status item can first take the focus, which closes the panel, and then
        // arrive here: 0.1 seconds after closing it is ignored, from 0.3 on it opens.
        if (since >= 0 && since < reopenGuard) return;
    }
    show(std::nullopt, at);
}

void PanelWindow::show(std::optional<PanelFocus> focus, std::optional<HUDAnchor> at) {
    // Set before the view is made, so the model already names the editor while the panel is being
    // built.
    if (focus) m_environment.model.setPanelFocus(focus);
    // Without a new anchor the last one stays, and the panel opens where it did before.
    if (at) m_anchor = at;
    // Already open: the window is only brought forward, and a new anchor takes effect the next
    // time place runs.
    if (m_view) {
        m_window->requestActivate();
        return;
    }
    if (!make()) return;
    // Placed before it is shown, so the window does not appear first with an old frame.
    place();
    m_window->show();
    m_window->requestActivate();
    m_view->forceActiveFocus();
    m_content->shown();
    Q_EMIT shownChanged();
}

bool PanelWindow::make() {
    KeepAwakeModel& model = m_environment.model;
    WallClock& clock = m_environment.clock;
    // May be null, so each use of the explainer below is tested or passes the pointer on.
    m_explainer = m_environment.explainer ? m_environment.explainer() : nullptr;
    AwakeExplainer* explainer = m_explainer.get();

    // One parent owns the opening's models, so a single delete removes them and ends their
    // connections. It has no parent itself and must be deleted on each way out.
    m_models = new QObject;
    const AgentSessionList* sessions = m_environment.agents;
    m_content = new PanelContentModel(
        model, clock, sessions,
        PanelContentModel::Explainer{[explainer](bool laptop) {
                                         if (explainer) explainer->setIsLaptop(laptop);
                                     },
                                     [explainer] {
                                         if (explainer) explainer->startLive();
                                     },
                                     [explainer] {
                                         if (explainer) explainer->stopLive();
                                     }},
        [this] {
            // Queued, so that the content model's own call, such as a key being handled, returns
            // before the panel is taken down.
            QMetaObject::invokeMethod(
                this, [this] { close(); }, Qt::QueuedConnection);
        },
        m_models);
    auto* holders = new HolderListModel(model, clock, m_environment.context, sessions, m_models);
    if (m_environment.agents) {
        connect(m_environment.agents, &AgentWatch::sessionsChanged, m_content, &PanelContentModel::agentsChanged);
        connect(m_environment.agents, &AgentWatch::sessionsChanged, holders, &HolderListModel::agentsChanged);
    }
    QVariantMap properties{
        {QStringLiteral("content"), QVariant::fromValue(m_content)},
        {QStringLiteral("sessionRow"), QVariant::fromValue(new SessionRowModel(model, clock, m_models))},
        {QStringLiteral("durations"),
         QVariant::fromValue(new DurationSectionModel(model, clock, m_environment.context, m_models))},
        {QStringLiteral("display"), QVariant::fromValue(new DisplayRowModel(model, m_models))},
        {QStringLiteral("safety"),
         QVariant::fromValue(new SafetyNoticeModel(model, clock, m_environment.context, m_models))},
        {QStringLiteral("header"), QVariant::fromValue(new PanelHeaderModel(model, clock, explainer, m_models))},
        {QStringLiteral("automation"), QVariant::fromValue(new AutomationSwitchModel(model, m_models))},
        {QStringLiteral("holders"), QVariant::fromValue(holders)},
        {QStringLiteral("more"), QVariant::fromValue(new MoreSectionModel(model, m_models))},
    };
    // The section needs both the explainer and the file actions, since it takes each by reference.
    if (explainer && m_environment.files)
        properties.insert(QStringLiteral("explainer"), QVariant::fromValue(new ExplainerSectionModel(
                                                           *explainer, explainerRows, *m_environment.files, m_models)));
    if (m_environment.updater)
        properties.insert(QStringLiteral("update"), QVariant::fromValue(new vorlanex::UpdateAvailableModel(
                                                        *m_environment.updater, [this] { close(); }, m_models)));
    // These objects come from the caller and are not given m_models as parent, so closing does not
    // delete them with the other models. A null one leaves the property unset.
    if (m_environment.agentLines)
        if (QObject* lines = m_environment.agentLines())
            properties.insert(QStringLiteral("agentLines"), QVariant::fromValue(lines));
    if (m_environment.awayRecap)
        if (QObject* recap = m_environment.awayRecap())
            properties.insert(QStringLiteral("awayRecap"), QVariant::fromValue(recap));

    QQmlComponent component(&m_environment.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/PanelView.qml")));
    // The properties are set as the object is created, before its bindings first run, so the view
    // does not start without its models. The pointer owns the result until it proves to be an
    // item.
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    auto* view = qobject_cast<QQuickItem*>(made.get());
    if (!view) {
        panelLog().error("The panel could not be made: {}",
                         {LogValue::publicText(component.errorString().toStdString())});
        // Undoes this opening in the usual order, models before explainer, and leaves no pointer
        // to the deleted content. With m_view still null, the next request tries again.
        delete std::exchange(m_models, nullptr);
        m_content = nullptr;
        m_explainer.reset();
        return false;
    }
    // From here the window owns the view, through setParent below.
    made.release();

    // The window of an earlier opening, else a new one.
    if (!m_window) {
        auto* window = new QQuickWindow;
        window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->setTitle(QStringLiteral("Beamwisp"));
        m_window = window;
        // Gone as soon as another window takes the focus.
        connect(window, &QWindow::activeChanged, this, [this, window] {
            // The connection lasts as long as the window and so outlives each view. A window being
            // dropped is no longer m_window, and one hidden by close has no m_view, so neither
            // closes anything.
            if (window != m_window || !m_view) return;
            if (window->isActive())
                m_wasActive = true;
            else if (m_wasActive)
                close();
        });
    }
    // The first parent owns the view, the second puts it in the window's scene; an item needs both
    // to be deleted and drawn with the window.
    view->setParent(m_window);
    view->setParentItem(m_window->contentItem());
    m_view = view;
    m_wasActive = false;
    // The panel is placed again whenever its content grows or shrinks, so it stays beside its
    // anchor.
    connect(view, &QQuickItem::implicitHeightChanged, this, [this] { place(); });
    // These signals are declared in QML and have no C++ member to point to, so they are connected
    // by name.
    connect(view, SIGNAL(settingsRequested()), this, SLOT(openSettings()));
    connect(view, SIGNAL(quitRequested()), this, SLOT(quit()));
    return true;
}

void PanelWindow::place() {
    if (!m_window || !m_view) return;
    // Rounded up so that a fraction is not cut off: 320.4 becomes 321.
    const QSize size(static_cast<int>(std::ceil(m_view->implicitWidth())),
                     static_cast<int>(std::ceil(m_view->implicitHeight())));
    const QRect placed = frame(size, m_anchor, screenArea(m_anchor));
    // The view takes the frame's size and not its own implicit one, so where the frame is shorter
    // it knows how much to scroll.
    m_view->setSize(placed.size());
    m_window->setGeometry(placed);
}

void PanelWindow::close() {
    if (!m_view) return;
    m_lastClosed = m_environment.clock.now();
    // Told while its explainer still exists, before the pointers are cleared.
    if (m_content) m_content->hidden();
    if (m_environment.model.panelFocus()) m_environment.model.setPanelFocus(std::nullopt);
    QQuickItem* view = m_view;
    // Cleared before the window hides: hiding ends its activity, and the handler would otherwise
    // call close again.
    m_view = nullptr;
    m_content = nullptr;
    m_wasActive = false;
    m_window->hide();
    // Taken out of the scene at once, so the kept window does not hold the old panel until the
    // deletion runs.
    view->setParentItem(nullptr);
    // The view goes first, then its models, then the explainer they read.
    view->deleteLater();
    // Deletion waits for the event loop because close can run inside a signal of the view or a
    // call from one of its models.
    if (m_models) std::exchange(m_models, nullptr)->deleteLater();
    if (m_explainer) m_explainer.release()->deleteLater();
    Q_EMIT shownChanged();
}

void PanelWindow::release() {
    if (m_view) return;
    // The pointer is cleared first, so the focus handler ignores the window's going. A closed view
    // still waiting for its deletion is a child of the window and goes with it.
    delete std::exchange(m_window, nullptr).data();
}

void PanelWindow::openSettings() {
    // Closed first, so the panel is gone before the settings take the focus. The view that sent
    // the signal lives until its deferred deletion.
    close();
    if (m_environment.showSettings) m_environment.showSettings();
}

void PanelWindow::quit() {
    // The panel is not closed here; if it is still open at the end, the destructor takes it down.
    if (m_environment.quit) m_environment.quit();
}

}  // namespace beamwisp
