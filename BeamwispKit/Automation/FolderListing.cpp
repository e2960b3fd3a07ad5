#include "BeamwispKit/Automation/FolderListing.hpp"

#include "BeamwispKit/Automation/FolderNames.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/UniqueDirectory.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <set>

namespace beamwisp {
namespace FolderListing {
namespace {

// What lstat tells of an existing path; absent when it cannot be read.
std::optional<FolderItem> statItem(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    const bool isDirectory = S_ISDIR(status.st_mode);
    return FolderItem{path, true, isDirectory ? std::nullopt : std::optional<std::int64_t>(status.st_size),
                      isDirectory};
}

// The names of the folder's children without "." and ".."; empty when it cannot be listed.
std::vector<std::string> childNames(const std::string& folder) {
    std::vector<std::string> names;
    const UniqueDirectory directory(::opendir(folder.c_str()));
    if (!directory) return names;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

}  // namespace

std::vector<FolderItem> items(std::string_view folder) {
    std::vector<FolderItem> result;
    for (const std::string& name : childNames(std::string(folder))) {
        const std::string path = PathText::appendingPathComponent(folder, name);
        // A child that went between listing and reading is still reported: it was listed.
        result.push_back(statItem(path).value_or(FolderItem{path, true, 0, false}));
    }
    return result;
}

FolderItem item(std::string_view path) {
    const std::string standardized = FolderNames::standardize(path);
    return statItem(standardized).value_or(FolderItem{standardized, false, std::nullopt, false});
}

std::vector<FolderItem> items(const std::vector<std::string>& changed) {
    std::vector<FolderItem> result;
    std::set<std::string> seen;
    for (const std::string& path : changed) {
        FolderItem observed = item(path);
        if (seen.insert(observed.path).second) result.push_back(std::move(observed));
    }
    return result;
}

}  // namespace FolderListing
}  // namespace beamwisp
