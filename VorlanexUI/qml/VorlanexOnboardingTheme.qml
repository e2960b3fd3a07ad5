import QtQuick
import Vorlanex

// The onboarding's look, one object handed down the view tree: an application takes the defaults
// and changes what it needs. An optional style left null means its fallback: `background` the
// theme's background, `icon` and `currentDot` the accent, `iconTile` no tile, `separator` the
// standard divider. `styleButton`, when set, is a component made for each footer and permission
// button with `button` (the plain button, which it shows in its place) and `primary`. The
// defaults derive from `colors`, the theme colours of the subtree that draws with it.
QtObject {
    property var colors: Theme.colors
    property color accent: colors.accent
    property var background: null
    property var icon: null
    property var iconTile: null
    property real iconTileRadius: 8
    property color secondaryText: colors.textSecondary
    property color cardFill: Qt.rgba(colors.text.r, colors.text.g, colors.text.b, 0.04)
    property color cardBorder: Qt.rgba(colors.text.r, colors.text.g, colors.text.b, 0.1)
    property real cardRadius: 10
    property real hairline: 1
    property var separator: null
    property color tipIcon: "#f5c400"
    property color warning: "#f08c00"
    property color success: "#2fb344"
    property var currentDot: null
    property color otherDot: Qt.rgba(colors.textSecondary.r, colors.textSecondary.g,
                                     colors.textSecondary.b, 0.35)
    property Component styleButton: null
}
