/*
 * Keeps a list of processes through repeated passes, each handing its processor times and
 * arguments to the next, and calls the owner when the entries differ.
 */
#include "Beamwisp/Services/Automation/ProcessListModel.hpp"

namespace beamwisp {

ProcessListModel::ProcessListModel(EventLoop& loop, ProcessTable table, Clock now, std::function<void()> onChange,
                                   uid_t user, std::int32_t self)
    : m_loop(loop),
      m_table(std::move(table)),
      m_now(std::move(now)),
      m_user(user),
      m_self(self),
      m_onChange(std::move(onChange)) {}

void ProcessListModel::start() {
    refresh();
    if (m_timer) return;
    m_timer = m_loop.timer([this] {
        // Armed before the pass, because onChange may call stop and arm would then find no timer.
        arm();
        refresh();
    });
    arm();
}

void ProcessListModel::arm() { m_timer->arm(MonotonicClock::now() + interval); }

void ProcessListModel::stop() {
    m_timer.reset();
    m_previous.clear();
    m_argumentCache.clear();
}

void ProcessListModel::refresh() {
    auto pass = ProcessListPass::read(m_table, m_user, m_self, m_now(), m_previous, m_argumentCache);
    // Kept before the early return, so the next pass measures from this one even if the list is
    // equal.
    m_previous = std::move(pass.cpuTimes);
    m_argumentCache = std::move(pass.arguments);
    if (pass.entries == m_entries) return;
    m_entries = std::move(pass.entries);
    m_onChange();
}

}  // namespace beamwisp
