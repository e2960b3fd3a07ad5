#include "BeamwispKit/AwakeReport/OwnerPath.hpp"

namespace beamwisp::OwnerPath {
namespace {

constexpr std::string_view bundleSuffix = ".app";

std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    if (path == "/") return path;
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> outermostAppBundle(std::string_view path) {
    const std::size_t found = path.find(".app/");
    if (found != std::string_view::npos) return std::string(path.substr(0, found + bundleSuffix.size()));
    if (path.ends_with(bundleSuffix)) return std::string(path);
    return std::nullopt;
}

std::string appName(std::string_view bundlePath) {
    const std::string_view component = lastComponent(bundlePath);
    const std::size_t dot = component.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::string(component);
    return std::string(component.substr(0, dot));
}

}  // namespace beamwisp::OwnerPath
