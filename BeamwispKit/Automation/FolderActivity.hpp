#pragma once

#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace beamwisp {

// Whether one watched folder is busy: it holds an unfinished download, or a file in it grew less
// than a minute ago. It is told what the folder held when watching began, then every change the
// file system reports, with full standardized paths. Compared and hashed over all fields.
class FolderActivity {
public:
    // A folder is busy for this long after its last growth, in seconds.
    static constexpr double growthWindow = 60;
    // How long the automation state keeps a folder's holder after the folder stopped being busy.
    static constexpr double quietGrace = 120;

    // Tracks the folder by its standardized path; nothing is known yet.
    explicit FolderActivity(std::string_view folder);

    const std::string& folder() const { return m_folder; }
    // The unfinished downloads in the folder, each by its partial root.
    const std::set<std::string>& partials() const { return m_partials; }
    // When a file last appeared with content or grew.
    std::optional<Date> lastGrowth() const { return m_lastGrowth; }
    // The last known size of every file seen, by path.
    const std::map<std::string, std::int64_t>& sizes() const { return m_sizes; }

    // An item that was there when watching began: recorded, never counted as growth.
    void seed(std::string_view path, std::optional<std::int64_t> size, bool isDirectory);
    // One observation at `at` of a path inside the folder (the folder itself and paths outside
    // are ignored). An unfinished download found by a path is counted only when it lies in the
    // folder; a partial name above the folder says nothing about what is written into it, so the
    // path is then an ordinary file. A file that shows up with content or grows is growth; one
    // that shrinks, keeps its size or is new and empty is not.
    void observe(std::string_view path, bool exists, std::optional<std::int64_t> size, bool isDirectory, Date at);
    // Keeps only the downloads for which `exists` answers true.
    void dropMissingPartials(const std::function<bool(const std::string&)>& exists);

    // An unfinished download, or growth less than growthWindow before `at` (a growth after `at`
    // counts too); at exactly growthWindow it is over.
    bool isBusy(Date at) const;
    // When isBusy turns false by itself: lastGrowth + growthWindow if that is after `after`.
    // Absent while a download is in the folder, since only an observation can end that.
    std::optional<Date> nextChange(Date after) const;

    friend bool operator==(const FolderActivity&, const FolderActivity&) = default;

private:
    // The partial root of the path when it lies in the folder.
    std::optional<std::string> partialRootInside(std::string_view path) const;
    void forgetSizesAtOrBelow(const std::string& root);

    std::string m_folder;
    std::set<std::string> m_partials;
    std::optional<Date> m_lastGrowth;
    std::map<std::string, std::int64_t> m_sizes;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::FolderActivity> {
    std::size_t operator()(const beamwisp::FolderActivity& activity) const noexcept;
};
