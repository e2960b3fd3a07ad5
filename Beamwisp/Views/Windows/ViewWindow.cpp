/*
 * Loads a view from the program's resources and installs it in a window the caller already owns.
 * The window is not touched until the view exists, so a failed load leaves it as it was. Showing
 * the window is left to the caller.
 */
#include "Beamwisp/Views/Windows/ViewWindow.hpp"

#include "Foundation/Log.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <memory>

namespace beamwisp {

QQuickItem* fillViewWindow(QQuickWindow& window, QQmlEngine& engine, const QString& file, const QVariantMap& properties,
                           const ViewWindowFrame& frame, const Logger& log, std::string_view failure,
                           std::function<void()> hidden) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/") + file));
    // Holds the object until its type is checked, so one that is not a QQuickItem is deleted on
    // return.
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    auto* root = qobject_cast<QQuickItem*>(made.get());
    if (!root) {
        log.error(failure, {LogValue::publicText(component.errorString().toStdString())});
        return nullptr;
    }
    // From here until setParent() below nothing owns the view, so no early return may come
    // between.
    made.release();
    window.setTitle(frame.title);
    window.setFlags(frame.flags);
    // A size with either side at 0 or less counts as empty. Fractions of the implicit size are
    // cut: 320.5 becomes 320.
    const QSize size = frame.size.isEmpty()
                           ? QSize(static_cast<int>(root->implicitWidth()), static_cast<int>(root->implicitHeight()))
                           : frame.size;
    if (frame.fixedSize) {
        window.setMinimumSize(size);
        window.setMaximumSize(size);
    } else if (!frame.minimumSize.isEmpty()) {
        window.setMinimumSize(frame.minimumSize);
    }
    window.resize(size);
    if (const QScreen* screen = window.screen()) {
        // Reads the window's size, so it must follow resize().
        QRect placed(QPoint(), window.size());
        placed.moveCenter(screen->availableGeometry().center());
        window.setPosition(placed.topLeft());
    }
    // The QObject parent governs lifetime, the parent item display; the view needs both.
    root->setParent(&window);
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    QObject::connect(&window, &QWindow::widthChanged, root, [root](int width) { root->setWidth(width); });
    QObject::connect(&window, &QWindow::heightChanged, root, [root](int height) { root->setHeight(height); });
    if (hidden)
        QObject::connect(&window, &QWindow::visibleChanged, &window, [hidden = std::move(hidden)](bool visible) {
            if (!visible) hidden();
        });
    return root;
}

}  // namespace beamwisp
