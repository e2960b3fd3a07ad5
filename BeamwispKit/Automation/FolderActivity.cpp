/*
 * Tracks one folder from observations handed in by the caller, reading neither disk nor clock.
 * seed records the starting state and observe updates it; both fill the set of unfinished
 * downloads and the file sizes, but only observe sets the time of last growth. isBusy and
 * nextChange derive their answers from that state.
 */
#include "BeamwispKit/Automation/FolderActivity.hpp"

#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Automation/PartialDownload.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

FolderActivity::FolderActivity(std::string_view folder) : m_folder(FolderNames::standardize(folder)) {}

void FolderActivity::seed(std::string_view path, std::optional<std::int64_t> size, bool isDirectory) {
    if (auto root = partialRootInside(path)) m_partials.insert(std::move(*root));
    if (size && !isDirectory) m_sizes.insert_or_assign(std::string(path), *size);
}

void FolderActivity::observe(std::string_view path, bool exists, std::optional<std::int64_t> size, bool isDirectory,
                             Date at) {
    // isInside also accepts the folder itself, so that case needs its own test.
    if (path == m_folder || !FolderNames::isInside(path, m_folder)) return;
    // Downloads are handled before directories are skipped, because a partial root can itself be a
    // directory. A missing path deeper inside the root does not end the download.
    if (auto root = partialRootInside(path)) {
        if (exists) {
            m_partials.insert(std::move(*root));
        } else if (*root == path) {
            // The download was moved or deleted: it and everything recorded inside it are gone.
            m_partials.erase(*root);
            forgetSizesAtOrBelow(*root);
        }
    }
    if (isDirectory) return;
    const std::string key(path);
    if (!exists || !size) {
        m_sizes.erase(key);
        return;
    }
    const auto previous = m_sizes.find(key);
    // A new file of 0 bytes is no growth, 10 to 15 is. A shrunken size is stored too, so 15 to 5
    // to 6 counts as growth at the last step.
    const bool grew = previous == m_sizes.end() ? *size > 0 : previous->second < *size;
    m_sizes.insert_or_assign(key, *size);
    if (grew) m_lastGrowth = at;
}

void FolderActivity::dropMissingPartials(const std::function<bool(const std::string&)>& exists) {
    std::erase_if(m_partials, [&](const std::string& partial) { return !exists(partial); });
}

bool FolderActivity::isBusy(Date at) const {
    if (!m_partials.empty()) return true;
    return m_lastGrowth && at.secondsSince(*m_lastGrowth) < growthWindow;
}

std::optional<Date> FolderActivity::nextChange(Date after) const {
    // With growth at second 100, isBusy holds at 159 and fails at 160, the moment returned here.
    if (!m_partials.empty() || !m_lastGrowth) return std::nullopt;
    const Date end = m_lastGrowth->adding(growthWindow);
    if (end > after) return end;
    return std::nullopt;
}

std::optional<std::string> FolderActivity::partialRootInside(std::string_view path) const {
    auto root = PartialDownload::partialRoot(path);
    if (root && FolderNames::isInside(*root, m_folder)) return root;
    return std::nullopt;
}

void FolderActivity::forgetSizesAtOrBelow(const std::string& root) {
    std::erase_if(m_sizes, [&](const auto& entry) { return FolderNames::isInside(entry.first, root); });
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::FolderActivity>::operator()(const beamwisp::FolderActivity& activity) const noexcept {
    return beamwisp::combinedHash(activity.folder(), activity.lastGrowth(), activity.partials(), activity.sizes());
}
