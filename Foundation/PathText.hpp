#pragma once

#include <string>
#include <string_view>

// Path texts worked on as text, never by asking the file system: symbolic links are not
// followed and nothing needs to exist.
namespace beamwisp::PathText {

// The text after the last "/", trailing slashes ignored: "/usr/bin/tool/" gives "tool", "x/ y"
// gives " y", "/" and "//" give "/", the empty text gives the empty text.
std::string lastPathComponent(std::string_view path);

// "~" alone or followed by "/" stands for `home`; any other path, "~user/…" included, is
// returned as it is.
std::string expandingTilde(std::string_view path, std::string_view home);

// Doubled "/" and "." components collapse, a trailing "/" goes, and in an absolute path ".."
// takes away the component before it ("/.." is "/"). A relative path keeps its ".." components,
// since what they lead to depends on where it is read from; one that reduces to nothing is ".".
std::string standardizing(std::string_view path);

// The path with one more component, joined by exactly one "/": "/a", "/a/" and "/a//" with "b" all
// give "/a/b", and the root stays "/" ("/b"); an empty path gives the component alone.
std::string appendingPathComponent(std::string_view path, std::string_view component);

}  // namespace beamwisp::PathText
