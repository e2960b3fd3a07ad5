/*
 * Hashes a folder item over the same four fields that its equality compares.
 */
#include "BeamwispKit/Automation/FolderItem.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

std::size_t std::hash<beamwisp::FolderItem>::operator()(const beamwisp::FolderItem& item) const noexcept {
    return beamwisp::combinedHash(item.path, item.exists, item.size, item.isDirectory);
}
