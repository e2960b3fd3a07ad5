#pragma once

#include "Linux/Loop/EventLoop.hpp"
#include "Linux/Processes/ProcessListPass.hpp"

#include <unistd.h>

#include <functional>
#include <memory>

namespace beamwisp {

// The user's processes with their processor use, for the process picker: refreshed every 2 s
// while the picker is shown (between start and stop), and told to its owner only when the list
// changed. Main thread only.
class ProcessListModel {
public:
    using Clock = std::function<Date()>;

    // `onChange` runs after `entries` changed. The loop must outlive the model. The list holds
    // the processes of `user` except `self`: this program's user and process unless a test says.
    ProcessListModel(EventLoop& loop, ProcessTable table, Clock now, std::function<void()> onChange,
                     uid_t user = ::geteuid(), std::int32_t self = ::getpid());

    const std::vector<ProcessEntry>& entries() const { return m_entries; }
    bool isRunning() const { return m_timer != nullptr; }

    // Refreshes now and every 2 s after; a second start keeps the one timer.
    void start();
    // Ends the refreshing and forgets the processor times and arguments; the entries stay.
    void stop();
    // One pass.
    void refresh();

    static constexpr std::chrono::seconds interval{2};

private:
    void arm();

    EventLoop& m_loop;
    ProcessTable m_table;
    Clock m_now;
    uid_t m_user;
    std::int32_t m_self;
    std::function<void()> m_onChange;
    std::vector<ProcessEntry> m_entries;
    ProcessListPass::CPUTimes m_previous;
    ProcessListPass::ArgumentCache m_argumentCache;
    std::unique_ptr<EventLoop::Timer> m_timer;
};

}  // namespace beamwisp
