/*
 * Keeps a map of trackers, keyed by folder path, in step with the configuration and the one-off
 * folders. syncFolderTrackers() has to run after either changes, because seeds and events reach
 * only trackers already in the map. What the trackers learn comes back through busyFolders(),
 * which each evaluation merges into its snapshot.
 */
#include "BeamwispKit/Automation/AutomationState.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"

// Folder tracking: one FolderActivity per folder that automation watches, fed by the runtime's
// listings and file-system events.
namespace beamwisp {

std::set<std::string> AutomationState::watchedFolderPaths() const {
    std::set<std::string> paths = automaticEnabled ? config.watchedFolderPaths() : std::set<std::string>{};
    paths.insert(m_oneOffFolders.begin(), m_oneOffFolders.end());
    return paths;
}

void AutomationState::syncFolderTrackers() {
    const std::set<std::string> watched = watchedFolderPaths();
    std::erase_if(m_folders, [&](const auto& entry) { return !watched.contains(entry.first); });
    // The path serves as key and constructor argument; for a key already present nothing is built,
    // so its tracker keeps its state.
    for (const std::string& path : watched) m_folders.try_emplace(path, path);
}

void AutomationState::seedFolder(std::string_view folder, std::string_view path, std::optional<std::int64_t> size,
                                 bool isDirectory) {
    const auto tracker = m_folders.find(std::string(folder));
    if (tracker != m_folders.end()) tracker->second.seed(path, size, isDirectory);
}

void AutomationState::folderEvent(std::string_view path, bool exists, std::optional<std::int64_t> size,
                                  bool isDirectory, Date at) {
    for (auto& [folder, tracker] : m_folders) {
        // No break after a match: with /a and /a/b both watched, a change to /a/b/c concerns both.
        if (FolderNames::isInside(path, folder)) tracker.observe(path, exists, size, isDirectory, at);
    }
}

void AutomationState::dropMissingPartials(const std::function<bool(const std::string&)>& exists) {
    for (auto& [folder, tracker] : m_folders) tracker.dropMissingPartials(exists);
}

std::set<std::string> AutomationState::busyFolders(Date at) const {
    std::set<std::string> busy;
    for (const auto& [folder, tracker] : m_folders) {
        // Busy depends on the moment asked about, so the set is worked out afresh on each call.
        if (tracker.isBusy(at)) busy.insert(folder);
    }
    return busy;
}

}  // namespace beamwisp
