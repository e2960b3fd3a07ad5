#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

namespace beamwisp::test {

// The items below `item` (in the scene, as repeaters place theirs) with the object name.
inline QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    for (auto* child : item->childItems()) {
        if (child->objectName() == name) found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

}  // namespace beamwisp::test
