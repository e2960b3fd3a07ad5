/*
 * Trims a process name before taking its last path component, then lower-cases it for comparison.
 */
#include "BeamwispKit/Automation/ProcessMatch.hpp"

#include "Foundation/PathText.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp::ProcessMatch {

std::string key(std::string_view name) {
    return Text::lowercased(PathText::lastPathComponent(Text::trimmingWhitespaceAndNewlines(name)));
}

}  // namespace beamwisp::ProcessMatch
