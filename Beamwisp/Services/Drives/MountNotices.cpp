/*
 * Puts a mount watch on the loop and keeps it; if that fails, the error is logged and no notices
 * come.
 */
#include "Beamwisp/Services/Drives/MountNotices.hpp"

#include "Foundation/Log.hpp"

namespace beamwisp {

void SystemMountNotices::start(std::function<void()> didMount) {
    auto watch = MountWatch::start(m_loop, "/proc/self/mountinfo", std::move(didMount));
    if (!watch) {
        Logger("drive-keepalive")
            .error("New drives can't be noticed: {}", {LogValue::publicText(watch.error().what())});
        return;
    }
    m_watch = std::move(*watch);
}

}  // namespace beamwisp
