import QtQuick
import Vorlanex
import Beamwisp

// The program's on/off switch: the UI library's, in indigo.
VorlanexSwitch {
    tint: BeamStyle.indigo
}
