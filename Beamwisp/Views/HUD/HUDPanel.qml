import QtQuick
import Beamwisp

// What the heads-up window holds: the card with a transparent margin around it (24 above, 32 at
// the sides, 44 below), fading in from nothing and out again. Its name is what a screen reader
// announces. The window learns that a fade-out ended from the opacity reaching nothing.
Item {
    id: panel
    property string symbol
    property string title
    property string detail
    property string announcement
    property int fadeInMilliseconds: 150
    property int fadeOutMilliseconds: 250

    function fadeIn() {
        fadeOutAnimation.stop();
        fadeInAnimation.stop();
        opacity = 0;
        fadeInAnimation.start();
    }
    function fadeOut() {
        fadeInAnimation.stop();
        fadeOutAnimation.start();
    }

    implicitWidth: card.implicitWidth + 64
    implicitHeight: card.implicitHeight + 68
    opacity: 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: announcement

    NumberAnimation {
        id: fadeInAnimation
        target: panel
        property: "opacity"
        to: 1
        duration: panel.fadeInMilliseconds
        easing.type: Easing.InOutQuad
    }
    NumberAnimation {
        id: fadeOutAnimation
        target: panel
        property: "opacity"
        to: 0
        duration: panel.fadeOutMilliseconds
        easing.type: Easing.InOutQuad
    }

    HUDView {
        id: card
        objectName: "card"
        x: 32
        y: 24
        width: implicitWidth
        height: implicitHeight
        symbol: panel.symbol
        title: panel.title
        detail: panel.detail
    }
}
