import QtQuick
import QtQuick.Templates as T
import Vorlanex

// The settings' pop-up button: the chosen entry and a chevron on a quiet field, its list of
// entries (VorlanexMenuItem, the chosen one checked) on the theme's raised surface. It is as wide as
// its widest entry, so no entry is cut, in the button or in the list.
T.ComboBox {
    id: combo

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    implicitContentWidthPolicy: T.ComboBox.WidestText
    topPadding: 4
    bottomPadding: 4
    leftPadding: 10
    rightPadding: 10 + indicator.width + spacing
    spacing: 8
    hoverEnabled: true
    font: Typography.font("body")
    opacity: enabled ? 1 : 0.45

    delegate: VorlanexMenuItem {
        required property int index
        width: ListView.view.width
        text: combo.textAt(index)
        checkable: true
        checked: combo.currentIndex === index
        highlighted: combo.highlightedIndex === index
        hoverEnabled: combo.hoverEnabled
    }

    indicator: VorlanexSymbol {
        x: combo.mirrored ? combo.leftPadding - width - combo.spacing : combo.width - width - 10
        y: (combo.height - height) / 2
        name: "chevron.down"
        size: 10
        width: size
        height: size
        color: combo.ThemeScope.colors.textSecondary
        Accessible.ignored: true
    }

    // A text input, as the widest-entry measure reads one; never edited, it leaves the pointer
    // to the button.
    contentItem: TextInput {
        text: combo.displayText
        font: combo.font
        color: combo.ThemeScope.colors.text
        verticalAlignment: TextInput.AlignVCenter
        readOnly: true
        enabled: false
        activeFocusOnPress: false
    }

    background: VorlanexFieldBackground {
        hot: combo.hovered || combo.pressed
        ring: combo.visualFocus
    }

    popup: T.Popup {
        y: combo.height + 2
        // Room for the widest entry with its check mark, and no less than the button.
        width: Math.max(combo.width, combo.implicitContentWidth + 36 + leftPadding + rightPadding)
        implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                                 combo.Window.height > 0 ? combo.Window.height - 16 : 320)
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: combo.delegateModel
            currentIndex: combo.highlightedIndex
            highlightMoveDuration: 0
            T.ScrollBar.vertical: VorlanexScrollBar {}
        }
        background: VorlanexPopupBackground {}
    }
}
