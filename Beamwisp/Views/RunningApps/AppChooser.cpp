#include "Beamwisp/Views/RunningApps/AppChooser.hpp"

#include "Beamwisp/Views/RunningApps/AppPickerModel.hpp"
#include "Foundation/Log.hpp"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <memory>

namespace beamwisp::RunningApps {

namespace {

const Logger& appsLog() {
    static const Logger logger("app-chooser");
    return logger;
}

}  // namespace

QQuickWindow* chooseApp(QQmlEngine& engine, const std::vector<App>& apps, std::function<void(const App& app)> then) {
    auto window = std::make_unique<QQuickWindow>();
    QPointer<QQuickWindow> closing(window.get());
    auto* picker = new AppPickerModel(apps, std::move(then), [closing] {
        if (closing && closing->isVisible()) closing->close();
    });
    picker->setParent(window.get());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/AppPickerView.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(picker)}}));
    auto* root = qobject_cast<QQuickItem*>(made.get());
    if (!root) {
        appsLog().error("The app chooser could not be made: {}",
                        {LogValue::publicText(component.errorString().toStdString())});
        return nullptr;
    }
    made.release();
    window->setTitle(QStringLiteral("Choose an Application"));
    window->setFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setMinimumSize(QSize(300, 280));
    window->resize(static_cast<int>(root->implicitWidth()), static_cast<int>(root->implicitHeight()));
    if (const QScreen* screen = window->screen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->setPosition(frame.topLeft());
    }
    root->setParent(window.get());
    root->setParentItem(window->contentItem());
    root->setSize(window->size());
    QObject::connect(window.get(), &QQuickWindow::widthChanged, root, [root](int w) { root->setWidth(w); });
    QObject::connect(window.get(), &QQuickWindow::heightChanged, root, [root](int h) { root->setHeight(h); });
    // Closed from its title bar it cancels; either way it goes on a later turn of the loop.
    QObject::connect(window.get(), &QWindow::visibleChanged, window.get(), [picker](bool visible) {
        if (visible) return;
        picker->cancel();
        picker->parent()->deleteLater();
    });
    QQuickWindow* shown = window.release();
    shown->show();
    shown->raise();
    shown->requestActivate();
    return shown;
}

}  // namespace beamwisp::RunningApps
