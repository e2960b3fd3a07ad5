import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The program's tool tip, declared inside the item it explains and shown while `visible` holds,
// after `delay`:
//
//     VorlanexToolTip { text: row.help; visible: hover.hovered }
//
// Its text in the footnote style on the theme's raised surface, in the scheme of the item it
// explains; a long text wraps at 320 points. It sits above the item, moved into the window.
T.ToolTip {
    id: tip
    // The theme of the item explained: a pop-up's own items stand in the window's overlay.
    readonly property ThemeScope scope: parent ? parent.ThemeScope : ThemeScope

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 4
    implicitWidth: Math.min(320, Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                          implicitContentWidth + leftPadding + rightPadding))
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    margins: 6
    topPadding: 5
    bottomPadding: 5
    leftPadding: 8
    rightPadding: 8
    delay: 600
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: VorlanexText {
        objectName: "toolTipText"
        text: tip.text
        textStyle: "footnote"
        wrapMode: Text.Wrap
        color: tip.scope.colors.text
    }
    background: Rectangle {
        implicitHeight: 24
        radius: 6
        color: tip.scope.colors.elevated
        border.width: tip.scope.increasedContrast ? 1 : Flat.hairlineWidth
        border.color: Flat.hairline(tip.scope.dark, tip.scope.increasedContrast)
    }
}
