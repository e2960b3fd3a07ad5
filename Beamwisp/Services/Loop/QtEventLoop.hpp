#pragma once

#include "Linux/Loop/EventLoop.hpp"

#include <QObject>
#include <QPointer>

namespace beamwisp {

// The platform backends' EventLoop on Qt's event loop, so the buses, watchers and monitors run in
// the application's own main loop: a descriptor is watched by socket notifiers, a timer is a
// precise single-shot QTimer (it never fires before its deadline and keeps to the millisecond),
// and posted work is a queued call. Everything is used from the thread that made the loop.
//
// Unlike poll(2), Qt cannot wait for a hang-up alone: a watch that asks for no events hears
// nothing, hang-ups and errors included, until it asks again. A watch that asks for POLLIN hears
// them with the readable event, and its callback gets the descriptor's poll(2) events of that moment.
class QtEventLoop final : public EventLoop {
public:
    QtEventLoop();
    ~QtEventLoop() override;
    QtEventLoop(const QtEventLoop&) = delete;
    QtEventLoop& operator=(const QtEventLoop&) = delete;

    std::unique_ptr<Watch> watch(int fd, short events, std::function<void(short revents)> callback) override;
    std::unique_ptr<Timer> timer(std::function<void()> callback) override;
    // Work posted to a loop that is gone by the time it would run is dropped.
    void post(std::function<void()> callback) override;

private:
    // The receiver of posted work; its thread is the loop's.
    QObject m_context;
};

}  // namespace beamwisp
