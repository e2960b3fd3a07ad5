/*
 * Watches show and hide events across the application and runs the release callback after a delay
 * with no window visible. Events only queue a check; the check reads all top-level windows and
 * starts, keeps or cancels the timed wake.
 */
#include "Beamwisp/App/WindowRelease.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace beamwisp {

WindowRelease::WindowRelease(WallClock& clock, std::function<void()> release)
    : m_clock(clock),
      m_release(std::move(release)) {}

void WindowRelease::followApplicationWindows() { QCoreApplication::instance()->installEventFilter(this); }

void WindowRelease::windowsChanged(bool anyShown) {
    if (anyShown) {
        m_holding = true;
        m_wake.reset();
        return;
    }
    // A further report of no windows keeps the pending wake's original time, and without a window
    // shown since the last release there is nothing to wait for.
    if (!m_holding || m_wake) return;
    m_wake = m_clock.wake(m_clock.now().adding(delay), [this] {
        m_wake.reset();
        m_holding = false;
        m_release();
    });
}

bool WindowRelease::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // One queued check serves all the events that arrive before it runs.
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWindowType() && !m_checkQueued) {
        // The window's own visibility settles after the event: read them all a turn later.
        m_checkQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { checkWindows(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowRelease::checkWindows() {
    m_checkQueued = false;
    const auto windows = QGuiApplication::topLevelWindows();
    windowsChanged(
        std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isVisible(); }));
}

}  // namespace beamwisp
