#pragma once

#include "Foundation/PropertyList.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// A drive the user chose to keep awake. Identified by id everywhere: the volume's UUID, or its
// path when it has none. Compared and hashed over all four fields.
struct KeptVolume {
    std::string id;
    std::string name;  // shown to the user
    std::string path;  // the mount path when the drive was chosen
    std::optional<Data> bookmark;

    // A compact JSON array of objects with "id", "name", "path" and, when there is one, "bookmark"
    // as standard Base64 text. Absent only when the list cannot be written.
    static std::optional<Data> encode(const std::vector<KeptVolume>& volumes);
    // All or nothing: absent data, data that is no JSON array, or any element that lacks one of the
    // three texts, holds a value of another type or a bookmark that is not strict Base64, gives an
    // empty list. Keys may come in any order, a null bookmark is none, other keys are ignored.
    static std::vector<KeptVolume> decode(const std::optional<Data>& data);

    friend bool operator==(const KeptVolume&, const KeptVolume&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::KeptVolume> {
    std::size_t operator()(const beamwisp::KeptVolume& volume) const noexcept;
};
