#pragma once

#include "Linux/Clock/ClockChanges.hpp"
#include "Linux/Idle/InputIdleTime.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/Session/AwayEvents.hpp"
#include "Linux/Session/SystemEvents.hpp"
#include "Linux/Thermal/ThermalStateSource.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Recording stand-ins for the platform's system services, for the application's tests: each
// records what the application asked of it and lets the test act as the system.
namespace beamwisp::test {

// An event source that tells the handler of the events the test emits, while started.
template <typename Event, typename Interface = EventSource<Event>>
class RecordingEventSource : public Interface {
public:
    using Handler = typename Interface::Handler;

    void start(Handler handler) override {
        m_handler = std::move(handler);
        m_started = true;
        ++starts;
    }
    void stop() override {
        m_handler = nullptr;
        m_started = false;
    }
    bool isStarted() const override { return m_started; }

    // Acting as the system; nothing is told while stopped.
    void emit(Event event) {
        if (!m_started || !m_handler) return;
        const auto handler = m_handler;
        handler(event);
    }

    int starts = 0;

private:
    Handler m_handler;
    bool m_started = false;
};

using RecordingClockChanges = RecordingEventSource<ClockChange>;

// Emitting a lock, unlock or lid event also changes the state it reports.
class RecordingSystemEvents final : public RecordingEventSource<SystemEvent, SystemEventSource> {
public:
    bool isScreenLocked() const override { return locked; }
    std::optional<bool> isLidClosed() const override { return lidClosed; }

    void emit(SystemEvent event) {
        if (event == SystemEvent::screenLocked || event == SystemEvent::screenUnlocked) {
            locked = event == SystemEvent::screenLocked;
        }
        if (event == SystemEvent::lidClosed || event == SystemEvent::lidOpened) {
            lidClosed = event == SystemEvent::lidClosed;
        }
        RecordingEventSource::emit(event);
    }

    bool locked = false;
    std::optional<bool> lidClosed;
};

// The lid reads as the test sets it.
class RecordingAwayEvents final : public RecordingEventSource<AwayEvent, AwayEventSource> {
public:
    bool isLidClosed() const override { return lidClosed; }
    bool lidClosed = false;
};

class RecordingThermalState final : public ThermalStateSource {
public:
    ThermalLevel currentLevel() override {
        ++reads;
        return level;
    }
    void start(std::function<void()> onChange) override { m_onChange = std::move(onChange); }
    void stop() override { m_onChange = nullptr; }
    bool isStarted() const override { return m_onChange != nullptr; }

    // Acting as the machine: a new level, told only while started, as the watcher does.
    void change(ThermalLevel newLevel) {
        level = newLevel;
        if (const auto onChange = m_onChange) onChange();
    }

    ThermalLevel level = ThermalLevel::nominal;
    int reads = 0;

private:
    std::function<void()> m_onChange;
};

class RecordingIdleTime final : public InputIdleTime {
public:
    // What the desktop answers (nothing: no desktop service answers), set by a test while a
    // reader may ask from a thread of its own.
    class Answer {
    public:
        Answer& operator=(std::optional<double> seconds) {
            const std::lock_guard lock(m_mutex);
            m_seconds = seconds;
            return *this;
        }
        std::optional<double> get() const {
            const std::lock_guard lock(m_mutex);
            return m_seconds;
        }

    private:
        mutable std::mutex m_mutex;
        std::optional<double> m_seconds;
    };

    std::optional<double> secondsSinceLastInput() override {
        ++reads;
        return seconds.get();
    }
    Answer seconds;
    std::atomic<int> reads = 0;
};

// Keeps what shows, by identifier; a request under an identifier that shows replaces it.
class RecordingNotifications final : public UserNotificationCenter {
public:
    void setCategories(std::vector<NotificationCategory> newCategories) override {
        categories = std::move(newCategories);
    }
    void setHandlers(Handlers newHandlers) override { handlers = std::move(newHandlers); }
    void add(const NotificationRequest& request, Completion completion = {}) override {
        added.push_back(request);
        if (failure) {
            if (completion) completion(tl::unexpected(*failure));
            return;
        }
        std::erase_if(shown, [&](const auto& s) { return s.identifier == request.identifier; });
        shown.push_back(request);
        if (completion) completion({});
    }
    void remove(const std::vector<std::string>& identifiers) override {
        removed.push_back(identifiers);
        std::erase_if(shown, [&](const auto& s) {
            return std::find(identifiers.begin(), identifiers.end(), s.identifier) != identifiers.end();
        });
    }

    void authorization(std::function<void(NotificationAuthorization)> answer) override {
        ++authorizationQuestions;
        if (holdAnswers) {
            heldAnswers.push_back(std::move(answer));
        } else {
            answer(authorizationAnswer);
        }
    }

    // Acting as the user: an action on a notification that shows.
    void respond(const std::string& identifier, const std::string& action) {
        const bool showing =
            std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return s.identifier == identifier; });
        if (showing && handlers.response) handlers.response({identifier, action});
    }

    std::vector<NotificationCategory> categories;
    Handlers handlers;
    std::vector<NotificationRequest> added;         // every request, in order
    std::vector<NotificationRequest> shown;         // what shows now
    std::vector<std::vector<std::string>> removed;  // every remove call
    std::optional<DBusError> failure;               // answers every add with this error when set
    NotificationAuthorization authorizationAnswer = NotificationAuthorization::authorized;
    int authorizationQuestions = 0;
    // When set, authorisation questions wait in heldAnswers for the test to answer them.
    bool holdAnswers = false;
    std::vector<std::function<void(NotificationAuthorization)>> heldAnswers;
};

}  // namespace beamwisp::test
