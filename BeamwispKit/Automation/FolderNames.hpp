#pragma once

#include <string>
#include <string_view>

// The path helpers that every folder path of automation passes through, so that a folder named
// in a condition, a watched folder and a busy folder reported by the runtime meet on one text.
// Paths are worked on as text: links are not followed and nothing needs to exist.
namespace beamwisp::FolderNames {

// The empty text stays empty. Otherwise "~" expands to `home`, doubled "/" and "." components
// collapse, ".." is resolved in absolute paths (kept in relative ones), and trailing slashes go,
// though "/" stays "/".
std::string standardize(std::string_view path, std::string_view home);
// The same with the current user's home folder (UserContext).
std::string standardize(std::string_view path);

// The last component of the standardized path, or the standardized path itself when that has none:
// "~/Downloads/" shows as "Downloads", "/" as "/", the empty text as the empty text.
std::string display(std::string_view path, std::string_view home);
std::string display(std::string_view path);

// Whether `path` is `folder` or lies below it. Only the folder is standardized, so callers pass a
// standardized path; "/a/bc" is not inside "/a/b", everything absolute is inside "/", and nothing
// is inside an empty folder. Bytes compare exactly, case included.
bool isInside(std::string_view path, std::string_view folder, std::string_view home);
bool isInside(std::string_view path, std::string_view folder);

}  // namespace beamwisp::FolderNames
