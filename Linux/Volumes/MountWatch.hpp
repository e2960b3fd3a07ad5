#pragma once

#include "Foundation/POSIXError.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <tl/expected.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace beamwisp {

// Tells when the mount table changes: the kernel flags a mountinfo file with POLLPRI after every
// change, and the watch compares the mount points with those it saw before. Used from the loop's
// thread.
class MountWatch {
public:
    enum class Tell {
        newMounts,    // only when something new is mounted; unmounts alone are not told
        everyChange,  // mounts, unmounts and remounts alike
    };

    // Reads the table once and watches from then on; the loop must outlive the watch.
    static tl::expected<std::unique_ptr<MountWatch>, POSIXError> start(EventLoop& loop,
                                                                       const std::filesystem::path& mountInfo,
                                                                       std::function<void()> didMount,
                                                                       Tell tell = Tell::newMounts);
    MountWatch(const MountWatch&) = delete;
    MountWatch& operator=(const MountWatch&) = delete;

private:
    MountWatch(UniqueFd file, std::filesystem::path mountInfo, std::function<void()> didMount, Tell tell);
    void tableChanged();

    UniqueFd m_file;
    std::filesystem::path m_mountInfo;
    std::function<void()> m_didMount;
    Tell m_tell;
    std::set<std::filesystem::path> m_mountPoints;
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace beamwisp
