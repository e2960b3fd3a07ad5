#pragma once

#include "BeamwispKit/Automation/FolderItem.hpp"

#include <string>
#include <string_view>
#include <vector>

// The file-system reads behind folder tracking. They block, so the application runs them off the
// main thread. Symbolic links are described, never followed: a link to a large file elsewhere is
// not content of the folder. No error reaches the caller.
namespace beamwisp::FolderListing {

// The direct children of the folder, hidden ones included, in the order the file system gives
// them; each path is the folder path as given joined with the child's name. Empty when the folder
// cannot be listed.
std::vector<FolderItem> items(std::string_view folder);

// The path, standardized, as it is now; an item whose attributes cannot be read does not exist.
FolderItem item(std::string_view path);

// item() of each path, keeping only the first item of each standardized path.
std::vector<FolderItem> items(const std::vector<std::string>& changed);

}  // namespace beamwisp::FolderListing
