pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
import Vorlanex

// One kind of condition in the "Add Condition" menu: its title with its symbol.
QQC2.MenuItem {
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
