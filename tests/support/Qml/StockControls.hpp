#pragma once

#include <algorithm>

#include <QColor>
#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QStringList>

namespace beamwisp::test {

// The controls below `root` drawn by the stock Qt Quick Controls style instead of the program's
// own: objects of a type that QML made from one of the style's files ("Switch.qml" gives the
// class "Switch_QMLTYPE_12"), or of a type built on one, attached tool tips (`ToolTip.text:`),
// which show the style's shared tool tip, and items that draw Qt's palette highlight (a fill,
// a drawn border, a text or selection colour equal to the item's or the application's palette
// highlight) where the theme has its own. Scene children, object children (attached objects are
// among them) and a pop-up's items are all looked at; each found control is named by its class and
// object name, an attached tool tip by the item it is attached to.
inline bool isStockControl(const QObject* object) {
    static const auto styleFiles = [] {
        const QStringList names =
            QStringLiteral("ApplicationWindow BusyIndicator Button CheckBox CheckDelegate ComboBox DelayButton "
                           "Dial Dialog DialogButtonBox Drawer Frame GroupBox ItemDelegate Label Menu MenuBar "
                           "MenuBarItem MenuItem MenuSeparator Page PageIndicator Pane Popup ProgressBar "
                           "RadioButton RadioDelegate RangeSlider RoundButton ScrollBar ScrollIndicator "
                           "ScrollView Slider SpinBox SplitView StackView SwipeDelegate SwipeView Switch "
                           "SwitchDelegate TabBar TabButton TextArea TextField ToolBar ToolButton "
                           "ToolSeparator ToolTip Tumbler")
                .split(QLatin1Char(' '));
        return QSet<QString>(names.begin(), names.end());
    }();
    for (const QMetaObject* type = object->metaObject(); type; type = type->superClass()) {
        const QString name = QString::fromLatin1(type->className());
        const auto marker = name.indexOf(QStringLiteral("_QMLTYPE_"));
        if (marker > 0 && styleFiles.contains(name.left(marker))) return true;
    }
    return false;
}

// The palette highlight colours an object could draw: its own palette's (an item's `palette`,
// inherited from its window) and the application's, in every colour group.
inline QList<QColor> paletteHighlights(const QObject* object) {
    QList<QColor> colours;
    const QPalette application = QGuiApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.append(application.color(group, QPalette::Highlight));
    if (auto* palette = object->property("palette").value<QObject*>())
        for (const char* group : {"active", "inactive", "disabled"})
            if (auto* groupColours = palette->property(group).value<QObject*>())
                colours.append(groupColours->property("highlight").value<QColor>());
    return colours;
}

// The colour properties of `object` that are drawn: a fill, text or selection colour, a shape's
// fill and stroke, and a rectangle's border while it has a width.
inline QList<QColor> drawnColours(const QObject* object) {
    QList<QColor> colours;
    for (const char* name : {"color", "selectionColor", "fillColor", "strokeColor"}) {
        const QVariant value = object->property(name);
        if (value.metaType() == QMetaType::fromType<QColor>()) colours.append(value.value<QColor>());
    }
    if (auto* border = object->property("border").value<QObject*>())
        if (border->property("width").toDouble() > 0) colours.append(border->property("color").value<QColor>());
    return colours;
}

inline bool drawsPaletteHighlight(const QObject* object) {
    const QList<QColor> drawn = drawnColours(object);
    if (drawn.isEmpty()) return false;
    const QList<QColor> highlights = paletteHighlights(object);
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const QColor& colour) { return colour.alpha() > 0 && highlights.contains(colour); });
}

inline void collectStockControls(QObject* object, QSet<QObject*>& seen, QStringList& found) {
    if (!object || seen.contains(object)) return;
    seen.insert(object);
    if (isStockControl(object))
        found.append(QString::fromLatin1(object->metaObject()->className()) + " \"" + object->objectName() + "\"");
    else if (drawsPaletteHighlight(object))
        found.append(QStringLiteral("palette highlight in ") + QString::fromLatin1(object->metaObject()->className()) +
                     " \"" + object->objectName() + "\"");
    else if (object->inherits("QQuickToolTipAttached") && object->parent())
        found.append(QStringLiteral("ToolTip attached to ") +
                     QString::fromLatin1(object->parent()->metaObject()->className()) + " \"" +
                     object->parent()->objectName() + "\"");
    for (QObject* child : object->children()) collectStockControls(child, seen, found);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems()) collectStockControls(child, seen, found);
    // A pop-up's items hang off its own properties, and a combo box's pop-up off the box's.
    const char* const popupParts[] = {"contentItem", "background", "header", "footer"};
    if (object->inherits("QQuickPopup"))
        for (const char* part : popupParts) collectStockControls(object->property(part).value<QObject*>(), seen, found);
    if (object->inherits("QQuickComboBox"))
        collectStockControls(object->property("popup").value<QObject*>(), seen, found);
}

inline QStringList stockControls(QObject* root) {
    QSet<QObject*> seen;
    QStringList found;
    collectStockControls(root, seen, found);
    return found;
}

}  // namespace beamwisp::test
