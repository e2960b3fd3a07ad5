#include "Linux/Files/FolderEventStream.hpp"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace beamwisp {

namespace {

constexpr std::uint32_t folderMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW |
                                     IN_EXCL_UNLINK;

std::string joined(const std::string& folder, const char* name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace

std::string FolderEventStream::Problem::description() const {
    const std::string reason = error == ENOSPC ? "the system's limit on watched folders "
                                                 "(fs.inotify.max_user_watches) is reached"
                                               : std::strerror(error);
    return "Changes in " + folder + " are not seen: " + reason + ".";
}

FolderEventStream::FolderEventStream(EventLoop& loop, std::vector<std::string> paths, Handler handler,
                                     ProblemHandler onProblem, std::chrono::milliseconds latency, AddWatch addWatch)
    : m_loop(loop),
      m_paths(std::move(paths)),
      m_handler(std::move(handler)),
      m_onProblem(std::move(onProblem)),
      m_latency(latency),
      m_addWatch(std::move(addWatch)) {
    if (!m_addWatch) {
        m_addWatch = [](int fd, const std::string& path, std::uint32_t mask) {
            return ::inotify_add_watch(fd, path.c_str(), mask);
        };
    }
}

FolderEventStream::~FolderEventStream() { stop(); }

void FolderEventStream::start() {
    if (isStarted() || m_paths.empty()) return;
    m_inotify.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!m_inotify) return;
    m_watch = m_loop.watch(m_inotify.get(), POLLIN, [this](short) { receive(); });
    m_timer = m_loop.timer([this] { deliver(); });
    for (const auto& path : m_paths) watchTree(path, false);
}

void FolderEventStream::stop() {
    m_watch.reset();
    m_timer.reset();
    m_inotify.reset();  // closing the descriptor drops every watch with it
    m_folders.clear();
    m_changed.clear();
}

// Watches `folder` and every folder below it. Links are not followed, so a tree that links back
// into itself is walked once.
void FolderEventStream::watchTree(const std::string& folder, bool reportContents) {
    const int descriptor = m_addWatch(m_inotify.get(), folder, folderMask);
    if (descriptor < 0) {
        // A folder that vanished meanwhile is no problem; anything else leaves changes unseen.
        if (errno != ENOENT && errno != ENOTDIR && m_onProblem) m_onProblem(Problem{folder, errno});
        return;
    }
    m_folders[descriptor] = folder;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string path = entry.path().string();
        if (reportContents) note(path);
        std::error_code typeError;
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) watchTree(path, reportContents);
    }
}

void FolderEventStream::unwatchTree(const std::string& folder) {
    std::erase_if(m_folders, [&](const auto& entry) {
        const bool inside = entry.second == folder || entry.second.starts_with(folder + "/");
        if (inside) ::inotify_rm_watch(m_inotify.get(), entry.first);
        return inside;
    });
}

void FolderEventStream::receive() {
    alignas(inotify_event) std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t size = ::read(m_inotify.get(), buffer.data(), buffer.size());
        if (size <= 0) return;  // drained
        for (ssize_t offset = 0; offset < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                rescan();
                return;
            }
            const auto folder = m_folders.find(event->wd);
            if (folder == m_folders.end()) continue;
            if (event->mask & IN_IGNORED) {
                m_folders.erase(folder);
                continue;
            }
            const std::string path = event->len > 0 ? joined(folder->second, event->name) : folder->second;
            note(path);
            // A folder moved away keeps its watches under its old name; drop them. Moved within
            // the tree, it is watched again below under its new name.
            if ((event->mask & IN_ISDIR) && (event->mask & IN_MOVED_FROM)) unwatchTree(path);
            // A new folder may have filled before its watch existed: what it holds counts as changed.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) watchTree(path, true);
        }
    }
}

// Events were lost: set every watch up again and let the owner list the roots anew.
void FolderEventStream::rescan() {
    m_inotify.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    m_folders.clear();
    m_watch.reset();
    if (!m_inotify) return;
    m_watch = m_loop.watch(m_inotify.get(), POLLIN, [this](short) { receive(); });
    for (const auto& path : m_paths) {
        watchTree(path, false);
        note(path);
    }
}

void FolderEventStream::note(const std::string& path) {
    if (std::find(m_changed.begin(), m_changed.end(), path) != m_changed.end()) return;
    if (m_changed.empty()) m_timer->arm(MonotonicClock::now() + m_latency);
    m_changed.push_back(path);
}

void FolderEventStream::deliver() {
    auto changed = std::move(m_changed);
    m_changed.clear();
    if (changed.empty()) return;
    const auto handler = m_handler;  // the handler may stop or destroy the stream
    handler(std::move(changed));
}

}  // namespace beamwisp
