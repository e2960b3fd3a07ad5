/*
 * Keeps one parsed entry per id and reuses it while language, path and file version all match.
 * Each request still locates the file first, so an entry that moved or vanished is noticed.
 */
#include "Linux/Applications/DesktopEntryCache.hpp"

namespace beamwisp {

std::optional<DesktopEntry> DesktopEntryCache::entry(std::string_view id, std::string_view language) {
    auto located = m_entries.locate(id);
    if (!located) {
        if (const auto kept = m_kept.find(id); kept != m_kept.end()) m_kept.erase(kept);
        return std::nullopt;
    }
    auto kept = m_kept.find(id);
    if (kept != m_kept.end() && kept->second.language == language &&
        kept->second.file.native() == located->file.native() && kept->second.version == located->version)
        return kept->second.entry;
    // An absent result is kept too, so a hidden or unreadable entry is not read again until its
    // file changes.
    auto entry = DesktopEntries::read(located->file, language);
    Kept now{std::string(language), std::move(located->file), located->version, std::move(entry)};
    return m_kept.insert_or_assign(std::string(id), std::move(now)).first->second.entry;
}

}  // namespace beamwisp
