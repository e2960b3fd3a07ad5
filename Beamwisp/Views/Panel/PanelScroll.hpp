#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace beamwisp {

// Where the panel's scrolling content stands as keys and the keyboard focus move it. An offset is
// how far the content's top is above the viewport's, from 0 to the content's height less the
// viewport's.
class PanelScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // What the arrow keys move.
    static constexpr double lineStep = 40;

    using QObject::QObject;

    // The offset a scrolling key moves to without modifiers (the arrows up and down a line, Page Up
    // and Page Down a viewport less a line, Home and End to either end); none for another key, and
    // none while everything shows, so that the key goes on to whatever else takes it.
    static std::optional<double> forKey(int key, int modifiers, double offset, double viewport, double content);
    // The offset that shows the span from top to bottom (in the content), moving no more than it
    // must; a span taller than the viewport shows its top.
    static double revealing(double top, double bottom, double offset, double viewport, double content);

    // For the view: forKey's offset, undefined for none.
    Q_INVOKABLE QVariant offsetForKey(int key, int modifiers, double offset, double viewport, double content) const;
    Q_INVOKABLE double offsetRevealing(double top, double bottom, double offset, double viewport, double content) const;
};

}  // namespace beamwisp
