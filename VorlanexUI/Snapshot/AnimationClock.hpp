#pragma once

#include <QAnimationDriver>
#include <QVariantAnimation>

#include <chrono>

namespace vorlanex {

// The time of Qt's animations, moved on only when told: every animation, behaviour, transition and
// QML Timer of the thread advances by the steps given, whatever the load of the machine. Made
// before the first window, on the scene graph's basic render loop (useBasicRenderLoop()), whose
// animations run on the application's driver. One at a time; main thread.
class AnimationClock final : public QAnimationDriver {
public:
    // One frame of a 60 Hz display, the step the time moves by.
    static constexpr std::chrono::milliseconds frame{16};

    // Asks for the basic render loop; call before the application object is made.
    static void useBasicRenderLoop();
    // The clock installed now, else null.
    static AnimationClock* installed();

    AnimationClock();
    ~AnimationClock() override;
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;

    // Runs the posted events, then moves the time on by `by` a frame at a time (the last step
    // shorter), running the posted events after each, so that what one frame starts plays in the
    // next; at the end, deletes what the animations left for deletion.
    void advance(std::chrono::milliseconds by);
    using QAnimationDriver::advance;
    qint64 elapsed() const override { return m_elapsed; }

protected:
    void start() override;

private:
    qint64 m_elapsed = 0;
    // Runs for as long as the clock is installed: with only pauses running (a delay, a QML Timer),
    // Qt would time them on the wall clock instead.
    QVariantAnimation m_keepAlive;
};

}  // namespace vorlanex
