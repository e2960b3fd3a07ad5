#pragma once

#include "Linux/Applications/DesktopEntries.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Desktop entries by id, each read once and kept while its file stays the one found for the id,
// with the same modification time, size and inode; asked again, an id costs the file's lookup and
// the one stat that finds the file instead of reading and parsing it. Not thread-safe: one owner.
class DesktopEntryCache {
public:
    explicit DesktopEntryCache(DesktopEntries entries) : m_entries(std::move(entries)) {}

    // As DesktopEntries::entry, from the kept copy while the file is unchanged.
    std::optional<DesktopEntry> entry(std::string_view id, std::string_view language);

private:
    struct Kept {
        std::string language;
        std::filesystem::path file;
        EntryFileVersion version;
        std::optional<DesktopEntry> entry;
    };

    DesktopEntries m_entries;
    std::map<std::string, Kept, std::less<>> m_kept;
};

}  // namespace beamwisp
