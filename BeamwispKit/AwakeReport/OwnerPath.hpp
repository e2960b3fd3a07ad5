#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names the owner of an assertion from the path of its executable.
namespace beamwisp::OwnerPath {

// The path up to and including the first ".app" followed by "/" (so the outermost of nested
// bundles), or the path itself when it ends with ".app"; absent otherwise. Case-sensitive.
std::optional<std::string> outermostAppBundle(std::string_view path);

// The last component, trailing slashes ignored, without its extension: "/Applications/Player.app"
// gives "Player". A leading dot does not start an extension (".app" stays ".app").
std::string appName(std::string_view bundlePath);

}  // namespace beamwisp::OwnerPath
