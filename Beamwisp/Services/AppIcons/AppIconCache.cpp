/*
 * Finds application icons by bundle ID or file, fits them into squares of one size and keeps the
 * recently used ones in memory. The icon() that takes a callback answers from memory or queues
 * resolve(), which locates the file and hands it to the other icon() to load and store. The mutex
 * guards the images, their index and the missing IDs, but is not held while a file loads, so
 * store() settles which of two equal loads stays.
 */
#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"

#include "Foundation/AppIdentity.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/Applications/DesktopEntries.hpp"
#include "Linux/Applications/IconTheme.hpp"

#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <cstdlib>
#include <system_error>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// What a file that is no application shows, as the icon theme names it.
constexpr const char* genericExecutableIcon = "application-x-executable";

// Used by shared() while not null. It is not owned, so it must outlive its time here.
std::atomic<AppIconCache*> replacement{nullptr};

// The prefixes keep IDs and paths apart in the one index.
std::string idKey(const std::string& bundleID) { return "id:" + bundleID; }
std::string pathKey(const fs::path& location) { return "path:" + location.string(); }

}  // namespace

QImage squareIcon(const QImage& image, int side) {
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    // A null image gives a transparent square, so the result has the asked size even after a
    // failed load.
    if (image.isNull()) return square;
    if (image.width() == side && image.height() == side)
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An image of 64 by 32 fitted to side 32 becomes 32 by 16 and is drawn 8 pixels down, centred.
    const QImage fitted = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted);
    return square;
}

QImage loadIconFile(const fs::path& file, int side, std::uintmax_t maximumBytes) {
    std::error_code error;
    // The size is checked before reading, so an oversized file is not loaded into memory; one of
    // exactly the maximum passes.
    const auto size = fs::file_size(file, error);
    if (error || size > maximumBytes) return {};
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = in.readAll();
    // Only an SVG is drawn at the asked side. Other formats keep their own size, which
    // squareIcon() adjusts later.
    if (file.extension() == ".svg") {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return {};
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(0, 0, side, side));
        return image;
    }
    return QImage::fromData(bytes);
}

AppIconCache::AppIconCache(Workspace workspace)
    : m_workspace(std::move(workspace)),
      m_queue(std::string(appIdentifier()) + ".app-icons") {}

AppIconCache::~AppIconCache() = default;

AppIconCache& AppIconCache::shared() {
    if (AppIconCache* cache = replacement.load()) return *cache;
    const fs::path home = UserContext::current().homeFolder();
    // Built once, at the first call that finds no replacement; later changes to the variables or
    // the icon theme name do not reach it.
    static AppIconCache environment(
        desktopWorkspace(DesktopEntries::dataFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"), home),
                         home, QIcon::themeName().toStdString()));
    return environment;
}

void AppIconCache::setShared(AppIconCache* cache) { replacement.store(cache); }

AppIconCache::Workspace AppIconCache::desktopWorkspace(std::vector<fs::path> dataFolders, const fs::path& home,
                                                       const std::string& theme) {
    // Shared pointers keep both alive in the closures after this call, and copies of the workspace
    // use the same ones.
    auto entries = std::make_shared<DesktopEntries>(std::move(dataFolders));
    auto icons = std::make_shared<IconTheme>(IconTheme::fromDataFolders(theme, entries->folders(), home));
    return {
        [entries](const std::string& id) { return entries->find(id); },
        [icons](const fs::path& file) {
            std::string name = genericExecutableIcon;
            if (file.extension() == ".desktop") {
                if (auto entry = DesktopEntries::read(file, {}); entry && !entry->icon.empty()) name = entry->icon;
            }
            auto iconFile = icons->find(name, iconSide);
            // A named icon the theme lacks falls back to the generic one; if that is lacking too,
            // the null image becomes a transparent square in icon().
            if (!iconFile && name != genericExecutableIcon) iconFile = icons->find(genericExecutableIcon, iconSide);
            return iconFile ? loadIconFile(*iconFile, iconSide) : QImage();
        },
    };
}

std::optional<QImage> AppIconCache::lookUp(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_index.find(key);
    if (found == m_index.end()) return std::nullopt;
    // Moves the entry to the front as the most recently used. Splicing keeps list iterators valid,
    // so the index needs no update.
    m_images.splice(m_images.begin(), m_images, found->second);
    return found->second->second;
}

QImage AppIconCache::store(const std::string& key, const QImage& image) {
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_index.find(key); found != m_index.end()) {
        // Two threads loaded the same file: the first image stays the one handed out.
        m_images.splice(m_images.begin(), m_images, found->second);
        return found->second->second;
    }
    m_images.emplace_front(key, image);
    m_index[key] = m_images.begin();
    // Each call adds at most one image, so dropping the last, least recently used one restores the
    // limit. Its key is read for the index before the node goes.
    if (m_images.size() > countLimit) {
        m_index.erase(m_images.back().first);
        m_images.pop_back();
    }
    return image;
}

std::optional<QImage> AppIconCache::cachedIcon(const std::string& bundleID) const { return lookUp(idKey(bundleID)); }

void AppIconCache::icon(const std::string& bundleID, std::function<void(std::optional<QImage>)> done) {
    // For a cached or known missing ID, `done` runs before this returns, on the caller's thread;
    // otherwise the queue runs it.
    if (auto image = cachedIcon(bundleID)) return done(std::move(image));
    {
        const std::lock_guard lock(m_mutex);
        if (m_missing.count(bundleID)) return done(std::nullopt);
    }
    m_queue.async([this, bundleID, done = std::move(done)] { done(resolve(bundleID)); });
}

std::optional<QImage> AppIconCache::resolve(const std::string& bundleID) {
    // Looked up again because a request queued earlier may have stored the icon meanwhile.
    if (auto image = cachedIcon(bundleID)) return image;
    const auto location = m_workspace.locate(bundleID);
    if (!location) {
        const std::lock_guard lock(m_mutex);
        // Remembered so that later requests for this ID skip the search.
        m_missing.insert(bundleID);
        return std::nullopt;
    }
    // The image is stored under its path and again under the ID, which takes two places towards
    // the limit; IDs that share a file share its image.
    return store(idKey(bundleID), icon(*location));
}

QImage AppIconCache::icon(const fs::path& location) {
    if (auto image = lookUp(pathKey(location))) return *image;
    // A failed load is cached too, as a transparent square, and is not tried again while it stays
    // in the cache.
    return store(pathKey(location), squareIcon(m_workspace.load(location), iconSide));
}

}  // namespace beamwisp
