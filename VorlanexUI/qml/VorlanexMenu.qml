import QtQuick
import QtQuick.Templates as T
import Vorlanex

// A settings menu: its items (VorlanexMenuItem, VorlanexMenuSeparator) on the theme's raised surface,
// as wide as its widest item, scrolling when it is taller than the window.
T.Menu {
    id: menu

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 4
    margins: 0
    overlap: 1
    delegate: VorlanexMenuItem {}

    contentItem: ListView {
        implicitWidth: {
            let widest = 0
            for (let index = 0; index < count; ++index) {
                const entry = menu.itemAt(index)
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height : false
        clip: true
        currentIndex: menu.currentIndex
        T.ScrollBar.vertical: VorlanexScrollBar {}
    }

    background: VorlanexPopupBackground {}
}
