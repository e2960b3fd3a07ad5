#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// Where a menu with a submenu opens from a button, so that the submenu can open beside its item
// rather than over it. Positions are along the window's width, from its leading edge.
class MenuPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // How far a submenu reaches over the menu it opens from.
    static constexpr double overlap = 1;

    using QObject::QObject;

    // The leading edge of a menu `width` wide that opens with its trailing edge at `anchor`, its
    // submenu `submenuWidth` wide, in a window `windowWidth` wide. The menu keeps to the anchor
    // while the submenu fits on either side of it; otherwise it moves as little as lets the
    // submenu fit on one side, both inside the window. Where the window is too narrow for both
    // side by side, it keeps to the anchor.
    static double leadingEdge(double anchor, double width, double submenuWidth, double windowWidth);

    Q_INVOKABLE double leadingEdgeFor(double anchor, double width, double submenuWidth, double windowWidth) const {
        return leadingEdge(anchor, width, submenuWidth, windowWidth);
    }
};

}  // namespace beamwisp
