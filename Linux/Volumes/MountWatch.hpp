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

// Tells when something new is mounted: the kernel flags a mountinfo file with POLLPRI after every
// change of the mount table, and the watch compares the mount points with those it saw before.
// Unmounts alone are not told. Used from the loop's thread.
class MountWatch {
public:
    // Reads the table once and watches from then on; the loop must outlive the watch.
    static tl::expected<std::unique_ptr<MountWatch>, POSIXError> start(EventLoop& loop,
                                                                       const std::filesystem::path& mountInfo,
                                                                       std::function<void()> didMount);
    MountWatch(const MountWatch&) = delete;
    MountWatch& operator=(const MountWatch&) = delete;

private:
    MountWatch(UniqueFd file, std::filesystem::path mountInfo, std::function<void()> didMount);
    void tableChanged();

    UniqueFd m_file;
    std::filesystem::path m_mountInfo;
    std::function<void()> m_didMount;
    std::set<std::filesystem::path> m_mountPoints;
    std::unique_ptr<EventLoop::Watch> m_watch;
};

}  // namespace beamwisp
