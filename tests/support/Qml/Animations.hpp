#pragma once

#include "VorlanexUI/Snapshot/AnimationClock.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace beamwisp::test {

// Plays the program's animations for `time` on its animation clock (made in the test program's
// main, before the first window): a test sees an animation where it says, whatever the load of
// the machine.
inline void playAnimations(std::chrono::milliseconds time) {
    auto* clock = vorlanex::AnimationClock::installed();
    if (!clock) {
        ADD_FAILURE() << "no animation clock: the test program's main makes one before its first window";
        return;
    }
    clock->advance(time);
}

}  // namespace beamwisp::test
