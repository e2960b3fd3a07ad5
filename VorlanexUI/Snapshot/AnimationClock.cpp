/*
 * Drives Qt's animations from a hand-moved time: the constructor installs the driver and starts an
 * endless animation that keeps it running, and advance adds to the elapsed time and delivers
 * posted events between steps.
 */
#include "VorlanexUI/Snapshot/AnimationClock.hpp"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace vorlanex {
namespace {

AnimationClock* current = nullptr;

}  // namespace

void AnimationClock::useBasicRenderLoop() { qputenv("QSG_RENDER_LOOP", "basic"); }

AnimationClock* AnimationClock::installed() { return current; }

AnimationClock::AnimationClock() {
    install();
    current = this;
    m_keepAlive.setStartValue(0);
    m_keepAlive.setEndValue(1);
    m_keepAlive.setDuration(1000);
    // A count of -1 loops without end, so the animation outlasts its 1000 ms.
    m_keepAlive.setLoopCount(-1);
    m_keepAlive.start();
    QCoreApplication::sendPostedEvents();
}

AnimationClock::~AnimationClock() {
    m_keepAlive.stop();
    current = nullptr;
    uninstall();
}

void AnimationClock::start() {
    // Qt counts the time from the driver's start.
    m_elapsed = 0;
    QAnimationDriver::start();
}

void AnimationClock::advance(std::chrono::milliseconds by) {
    QCoreApplication::sendPostedEvents();
    // 40 ms runs as steps of 16, 16 and 8; zero or less makes no step.
    for (auto left = by; left.count() > 0; left -= std::min(left, frame)) {
        m_elapsed += std::min(left, frame).count();
        QAnimationDriver::advance();
        QCoreApplication::sendPostedEvents();
    }
    // Deferred deletions are asked for by type, as a plain call can leave them waiting for an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vorlanex
