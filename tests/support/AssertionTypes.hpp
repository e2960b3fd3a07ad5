#pragma once

namespace beamwisp::test {

// The types of the power assertions that keep the machine awake while the user is idle: the
// system only, and the display with it.
inline constexpr const char* kIdleSleep = "PreventUserIdleSystemSleep";
inline constexpr const char* kDisplaySleep = "PreventUserIdleDisplaySleep";

}  // namespace beamwisp::test
