/*
 * Keeps a mountinfo file open in the event loop and rereads the table by its path when the kernel
 * flags a change. The mount points of the last reading are stored, and the new ones are compared
 * with them to decide whether the handler is called.
 */
#include "Linux/Volumes/MountWatch.hpp"

#include "Linux/Volumes/MountTable.hpp"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>

namespace beamwisp {
namespace {

std::set<std::filesystem::path> mountPoints(const std::filesystem::path& mountInfo) {
    std::set<std::filesystem::path> points;
    if (const auto entries = MountTable::read(mountInfo))
        for (const auto& entry : *entries) points.insert(entry.mountPoint);
    return points;
}

}  // namespace

tl::expected<std::unique_ptr<MountWatch>, POSIXError> MountWatch::start(EventLoop& loop,
                                                                        const std::filesystem::path& mountInfo,
                                                                        std::function<void()> didMount, Tell tell) {
    auto file = UniqueFd::open(mountInfo, O_RDONLY);
    if (!file) return tl::unexpected(file.error());
    std::unique_ptr<MountWatch> watch(new MountWatch(std::move(*file), mountInfo, std::move(didMount), tell));
    // A first poll takes the flag of changes made before the watch began.
    pollfd entry{watch->m_file.get(), POLLPRI, 0};
    ::poll(&entry, 1, 0);
    // Read after the poll, so a change in between raises the flag again and is compared later. The
    // other way round, the poll could swallow a change the reading had missed.
    watch->m_mountPoints = mountPoints(mountInfo);
    // The raw pointer stays valid when the unique_ptr is moved, and m_watch, declared last, is
    // destroyed before the file it watches.
    watch->m_watch = loop.watch(watch->m_file.get(), POLLPRI, [raw = watch.get()](short) { raw->tableChanged(); });
    return watch;
}

MountWatch::MountWatch(UniqueFd file, std::filesystem::path mountInfo, std::function<void()> didMount, Tell tell)
    : m_file(std::move(file)),
      m_mountInfo(std::move(mountInfo)),
      m_didMount(std::move(didMount)),
      m_tell(tell) {}

void MountWatch::tableChanged() {
    std::set<std::filesystem::path> now = mountPoints(m_mountInfo);
    const bool added =
        std::any_of(now.begin(), now.end(), [this](const auto& point) { return !m_mountPoints.contains(point); });
    // Replaced only after the comparison, which needs the old set.
    m_mountPoints = std::move(now);
    if (added || m_tell == Tell::everyChange) m_didMount();
}

}  // namespace beamwisp
