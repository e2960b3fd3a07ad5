#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The "Run Now" test of the user's end-of-session command.
namespace beamwisp::EndHookTest {

// The BEAMWISP_REASON of a test run.
inline constexpr std::string_view reason = "Test from Settings";

// One line about the run: the time-out; that it could not start (no status); or success or the
// exit status, with the first non-blank line of output (cut to 80 characters and "…").
std::string summary(std::optional<std::int32_t> status, std::string_view output, bool timedOut);

}  // namespace beamwisp::EndHookTest
