pragma ComponentBehavior: Bound
import QtQuick
import Beamwisp

// The automatic-mode switch, the same setting as the panel's: off, only manual sessions count.
SettingsToggleRow {
    objectName: "automaticMode"
    description: "Off is Manual, as in the panel: rules, agents and other automatic reasons are paused."
}
