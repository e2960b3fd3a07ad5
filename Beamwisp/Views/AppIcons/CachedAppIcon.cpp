/*
 * Shows the icon for an application id, at once when the cache holds it and otherwise after an
 * asynchronous lookup. Lookups are numbered, and an answer, brought back through the event loop,
 * counts only while its number is the latest.
 */
#include "Beamwisp/Views/AppIcons/CachedAppIcon.hpp"

#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"

#include <QCoreApplication>
#include <QPointer>

namespace beamwisp {

CachedAppIcon::CachedAppIcon(QQuickItem* parent) : CachedAppIcon(AppIconCache::shared(), parent) {}

CachedAppIcon::CachedAppIcon(AppIconCache& cache, QQuickItem* parent) : AppIconImage(parent), m_cache(cache) {}

void CachedAppIcon::setBundleID(const QString& bundleID) {
    if (bundleID == m_bundleID) return;
    m_bundleID = bundleID;
    Q_EMIT bundleIDChanged();
    look();
}

void CachedAppIcon::look() {
    // Raised before the cache is tried, so that a cache hit also outdates an answer still on its
    // way for the previous id.
    const std::uint64_t request = ++m_request;
    const std::string id = m_bundleID.toStdString();
    if (auto image = m_cache.cachedIcon(id)) return setImage(*image);
    QPointer<CachedAppIcon> self(this);
    m_cache.icon(id, [self, request](std::optional<QImage> image) {
        // From the cache's queue (or at once): the item is touched only on its own thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, request, image = std::move(image)] {
                if (self) self->answer(request, image);
            },
            Qt::QueuedConnection);
    });
}

void CachedAppIcon::answer(std::uint64_t request, const std::optional<QImage>& image) {
    if (request != m_request) return;
    // No icon becomes a null image, which clears the previous id's icon.
    setImage(image.value_or(QImage()));
}

}  // namespace beamwisp
