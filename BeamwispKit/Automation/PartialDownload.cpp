#include "BeamwispKit/Automation/PartialDownload.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp::PartialDownload {

bool isPartial(std::string_view name) {
    const std::string lowered = Text::lowercased(name);
    return std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view suffix) {
        return lowered.size() > suffix.size() && lowered.ends_with(suffix);
    });
}

std::optional<std::string> partialRoot(std::string_view path) {
    // Components are the texts between slashes; empty ones (doubled or trailing slashes) name
    // nothing, so the root found is the path cut just after the deepest partial component.
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        if (start < end && isPartial(path.substr(start, end - start))) return std::string(path.substr(0, end));
        if (slash == std::string_view::npos) break;
        end = slash;
    }
    return std::nullopt;
}

}  // namespace beamwisp::PartialDownload
