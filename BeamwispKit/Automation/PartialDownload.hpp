#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The temporary names under which browsers and download tools write unfinished downloads. A
// folder that holds one is busy however long the download takes.
namespace beamwisp::PartialDownload {

inline constexpr std::array<std::string_view, 5> suffixes = {".download", ".crdownload", ".part", ".partial",
                                                             ".opdownload"};

// Whether one path component, lower-cased, ends with a suffix and is longer than it: "b.PART"
// is partial, ".part" alone is not.
bool isPartial(std::string_view name);

// The unfinished download that contains the path: the path up to and including its deepest
// partial component ("/d/a.part/b.partial/c" gives "/d/a.part/b.partial"); absent when no
// component is partial.
std::optional<std::string> partialRoot(std::string_view path);

}  // namespace beamwisp::PartialDownload
