import QtQuick
import Vorlanex
import Beamwisp

// The program's on/off switch: the UI library's, in indigo; on a dark ground in periwinkle, which
// stands off it where indigo would not.
VorlanexSwitch {
    tint: onDark ? BeamStyle.periwinkle : BeamStyle.indigo
}
