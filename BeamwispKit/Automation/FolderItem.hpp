#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// One observation of a path: whether something is there, and what. Compared and hashed over all
// fields, the path byte for byte.
struct FolderItem {
    std::string path;
    bool exists = false;
    // Bytes of a file; absent for a directory and for an item that is not there.
    std::optional<std::int64_t> size;
    bool isDirectory = false;

    friend bool operator==(const FolderItem&, const FolderItem&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::FolderItem> {
    std::size_t operator()(const beamwisp::FolderItem& item) const noexcept;
};
