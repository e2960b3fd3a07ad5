#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

struct Notification {
    std::string name;
    const void* sender = nullptr;
};

// In-process named notifications. Thread-safe; observers run on the posting thread, outside
// the centre's lock, so an observer may post, add or remove observers.
class NotificationCenter {
public:
    using Token = std::uint64_t;
    using Observer = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // sender nullptr: any sender. The token removes the observer.
    Token addObserver(std::string name, const void* sender, Observer observer);
    // After this returns, the observer is not called again by later posts.
    void removeObserver(Token token);
    void post(std::string_view name, const void* sender);

private:
    struct Entry {
        Token token;
        std::string name;
        const void* sender;
        std::shared_ptr<Observer> observer;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Token m_nextToken = 1;
};

}  // namespace beamwisp
