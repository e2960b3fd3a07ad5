#pragma once

#include <chrono>

namespace beamwisp::test {

// How long a test waits for another process (a program it started, a fake service) before it
// fails. Generous, because a sanitized program on a busy two-core machine can take seconds to
// start; a wait that succeeds returns as soon as it does.
inline constexpr std::chrono::milliseconds patience{30000};

}  // namespace beamwisp::test
