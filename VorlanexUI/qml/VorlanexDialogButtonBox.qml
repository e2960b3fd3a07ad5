import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The buttons of a settings dialog at its trailing edge, on no background of their own.
T.DialogButtonBox {
    id: box

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    spacing: 8
    padding: 16
    topPadding: 0
    alignment: Qt.AlignRight
    delegate: VorlanexButton {}

    contentItem: ListView {
        implicitWidth: contentWidth
        model: box.contentModel
        spacing: box.spacing
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        interactive: false
    }
}
