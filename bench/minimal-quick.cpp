// The baseline of bench/widget-idle.sh: the least a Qt Quick program can be that shows one small
// window with one coloured rectangle, and then waits.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { width: 170; height: 170; color: \"#262866\" }", QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) return 1;
    QQuickWindow window;
    window.resize(170, 170);
    item->setParentItem(window.contentItem());
    window.show();
    return QGuiApplication::exec();
}
