/*
 * Takes paths apart and joins them as plain text. The functions share no state, and each returns a
 * new string, so a result does not depend on the views passed in.
 */
#include "Foundation/PathText.hpp"

#include <algorithm>
#include <vector>

namespace beamwisp::PathText {

std::string lastPathComponent(std::string_view path) {
    const std::size_t lastKept = path.find_last_not_of('/');
    // Nothing but slashes is left here, or nothing at all.
    if (lastKept == std::string_view::npos) return path.empty() ? std::string() : std::string("/");
    const std::string_view trimmed = path.substr(0, lastKept + 1);
    const std::size_t slash = trimmed.rfind('/');
    return std::string(slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1));
}

std::string expandingTilde(std::string_view path, std::string_view home) {
    // The slash after the tilde is kept: "~/a" with home "/h" gives "/h/a".
    if (path == "~" || path.starts_with("~/")) return std::string(home) + std::string(path.substr(1));
    return std::string(path);
}

std::string standardizing(std::string_view path) {
    if (path.empty()) return {};
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> components;
    std::size_t start = 0;
    // A start equal to the size is still valid and yields an empty component, which is skipped;
    // after the last component start is size + 1 and the loop ends.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, slash - start);
        start = slash + 1;
        if (component.empty() || component == ".") continue;
        if (component == ".." && absolute) {
            // In "/a/../../b" the second ".." finds nothing to take away, so the result is "/b".
            if (!components.empty()) components.pop_back();
            continue;
        }
        components.push_back(component);
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0) result += '/';
        result += components[i];
    }
    return result.empty() ? "." : result;
}

std::string appendingPathComponent(std::string_view path, std::string_view component) {
    if (path.empty()) return std::string(component);
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    std::string result(path);
    // Only the root still ends in a slash here.
    if (!result.ends_with('/')) result += '/';
    result += component;
    return result;
}

}  // namespace beamwisp::PathText
