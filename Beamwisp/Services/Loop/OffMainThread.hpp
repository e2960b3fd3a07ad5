#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <thread>
#include <utility>

namespace beamwisp {

// Runs `work` on a thread of its own and `done` with its result on the main thread, through the
// application's event loop. For work that blocks (a child process, a slow read) on behalf of a view.
template <typename Result>
void offMainThread(std::function<Result()> work, std::function<void(Result)> done) {
    std::thread([work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
            Qt::QueuedConnection);
    }).detach();
}

}  // namespace beamwisp
