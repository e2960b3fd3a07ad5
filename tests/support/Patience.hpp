#pragma once

#include <chrono>

namespace beamwisp::test {

// The one limit on every wait of the tests: how long a test waits for a state it expects (a
// program it started, a fake service, an answer, a window, a frame) before it fails. It is a
// limit, never a wait: a test whose state comes goes on at once, and only a failing one waits it
// out. So it is set for the slowest machine the tests run on, a sanitized build on a machine loaded
// to twice its cores, where a first view takes most of a minute to compile and show, with room to
// spare; a failing test that waits it out a few times still ends well inside the 1,500 s CTest
// gives each suite (cmake/AddTestSuites.cmake).
inline constexpr std::chrono::milliseconds patience{120000};

// The same for the functions that take their time-out as milliseconds in an int (Qt's, poll(2)).
inline constexpr int patienceMilliseconds = static_cast<int>(patience.count());

// Takes turns (`turn`: a turn of a loop, a short sleep) until `done` holds, for at most the
// tests' patience; whether it came to hold.
template <typename Done, typename Turn>
bool turnUntil(Done&& done, Turn&& turn) {
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= limit) return done();
        turn();
    }
    return true;
}

}  // namespace beamwisp::test
