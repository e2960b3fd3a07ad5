/*
 * Answers questions about the level from the last reading while that is younger than the interval,
 * and reads the zones again otherwise. While started, a loop timer also forces a fresh reading,
 * compares it with the stored level and calls the handler when the two differ.
 */
#include "Linux/Thermal/ThermalStateWatcher.hpp"

namespace beamwisp {

ThermalStateWatcher::ThermalStateWatcher(EventLoop& loop, ThermalZoneReader reader, std::chrono::milliseconds interval,
                                         Clock now)
    : m_loop(loop),
      m_reader(std::move(reader)),
      m_interval(interval),
      m_now(std::move(now)) {}

ThermalLevel ThermalStateWatcher::currentLevel() {
    const auto now = m_now();
    if (!m_level || now - m_readAt >= m_interval) {
        m_level = m_reader.read();
        m_readAt = now;
    }
    return *m_level;
}

void ThermalStateWatcher::start(std::function<void()> onChange) {
    m_onChange = std::move(onChange);
    // A running timer keeps its schedule; only the handler has changed.
    if (m_timer) return;
    currentLevel();  // the level that later readings are compared with
    m_timer = m_loop.timer([this] { tick(); });
    m_timer->arm(MonotonicClock::now() + m_interval);
}

void ThermalStateWatcher::stop() {
    m_timer.reset();
    m_onChange = nullptr;
}

void ThermalStateWatcher::tick() {
    const auto before = m_level;
    m_level.reset();  // the timer's turn always reads afresh
    const ThermalLevel now = currentLevel();
    // Armed before the handler runs, because a handler that stops the watcher destroys the timer.
    m_timer->arm(MonotonicClock::now() + m_interval);
    if (before != now && m_onChange) {
        const auto onChange = m_onChange;  // the handler may stop the watcher
        onChange();
    }
}

}  // namespace beamwisp
