#pragma once

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Loop/PollLoop.hpp"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace beamwisp::test {

// Serves fake bus services on a thread of their own with their own connection, so a test may
// make blocking calls to them from its own thread.
class ServiceThread {
public:
    using Setup = std::function<void(Bus& bus, PollLoop& loop)>;

    // Connects to `address` on the new thread and runs `setup` there (export objects, own names);
    // returns once that is done. Throws what `setup` throws.
    ServiceThread(const std::string& address, Setup setup);
    // Runs `teardown` on the thread, then stops it.
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // Runs `work` on the service thread and waits for it, for acting as the service (emitting a
    // signal, changing what it answers).
    void run(std::function<void(Bus& bus)> work);
    // Runs on the service thread just before it stops; releases what `setup` made.
    void setTeardown(std::function<void()> teardown) { m_teardown = std::move(teardown); }

private:
    void serve(const std::string& address, Setup setup);
    void wake();

    UniqueFd m_wakeFd;
    std::mutex m_mutex;
    std::deque<std::function<void(Bus&)>> m_work;
    std::atomic<bool> m_stopping{false};
    std::function<void()> m_teardown;
    std::exception_ptr m_setupError;
    std::thread m_thread;
};

}  // namespace beamwisp::test
