/*
 * Brings folder paths to one spelling, then derives the display name and the containment test from
 * it. The overloads without a home look it up through currentHomeFor and pass it to the full
 * versions.
 */
#include "BeamwispKit/Automation/FolderNames.hpp"

#include "Foundation/PathText.hpp"
#include "Foundation/UserContext.hpp"

namespace beamwisp::FolderNames {
namespace {

// Only a path that starts with a tilde needs the home folder, so no other path asks for it.
std::string currentHomeFor(std::string_view path) {
    return path.starts_with('~') ? UserContext::current().homeFolder() : std::string();
}

}  // namespace

std::string standardize(std::string_view path, std::string_view home) {
    if (path.empty()) return {};
    std::string result = PathText::standardizing(PathText::expandingTilde(path, home));
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string standardize(std::string_view path) { return standardize(path, currentHomeFor(path)); }

std::string display(std::string_view path, std::string_view home) {
    const std::string standardized = standardize(path, home);
    std::string last = PathText::lastPathComponent(standardized);
    return last.empty() ? standardized : last;
}

std::string display(std::string_view path) { return display(path, currentHomeFor(path)); }

// The slash added to the root keeps siblings with a common prefix out. The root "/" already ends
// in one, and "//" would match no standardized path.
bool isInside(std::string_view path, std::string_view folder, std::string_view home) {
    const std::string root = standardize(folder, home);
    if (root.empty()) return false;
    if (path == root) return true;
    return path.starts_with(root == "/" ? root : root + "/");
}

// The home is chosen by the folder, as path is never expanded.
bool isInside(std::string_view path, std::string_view folder) { return isInside(path, folder, currentHomeFor(folder)); }

}  // namespace beamwisp::FolderNames
