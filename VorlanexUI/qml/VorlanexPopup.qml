import QtQuick
import QtQuick.Templates as T
import Vorlanex

// A settings pop-up or sheet: its content on the theme's raised surface, the window behind it
// dimmed while it is modal.
T.Popup {
    id: popup

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 12
    background: VorlanexPopupBackground {}
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.3)
    }
}
