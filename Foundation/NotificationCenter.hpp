#pragma once

#include <atomic>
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

    // sender nullptr: any sender. The token removes the observer; tokens are never 0.
    Token addObserver(std::string name, const void* sender, Observer observer);
    // After this returns, no post that begins later calls the observer; a post already under way
    // on another thread may still call it once. An unknown token is ignored.
    void removeObserver(Token token);
    // Calls the matching observers in the order they were added.
    void post(std::string_view name, const void* sender);

private:
    struct Registration {
        explicit Registration(Observer o) : observer(std::move(o)) {}
        Observer observer;
        std::atomic<bool> active{true};
    };
    struct Entry {
        Token token;
        std::string name;
        const void* sender;
        std::shared_ptr<Registration> registration;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Token m_nextToken = 1;
};

}  // namespace beamwisp
