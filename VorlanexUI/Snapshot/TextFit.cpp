#include "VorlanexUI/Snapshot/TextFit.hpp"

#include <QQuickItem>
#include <QtQml/qqml.h>

#include <cmath>

namespace vorlanex {
namespace {

// Half a pixel of rounding between a width and the one it was given.
constexpr double widthTolerance = 0.5;

bool textAllowedToElide(QQuickItem* text) {
    const auto* fit = qobject_cast<TextFit*>(qmlAttachedPropertiesObject<TextFit>(text, false));
    return fit && fit->elides();
}

std::string describe(QQuickItem* item) {
    std::string name = item->metaObject()->className();
    if (const auto cut = name.find("_QML"); cut != std::string::npos) name.resize(cut);
    if (!item->objectName().isEmpty()) name += " " + item->objectName().toStdString();
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty()) name += " \"" + text.toString().toStdString() + "\"";
    return name;
}

// A control lays its content out in its own width: one narrower than what it asks for cuts it.
// Fields and scrolling views ask for a width they can do without.
bool cutControl(QQuickItem* item) {
    if (!item->inherits("QQuickControl") || item->inherits("QQuickTextField") || item->inherits("QQuickTextArea") ||
        item->inherits("QQuickScrollView") || item->inherits("QQuickScrollBar") || item->inherits("QQuickPane"))
        return false;
    return item->implicitWidth() > item->width() + widthTolerance;
}

// A line of text that cannot be edited (a combo box's choice) and is wider than its box.
bool cutLine(QQuickItem* item) {
    if (!item->inherits("QQuickTextInput") || (item->isEnabled() && !item->property("readOnly").toBool())) return false;
    return item->property("contentWidth").toDouble() > item->width() + widthTolerance;
}

// A text that neither elides nor wraps within its box: it runs past its edge, under whatever
// sits beside it or out of the window.
bool overflowingText(QQuickItem* item) {
    if (!item->inherits("QQuickText") || textAllowedToElide(item)) return false;
    return item->property("contentWidth").toDouble() > item->width() + widthTolerance;
}

void collect(QQuickItem* item, std::vector<std::string>& found) {
    if (!item->isVisible() || item->opacity() <= 0) return;
    if (item->inherits("QQuickText") && item->property("truncated").toBool() && !textAllowedToElide(item))
        found.push_back("text cut: " + describe(item));
    else if (overflowingText(item))
        found.push_back("text runs out of its box: " + describe(item));
    if (cutLine(item)) found.push_back("text cut: " + describe(item));
    if (cutControl(item))
        found.push_back("control cut: " + describe(item) + " wants " +
                        std::to_string(static_cast<int>(std::ceil(item->implicitWidth()))) + " px, has " +
                        std::to_string(static_cast<int>(item->width())));
    for (QQuickItem* child : item->childItems()) collect(child, found);
}

}  // namespace

void TextFit::setElides(bool elides) {
    if (elides == m_elides) return;
    m_elides = elides;
    Q_EMIT changed();
}

std::vector<std::string> TextFit::problems(QQuickItem* root) {
    std::vector<std::string> found;
    if (root) collect(root, found);
    return found;
}

}  // namespace vorlanex
