#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"

#include <QObject>

#include <functional>
#include <memory>

namespace beamwisp {

// Gives back what the program's windows held once the last of them has stayed closed for a while:
// the program spends nearly all its life with no window open, and a window opened once should not
// weigh on it from then on. `release` runs once each time windows were shown and then all closed
// for `delay` seconds; a window shown before then puts it off until the next closing.
class WindowRelease final : public QObject {
public:
    static constexpr double delay = 30;

    // The clock must outlive this.
    WindowRelease(WallClock& clock, std::function<void()> release);

    // Follows every window of the application: after a window is shown or hidden, on a later turn,
    // windowsChanged hears whether any is shown. Needs a GUI application.
    void followApplicationWindows();

    // Whether any window is shown now.
    void windowsChanged(bool anyShown);

    // Whether a release waits for its time.
    bool isPending() const { return m_wake != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkWindows();

    WallClock& m_clock;
    std::function<void()> m_release;
    std::unique_ptr<WallClock::Wake> m_wake;
    bool m_holding = false;  // a window was shown since the last release
    bool m_checkQueued = false;
};

}  // namespace beamwisp
