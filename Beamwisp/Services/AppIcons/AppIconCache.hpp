#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace beamwisp {

// The icons of applications, by desktop-file id and by the location of a desktop entry (or any
// other file, which gets the theme's generic executable icon). Each icon is a 32 × 32 image, kept
// in memory (at most 128 entries, the least recently used going first) and handed out as the same
// image, so one `cacheKey()` stands for one icon wherever it was looked up. Ids without an
// installed application are remembered as missing for the rest of the run. Lookups by id are
// resolved one at a time on the cache's own queue; the rest is callable from any thread.
class AppIconCache {
public:
    static constexpr int iconSide = 32;
    static constexpr std::size_t countLimit = 128;

    // How ids and files are resolved: the entry file of an installed application, and the icon of
    // a file as an image of any size. Called on the cache's queue (locate) and on the callers'
    // threads (load).
    struct Workspace {
        std::function<std::optional<std::filesystem::path>(const std::string& id)> locate;
        std::function<QImage(const std::filesystem::path& file)> load;
    };

    explicit AppIconCache(Workspace workspace);
    ~AppIconCache();
    AppIconCache(const AppIconCache&) = delete;
    AppIconCache& operator=(const AppIconCache&) = delete;

    // The program's cache: the one set last, else one made on first use over the environment's
    // desktop entries and the desktop's icon theme. Ask first on the main thread.
    static AppIconCache& shared();
    // Replaces the program's cache (tests); nullptr goes back to the environment's.
    static void setShared(AppIconCache* cache);
    // The desktop's workspace: applications are the desktop entries of the data folders (first
    // found first); an entry's icon is its Icon= in `theme` (with <home>/.icons and the data
    // folders' icons and pixmaps), any other file's the generic executable icon.
    static Workspace desktopWorkspace(std::vector<std::filesystem::path> dataFolders, const std::filesystem::path& home,
                                      const std::string& theme);

    // The icon of the id if it is in memory; loads nothing.
    std::optional<QImage> cachedIcon(const std::string& bundleID) const;
    // The icon of the id; nothing when no application has that id. `done` runs once: at once on
    // the caller's thread when the answer is known, else on the cache's queue.
    void icon(const std::string& bundleID, std::function<void(std::optional<QImage>)> done);
    // The icon of an entry file (or any file): always an image, empty when nothing could be loaded.
    QImage icon(const std::filesystem::path& location);

    // Blocks until the lookups queued so far are done (tests).
    void drain() { m_queue.drain(); }

private:
    std::optional<QImage> lookUp(const std::string& key) const;
    // Keeps the image under the key, unless one is there already; returns the one kept.
    QImage store(const std::string& key, const QImage& image);
    std::optional<QImage> resolve(const std::string& bundleID);

    Workspace m_workspace;
    mutable std::mutex m_mutex;  // guards the images and `missing`
    // Most recently used first.
    mutable std::list<std::pair<std::string, QImage>> m_images;
    std::unordered_map<std::string, std::list<std::pair<std::string, QImage>>::iterator> m_index;
    std::set<std::string> m_missing;
    SerialQueue m_queue;  // last: its remaining work runs before anything else goes
};

// An image as an icon of `side` pixels square: scaled to fit, centred on transparency.
QImage squareIcon(const QImage& image, int side);
// The icon in the file: an SVG drawn at `side` pixels, any other image read and fitted; empty for
// a file that is missing, larger than `maximumBytes` or no image.
QImage loadIconFile(const std::filesystem::path& file, int side, std::uintmax_t maximumBytes = 4 << 20);

}  // namespace beamwisp
