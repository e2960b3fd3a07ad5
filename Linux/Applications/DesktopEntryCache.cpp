#include "Linux/Applications/DesktopEntryCache.hpp"

#include <sys/stat.h>

namespace beamwisp {

std::optional<DesktopEntry> DesktopEntryCache::entry(std::string_view id, std::string_view language) {
    const auto file = m_entries.find(id);
    struct stat status {};
    if (!file || ::stat(file->c_str(), &status) != 0) {
        if (const auto kept = m_kept.find(id); kept != m_kept.end()) m_kept.erase(kept);
        return std::nullopt;
    }
    Kept now{std::string(language),
             *file,
             status.st_mtim,
             static_cast<long long>(status.st_size),
             static_cast<unsigned long long>(status.st_ino),
             std::nullopt};
    auto kept = m_kept.find(id);
    if (kept != m_kept.end() && kept->second.language == now.language && kept->second.file == now.file &&
        kept->second.modified.tv_sec == now.modified.tv_sec && kept->second.modified.tv_nsec == now.modified.tv_nsec &&
        kept->second.size == now.size && kept->second.inode == now.inode)
        return kept->second.entry;
    now.entry = DesktopEntries::read(*file, language);
    auto& stored = m_kept.insert_or_assign(std::string(id), std::move(now)).first->second;
    return stored.entry;
}

}  // namespace beamwisp
