/*
 * Sums up a test run of the command in one line, choosing the first case that applies: time-out,
 * failed start, then exit status with a piece of output.
 */
#include "BeamwispKit/Settings/EndHookTest.hpp"

#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/Text.hpp"

#include <cstddef>

namespace beamwisp::EndHookTest {
namespace {

constexpr std::size_t maxShownCharacters = 80;

std::optional<std::string> firstLine(std::string_view output) {
    for (const std::string& line : nonEmptyLines(output)) {
        // Lines holding only spaces survive the split, so each is trimmed before it counts as
        // text.
        const std::string trimmed = Text::trimmingWhitespace(line);
        if (!trimmed.empty()) return Text::clipped(trimmed, maxShownCharacters);
    }
    return std::nullopt;
}

}  // namespace

std::string summary(std::optional<std::int32_t> status, std::string_view output, bool timedOut) {
    // Checked before the status, so a time-out is reported whatever status came with it.
    if (timedOut) {
        return "Stopped after " + std::to_string(static_cast<long long>(SessionEndRule::hookTimeout)) + " seconds.";
    }
    if (!status) return "Couldn't start the command.";
    const std::string head = *status == 0 ? "Ran successfully" : "Exited with status " + std::to_string(*status);
    const auto line = firstLine(output);
    // Status 2 with output "no such file" gives "Exited with status 2: no such file"; without
    // output, "Exited with status 2."
    return line ? head + ": " + *line : head + ".";
}

}  // namespace beamwisp::EndHookTest
