#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace beamwisp::test {

// What a fake service holds, as its thread last published it for the test's thread to read or wait on.
template <typename Record>
class Published {
public:
    void publish(std::vector<Record> records) {
        {
            const std::lock_guard lock(m_mutex);
            m_records = std::move(records);
        }
        m_changed.notify_all();
    }
    std::vector<Record> get() const {
        const std::lock_guard lock(m_mutex);
        return m_records;
    }
    // Waits until the records satisfy `condition`; returns whether they did in time.
    bool waitUntil(const std::function<bool(const std::vector<Record>&)>& condition,
                   std::chrono::milliseconds timeout) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return condition(m_records); });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Record> m_records;
};

}  // namespace beamwisp::test
