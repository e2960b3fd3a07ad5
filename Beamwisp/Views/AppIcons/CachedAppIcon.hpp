#pragma once

#include "Beamwisp/Views/AppIcons/AppIconImage.hpp"

#include <QString>

#include <cstdint>
#include <optional>

namespace beamwisp {

class AppIconCache;

// The icon of an application by its desktop-file id, from the program's icon cache: a cached icon
// shows from the first frame, a missing one is looked up on the cache's queue. While there is no
// image, `hasImage` is false and the item draws nothing, so a placeholder placed in it shows:
//
//     CachedAppIcon {
//         bundleID: "org.gnome.Nautilus"; size: 16
//         VorlanexSymbol { anchors.centerIn: parent; size: 16; name: "macwindow"; visible: !parent.hasImage }
//     }
//
// When the id changes the lookup starts again; an id without an application brings the
// placeholder back. Main thread only.
class CachedAppIcon : public AppIconImage {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString bundleID READ bundleID WRITE setBundleID NOTIFY bundleIDChanged)
public:
    // Reads AppIconCache::shared() unless a cache is given.
    explicit CachedAppIcon(QQuickItem* parent = nullptr);
    CachedAppIcon(AppIconCache& cache, QQuickItem* parent = nullptr);

    QString bundleID() const { return m_bundleID; }
    void setBundleID(const QString& bundleID);

Q_SIGNALS:
    void bundleIDChanged();

private:
    void look();
    void answer(std::uint64_t request, const std::optional<QImage>& image);

    AppIconCache& m_cache;
    QString m_bundleID;
    std::uint64_t m_request = 0;  // answers to earlier ids are dropped
};

}  // namespace beamwisp
