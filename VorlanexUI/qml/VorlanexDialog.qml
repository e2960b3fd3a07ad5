import QtQuick
import QtQuick.Templates as T
import Vorlanex

// A settings dialog: its title in the headline style over its content and its buttons
// (VorlanexDialogButtonBox), on the theme's raised surface, the window behind it dimmed.
T.Dialog {
    id: dialog

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (title !== "" ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 16

    background: VorlanexPopupBackground {}
    header: VorlanexText {
        visible: dialog.title !== ""
        text: dialog.title
        textStyle: "headline"
        leftPadding: dialog.leftPadding
        rightPadding: dialog.rightPadding
        topPadding: dialog.topPadding
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.3)
    }
}
