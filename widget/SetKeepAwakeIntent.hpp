#pragma once

#include "Foundation/Date.hpp"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace beamwisp {

class Bus;
class UserDefaults;

// The widget's request to the application to start (true) or stop (false) the manual session.
// The widget never changes the state itself: a run leaves a command in the suite shared with the
// application, tells it with the signal "Command" on the session bus, and then reads the
// snapshot every 100 ms, on the event loop, until it shows the application running with the
// session as asked, or 1.5 s have passed. Neither outcome is an error: `finished` runs once
// either way, and the caller reads the snapshot again.
class SetKeepAwakeIntent {
public:
    struct Surroundings {
        std::filesystem::path folder;  // holds the shared suite
        Bus* sessionBus = nullptr;     // none: the command is left without the signal
        std::function<Date()> now;     // the command's date
        // The wait's own clock; a steady one.
        std::function<std::chrono::steady_clock::time_point()> monotonic = [] {
            return std::chrono::steady_clock::now();
        };
    };

    static constexpr std::chrono::milliseconds pollInterval{100};

    SetKeepAwakeIntent() = default;
    explicit SetKeepAwakeIntent(bool value) : value(value) {}

    std::optional<bool> value;  // unset: nothing is asked

    // Starts a run and returns; runs are independent of one another. A suite that cannot be
    // opened, or an unset value, finishes at once with nothing written or sent.
    void perform(const Surroundings& surroundings, std::function<void()> finished) const;
};

}  // namespace beamwisp
