pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex

// One kind of condition in the "Add Condition" menu: its title with its symbol.
VorlanexMenuItem {
    id: item
    // {kind, title, symbol}
    required property var modelData
    signal chosen(string kind)

    text: modelData.title
    icon.source: Symbols.url(modelData.symbol, ThemeScope.colors.text)
    icon.width: 16
    icon.height: 16
    onTriggered: item.chosen(modelData.kind)
}
