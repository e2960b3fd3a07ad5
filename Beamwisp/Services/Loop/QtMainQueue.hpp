#pragma once

#include "Foundation/MainQueue.hpp"

#include <QObject>

namespace beamwisp {

// Foundation's main queue on Qt's main loop: work is a queued call to an object of the
// application's main thread, so it runs there on a later turn, in the order posted from any one
// thread. Made after the application object; installed once with MainQueue::setShared.
class QtMainQueue final : public MainQueue {
public:
    QtMainQueue();

    void async(std::function<void()> work) override;
    bool isMainThread() const override;

private:
    QObject m_context;
};

}  // namespace beamwisp
