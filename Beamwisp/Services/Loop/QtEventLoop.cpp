#include "Beamwisp/Services/Loop/QtEventLoop.hpp"

#include <poll.h>

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace beamwisp {
namespace {

// One socket notifier per kind of readiness the watch asks for; on activation the descriptor's
// events of that moment are read with poll(2), so the callback sees what PollLoop would show it.
class QtWatch final : public EventLoop::Watch {
public:
    QtWatch(int fd, short events, std::function<void(short)> callback)
        : m_fd(fd),
          m_callback(std::move(callback)),
          m_read(fd, QSocketNotifier::Read),
          m_write(fd, QSocketNotifier::Write),
          m_exception(fd, QSocketNotifier::Exception) {
        QObject::connect(&m_read, &QSocketNotifier::activated, &m_read, [this] { activated(0); });
        QObject::connect(&m_write, &QSocketNotifier::activated, &m_write, [this] { activated(0); });
        QObject::connect(&m_exception, &QSocketNotifier::activated, &m_exception, [this] { activated(POLLPRI); });
        setEvents(events);
    }

    void setEvents(short events) override {
        m_events = events;
        m_read.setEnabled((events & (POLLIN | POLLRDHUP)) != 0);
        m_write.setEnabled((events & POLLOUT) != 0);
        m_exception.setEnabled((events & POLLPRI) != 0);
    }

private:
    // Some priority events are taken by the poll that saw them (a mountinfo file's change flag is
    // cleared by the dispatcher's own poll), so a priority activation is told even when the
    // second look finds nothing.
    void activated(short seen) {
        pollfd entry{m_fd, m_events, 0};
        if (::poll(&entry, 1, 0) < 0) return;
        entry.revents |= seen;
        if (entry.revents == 0) return;
        const auto callback = m_callback;  // the callback may destroy this watch
        callback(entry.revents);
    }

    int m_fd;
    short m_events = 0;
    std::function<void(short)> m_callback;
    QSocketNotifier m_read;
    QSocketNotifier m_write;
    QSocketNotifier m_exception;
};

class QtTimer final : public EventLoop::Timer {
public:
    explicit QtTimer(std::function<void()> callback) : m_callback(std::move(callback)) {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fired(); });
    }

    void arm(std::optional<MonotonicClock::time_point> deadline) override {
        m_deadline = deadline;
        if (m_deadline) {
            start();
        } else {
            m_timer.stop();
        }
    }

private:
    // A QTimer counts whole milliseconds in an int: far deadlines are reached in steps.
    void start() {
        using std::chrono::milliseconds;
        const auto left = std::chrono::ceil<milliseconds>(*m_deadline - MonotonicClock::now());
        const auto longest = milliseconds(std::numeric_limits<int>::max());
        m_timer.start(static_cast<int>(std::clamp(left, milliseconds(0), longest).count()));
    }

    // Disarms before running, so the callback may arm again; runs a copy, so it may also destroy
    // the timer.
    void fired() {
        if (!m_deadline) return;
        if (MonotonicClock::now() < *m_deadline) {
            start();
            return;
        }
        m_deadline.reset();
        const auto callback = m_callback;
        callback();
    }

    std::function<void()> m_callback;
    std::optional<MonotonicClock::time_point> m_deadline;
    QTimer m_timer;
};

}  // namespace

QtEventLoop::QtEventLoop() = default;
QtEventLoop::~QtEventLoop() = default;

std::unique_ptr<EventLoop::Watch> QtEventLoop::watch(int fd, short events, std::function<void(short)> callback) {
    return std::make_unique<QtWatch>(fd, events, std::move(callback));
}

std::unique_ptr<EventLoop::Timer> QtEventLoop::timer(std::function<void()> callback) {
    return std::make_unique<QtTimer>(std::move(callback));
}

void QtEventLoop::post(std::function<void()> callback) {
    QMetaObject::invokeMethod(&m_context, std::move(callback), Qt::QueuedConnection);
}

}  // namespace beamwisp
