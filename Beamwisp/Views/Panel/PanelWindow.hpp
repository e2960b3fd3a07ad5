#pragma once

#include "Beamwisp/Services/Automation/HUDPresenting.hpp"
#include "Beamwisp/Services/KeepAwakeModel/PanelFocus.hpp"
#include "Foundation/Date.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace vorlanex {
class VorlanexUpdater;
}

namespace beamwisp {

class AgentWatch;
class AwakeExplainer;
class EventLoop;
class FileManagerActions;
class KeepAwakeModel;
class MainQueue;
class PanelContentModel;
class UserContext;
class WallClock;

// Where the panel opens and what opening it does, as the status item and the program ask for it.
class PanelPresenting {
public:
    virtual ~PanelPresenting() = default;
    // Closes the panel when shown; otherwise opens it, unless it closed only a moment ago (the
    // click that took the focus from it must not open it again).
    virtual void toggle(std::optional<HUDAnchor> at) = 0;
    // Opens the panel (or brings it forward), with the editor given already open.
    virtual void show(std::optional<PanelFocus> focus, std::optional<HUDAnchor> at) = 0;
    virtual bool isShown() const = 0;
    virtual void close() = 0;
};

// The panel in a window of its own: frameless, out of the taskbar, over the others, at the point
// of the click on the status item (under the item where its frame is known, above it when the
// screen has no room below), and gone as soon as it loses the focus, like a popover. Every opening
// puts a fresh panel with a fresh explainer in the window, and closing drops both, clears the open
// editor and keeps when it closed, so that a click within reopenGuard seconds does not open it
// again. The window itself is made with the first opening and kept, hidden, between openings: a
// new one sets up its drawing anew (its graphics context, shaders and glyphs), which costs an
// opening more than twice a kept window's. Once no window has been shown for a while, the program
// releases it with what its drawing holds, and the next opening makes a new one.
// Main thread only.
class PanelWindow final : public QObject, public PanelPresenting {
    Q_OBJECT

public:
    static constexpr double reopenGuard = 0.3;
    // Between the panel and the screen's edges.
    static constexpr int screenMargin = 4;

    struct Environment {
        std::function<QQmlEngine&()> engine;
        KeepAwakeModel& model;
        WallClock& clock;
        const UserContext& context;
        // A new explainer for each opening; absent: the panel explains nothing.
        std::function<std::unique_ptr<AwakeExplainer>()> explainer{};
        FileManagerActions* files = nullptr;           // absent: no explainer section
        AgentWatch* agents = nullptr;                  // absent: no agent holder is left out
        vorlanex::VorlanexUpdater* updater = nullptr;  // absent: no update row
        // The agents block's and the away recap card's models; absent, or giving none: not shown.
        std::function<QObject*()> agentLines{};
        std::function<QObject*()> awayRecap{};
        std::function<void()> showSettings{};
        std::function<void()> quit{};
    };

    explicit PanelWindow(Environment environment, QObject* parent = nullptr);
    ~PanelWindow() override;

    // Explainers over this system's sources (logind, the process table, the desktop entries),
    // reading on the program's explainer queue. The loop, queue and clock must outlive them.
    static std::function<std::unique_ptr<AwakeExplainer>()> systemExplainers(EventLoop& loop, MainQueue& mainQueue,
                                                                             WallClock& clock);

    // The least height the panel takes beside its item before it would rather cover it.
    static constexpr int leastHeightBeside = 240;

    // The panel's frame, never larger than the screen's area: centred under the anchor (its bottom
    // edge, or the point), above it when there is no room below; where neither side has room for
    // the whole panel, on the roomier side and only as tall as that side (the panel scrolls what
    // it leaves out), unless that is under leastHeightBeside, when it covers the item. Without an
    // anchor, in the screen's top right.
    static QRect frame(QSize size, std::optional<HUDAnchor> at, QRect screen);

    void toggle(std::optional<HUDAnchor> at) override;
    void show(std::optional<PanelFocus> focus, std::optional<HUDAnchor> at) override;
    bool isShown() const override { return m_view != nullptr; }
    void close() override;
    // Drops the hidden window kept between openings; nothing while the panel is shown.
    void release();

    // The panel's window, made with an opening and kept, hidden while closed, until released.
    QQuickWindow* window() const { return m_window; }
    QQuickItem* view() const { return m_view; }
    AwakeExplainer* explainer() const { return m_explainer.get(); }
    std::optional<Date> lastClosed() const { return m_lastClosed; }

Q_SIGNALS:
    void shownChanged();

private Q_SLOTS:
    void openSettings();
    void quit();

private:
    bool make();
    void place();

    Environment m_environment;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_view;
    QObject* m_models = nullptr;  // the views' models, children of the window
    PanelContentModel* m_content = nullptr;
    std::unique_ptr<AwakeExplainer> m_explainer;
    std::optional<HUDAnchor> m_anchor;  // where the last opening was asked for
    std::optional<Date> m_lastClosed;
    bool m_wasActive = false;
};

}  // namespace beamwisp
