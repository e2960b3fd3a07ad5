pragma ComponentBehavior: Bound
import QtQuick
import Vorlanex
import Beamwisp

// A row whose stepper shows a stored number as it is and steps it within the stepper's range.
SettingsRow {
    id: row
    required property SteppedSetting stepper

    VorlanexSpinBox {
        id: box
        objectName: "stepper"
        // Wide enough to show a stored value outside the range; the model decides each step.
        from: Math.min(row.stepper.lower, row.stepper.value)
        to: Math.max(row.stepper.upper, row.stepper.value)
        stepSize: row.stepper.step
        value: row.stepper.value
        editable: false
        Accessible.name: row.title
        onValueModified: {
            const up = value > row.stepper.value
            value = Qt.binding(() => row.stepper.value)
            if (up)
                row.stepper.stepUp()
            else
                row.stepper.stepDown()
        }
    }
}
