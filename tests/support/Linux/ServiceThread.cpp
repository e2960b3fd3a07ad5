/*
 * Runs one thread that owns a bus connection and a poll loop, and hands it work from the test's
 * thread. The constructor starts the thread and waits on a promise until setup has succeeded or
 * failed there. After that, run() queues a function under the mutex, wakes the loop through an
 * eventfd and blocks until the function has run. The destructor sets the stop flag, wakes the loop
 * the same way and joins.
 */
#include "support/Linux/ServiceThread.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <future>
#include <stdexcept>

namespace beamwisp::test {

ServiceThread::ServiceThread(const std::string& address, Setup setup)
    : m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!m_wakeFd) throw std::runtime_error("eventfd failed");
    std::promise<void> ready;
    auto started = ready.get_future();
    m_thread = std::thread([this, address, setup = std::move(setup), ready = std::move(ready)]() mutable {
        bool started = false;
        try {
            auto bus = Bus::openAddress(address);
            if (!bus) throw std::runtime_error("fake service cannot connect: " + bus.error().description());
            PollLoop loop;
            bus->attach(loop);
            setup(*bus, loop);
            ready.set_value();
            started = true;
            // Reading sets the eventfd's counter back to zero; left unread, it would stay readable
            // and every later poll would return at once.
            const auto wakeWatch = loop.watch(m_wakeFd.get(), POLLIN, [this](short) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto ignored = ::read(m_wakeFd.get(), &count, sizeof count);
            });
            while (!m_stopping) {
                loop.runOnce(std::chrono::milliseconds(1000));
                std::deque<std::function<void(Bus&)>> work;
                {
                    const std::lock_guard lock(m_mutex);
                    // Taking the whole queue in one swap frees the mutex before the work runs, so
                    // a slow item does not block a thread that is queuing another.
                    work.swap(m_work);
                }
                for (auto& item : work) item(*bus);
                bus->dispatch();
            }
            if (m_teardown) m_teardown();
        } catch (...) {
            // A promise takes one result only, so the exception goes to the constructor only while
            // set_value has not run.
            if (!started) ready.set_exception(std::current_exception());
        }
    });
    try {
        started.get();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, and destroying a
        // joinable std::thread ends the process.
        m_thread.join();
        throw;
    }
}

ServiceThread::~ServiceThread() {
    // The flag is set before the wake, so the loop finds it set when the wake brings it back to
    // its condition.
    m_stopping = true;
    wake();
    m_thread.join();
}

void ServiceThread::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto ignored = ::write(m_wakeFd.get(), &one, sizeof one);
}

void ServiceThread::run(std::function<void(Bus&)> work) {
    std::promise<void> done;
    auto finished = done.get_future();
    {
        const std::lock_guard lock(m_mutex);
        // Capturing the caller's locals by reference works because run() does not return until the
        // promise is fulfilled. An exception from the work is carried back and thrown again by
        // finished.get().
        m_work.push_back([&work, &done](Bus& bus) {
            try {
                work(bus);
                done.set_value();
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
    }
    wake();
    finished.get();
}

}  // namespace beamwisp::test
