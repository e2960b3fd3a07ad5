/*
 * Sends one request to the application and polls for its effect without blocking. perform() writes
 * the command before it signals, so the command is already there for whoever reacts, then hands
 * the open suite to a heap-allocated Run. The Run alternates wait() and read() on a single-shot
 * timer until the snapshot acknowledges the command or the deadline passes, and both paths end in
 * finish().
 */
#include "widget/SetKeepAwakeIntent.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/UUID.hpp"
#include "Linux/DBus/Bus.hpp"
#include "widget/KeepAwakeProvider.hpp"

namespace beamwisp {
namespace {

// One run's wait: checks the deadline before each pause, reads after it. Deletes itself when done.
class Run : public QObject {
public:
    // The deadline is fixed here with the injected clock, which is read from m_surroundings; that
    // member must stay declared before m_deadline.
    Run(std::unique_ptr<UserDefaults> group, WidgetCommand command, SetKeepAwakeIntent::Surroundings surroundings,
        std::function<void()> finished)
        : m_group(std::move(group)),
          m_command(command),
          m_surroundings(std::move(surroundings)),
          m_finished(std::move(finished)),
          m_deadline(m_surroundings.monotonic() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(WidgetShared::acknowledgeTimeout))) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { read(); });
    }

    // Begins with a pause, so the first read comes one interval later.
    void start() { wait(); }

private:
    void wait() {
        // As the check precedes the pause, a pause begun at 1.45 s still gets its read at about
        // 1.55 s.
        if (m_surroundings.monotonic() >= m_deadline) return finish();
        m_timer.start(SetKeepAwakeIntent::pollInterval);
    }

    void read() {
        if (m_command.isAcknowledged(WidgetShared::readSnapshot(*m_group))) return finish();
        wait();
    }

    void finish() {
        if (m_finished) m_finished();
        // Usually reached from the timer's own timeout, where deleting at once would destroy the
        // timer while it is still emitting.
        deleteLater();
    }

    std::unique_ptr<UserDefaults> m_group;
    WidgetCommand m_command;
    SetKeepAwakeIntent::Surroundings m_surroundings;
    std::function<void()> m_finished;
    std::chrono::steady_clock::time_point m_deadline;
    QTimer m_timer;
};

}  // namespace

void SetKeepAwakeIntent::perform(const Surroundings& surroundings, std::function<void()> finished) const {
    auto group = value ? openAppGroup(surroundings.folder) : nullptr;
    if (!group) {
        // Here the callback runs before perform() returns, so callers must be ready for that.
        if (finished) finished();
        return;
    }
    const WidgetCommand command{UUID::random(), *value, surroundings.now()};
    WidgetShared::write(command, *group);  // one that cannot be stored still sends the signal
    if (surroundings.sessionBus) {
        auto signal = surroundings.sessionBus->newSignal(std::string(WidgetShared::busObjectPath),
                                                         WidgetShared::busInterface(), "Command");
        if (signal) (void)surroundings.sessionBus->send(*signal);
        sd_bus_flush(surroundings.sessionBus->get());  // out now, not when the loop next turns
    }
    (new Run(std::move(group), command, surroundings, std::move(finished)))->start();
}

}  // namespace beamwisp
