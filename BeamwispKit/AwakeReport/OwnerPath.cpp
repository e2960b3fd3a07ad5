/*
 * Cuts the application bundle out of an executable's path and turns a bundle path into a display
 * name.
 */
#include "BeamwispKit/AwakeReport/OwnerPath.hpp"

#include "Foundation/PathText.hpp"

namespace beamwisp::OwnerPath {
namespace {

constexpr std::string_view bundleSuffix = ".app";

}  // namespace

std::optional<std::string> outermostAppBundle(std::string_view path) {
    const std::size_t found = path.find(".app/");
    // The length added leaves the slash out: "/Applications/Player.app/Contents/MacOS/Player"
    // gives "/Applications/Player.app".
    if (found != std::string_view::npos) return std::string(path.substr(0, found + bundleSuffix.size()));
    if (path.ends_with(bundleSuffix)) return std::string(path);
    return std::nullopt;
}

std::string appName(std::string_view bundlePath) {
    const std::string component = PathText::lastPathComponent(bundlePath);
    const std::size_t dot = component.rfind('.');
    if (dot == std::string::npos || dot == 0) return component;
    // Only the last extension goes, so "My.Tool.app" gives "My.Tool".
    return component.substr(0, dot);
}

}  // namespace beamwisp::OwnerPath
