#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// Tells which items changed under a set of folders, gathered over `latency` so a burst of
// writes arrives as one list. inotify watches one folder at a time, so every subfolder gets its
// own watch, and a folder created later gets one as it appears (with what it already holds
// reported as changed). When the kernel's event queue overflows, the roots themselves are
// reported, so the owner lists them again, and every watch is set up anew.
class FolderEventStream {
public:
    using Handler = std::function<void(std::vector<std::string> changedPaths)>;
    // A folder left unwatched, with the reason: the per-user limit on watches reached (ENOSPC),
    // no right to read it, …
    struct Problem {
        std::string folder;
        int error = 0;
        // "Changes in /home/u/Downloads are not seen: the system's limit on watched folders
        // (fs.inotify.max_user_watches) is reached."
        std::string description() const;
        friend bool operator==(const Problem&, const Problem&) = default;
    };
    using ProblemHandler = std::function<void(const Problem&)>;
    // How a watch is added: inotify_add_watch, or a stand-in for tests.
    using AddWatch = std::function<int(int inotifyFd, const std::string& path, std::uint32_t mask)>;

    FolderEventStream(EventLoop& loop, std::vector<std::string> paths, Handler handler, ProblemHandler onProblem = {},
                      std::chrono::milliseconds latency = std::chrono::seconds(1), AddWatch addWatch = {});
    ~FolderEventStream();
    FolderEventStream(const FolderEventStream&) = delete;
    FolderEventStream& operator=(const FolderEventStream&) = delete;

    // Does nothing when started, or with no paths; stays stopped when inotify cannot be opened.
    void start();
    void stop();
    bool isStarted() const { return static_cast<bool>(m_inotify); }
    std::size_t watchCount() const { return m_folders.size(); }

private:
    void watchTree(const std::string& folder, bool reportContents);
    void unwatchTree(const std::string& folder);
    void receive();
    void rescan();
    void note(const std::string& path);
    void deliver();

    EventLoop& m_loop;
    std::vector<std::string> m_paths;
    Handler m_handler;
    ProblemHandler m_onProblem;
    std::chrono::milliseconds m_latency;
    AddWatch m_addWatch;

    UniqueFd m_inotify;
    std::map<int, std::string> m_folders;  // watch descriptor → folder
    std::unique_ptr<EventLoop::Watch> m_watch;
    std::unique_ptr<EventLoop::Timer> m_timer;
    std::vector<std::string> m_changed;  // in order of first change, without repeats
};

}  // namespace beamwisp
