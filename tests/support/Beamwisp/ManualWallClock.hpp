#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace beamwisp::test {

// A clock that moves only when the test moves it. Its wakes fire as it passes their dates, with
// the clock standing at the wake's own date, so what a wake does reads exactly that time.
class ManualWallClock final : public WallClock {
public:
    // When given, the context's clock follows this one, so code that asks UserContext agrees.
    explicit ManualWallClock(Date start, FixedUserContext* context = nullptr) : m_context(context) { set(start); }

    Date now() const override { return m_now; }
    std::unique_ptr<Wake> wake(Date at, std::function<void()> fire) override {
        const auto id = m_nextId++;
        m_wakes->emplace(id, Entry{at, std::move(fire)});
        requested.push_back(at);
        return std::make_unique<Handle>(m_wakes, id);
    }

    // Moves the clock forward to `end`, firing every wake that falls due on the way, earliest
    // first, wakes armed meanwhile included. A wake whose date had passed fires at once.
    void advanceTo(Date end) {
        for (int fired = 0; const auto id = earliestDueBy(end); ++fired) {
            if (fired == maxFires) throw std::logic_error("wakes keep arming themselves for dates that have passed");
            auto entry = m_wakes->extract(*id).mapped();
            set(std::max(m_now, entry.at));
            entry.fire();
        }
        set(std::max(m_now, end));
    }
    void advance(double seconds) { advanceTo(m_now.adding(seconds)); }
    // The clock is set, as the system's clock can be: it jumps, and nothing fires.
    void set(Date date) {
        m_now = date;
        if (m_context) m_context->setNow(date);
    }

    // The dates of the wakes waiting now, earliest first.
    std::vector<Date> pendingWakes() const {
        std::vector<Date> dates;
        for (const auto& [id, entry] : *m_wakes) dates.push_back(entry.at);
        std::sort(dates.begin(), dates.end());
        return dates;
    }

    // Every date a wake was asked for, in order.
    std::vector<Date> requested;

private:
    static constexpr int maxFires = 100000;
    struct Entry {
        Date at;
        std::function<void()> fire;
    };
    using Wakes = std::map<std::uint64_t, Entry>;
    class Handle final : public Wake {
    public:
        Handle(std::weak_ptr<Wakes> wakes, std::uint64_t id) : m_wakes(std::move(wakes)), m_id(id) {}
        ~Handle() override {
            if (const auto wakes = m_wakes.lock()) wakes->erase(m_id);
        }

    private:
        std::weak_ptr<Wakes> m_wakes;
        std::uint64_t m_id;
    };

    std::optional<std::uint64_t> earliestDueBy(Date end) const {
        std::optional<std::uint64_t> earliest;
        for (const auto& [id, entry] : *m_wakes) {
            if (entry.at <= end && (!earliest || entry.at < m_wakes->at(*earliest).at)) earliest = id;
        }
        return earliest;
    }

    Date m_now;
    FixedUserContext* m_context;
    std::shared_ptr<Wakes> m_wakes = std::make_shared<Wakes>();
    std::uint64_t m_nextId = 1;
};

}  // namespace beamwisp::test
