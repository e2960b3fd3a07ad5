#pragma once

#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Volumes/MountWatch.hpp"

#include <functional>
#include <memory>

namespace beamwisp {

// Tells when something was newly mounted, while started. Main thread only.
class MountNotices {
public:
    virtual ~MountNotices() = default;
    // From now on `didMount` runs on the main thread after each new mount, until stop. Only while
    // stopped; what was mounted before the start is not told.
    virtual void start(std::function<void()> didMount) = 0;
    // No more notices, and nothing is watched, until the next start. Never from within `didMount`.
    virtual void stop() = 0;
};

// The process's mount table, watched from the application's loop. When it cannot be watched, no
// mount is told: a drive plugged in later is found when it is next due.
class SystemMountNotices final : public MountNotices {
public:
    // The loop must outlive the notices.
    explicit SystemMountNotices(EventLoop& loop) : m_loop(loop) {}
    void start(std::function<void()> didMount) override;
    void stop() override { m_watch.reset(); }

private:
    EventLoop& m_loop;
    std::unique_ptr<MountWatch> m_watch;
};

}  // namespace beamwisp
