#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace beamwisp::test {

// A window that views under test are made in, and the engine that loads the QML modules from
// resources (qrc:/qt/qml).
class QmlWindow {
public:
    QmlWindow() { engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    // Makes the component in the window, 480 wide, failing the test on errors; the window owns it.
    QQuickItem* make(QQmlComponent& component, const QVariantMap& properties = {}) {
        // Qt 6.4 crashes creating a component that did not compile.
        if (component.isError()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        for (const auto& error : component.errors()) ADD_FAILURE() << error.toString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(object.release());
        if (!item) return nullptr;
        item->setParentItem(window->contentItem());
        item->setParent(window.get());
        item->setWidth(480);
        window->show();
        return item;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
};

}  // namespace beamwisp::test
