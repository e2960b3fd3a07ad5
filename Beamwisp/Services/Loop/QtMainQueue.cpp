/*
 * Queues work as calls to a context object, whose thread counts as the main one.
 */
#include "Beamwisp/Services/Loop/QtMainQueue.hpp"

#include <QCoreApplication>
#include <QThread>

namespace beamwisp {

// Work runs on the application's thread even if the queue was made on another.
QtMainQueue::QtMainQueue() {
    if (const auto* application = QCoreApplication::instance()) m_context.moveToThread(application->thread());
}

void QtMainQueue::async(std::function<void()> work) {
    QMetaObject::invokeMethod(&m_context, std::move(work), Qt::QueuedConnection);
}

bool QtMainQueue::isMainThread() const { return QThread::currentThread() == m_context.thread(); }

}  // namespace beamwisp
