pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// A time of day as hours and minutes, each with its own spin box; a change hands both on.
RowLayout {
    id: time
    required property int hour
    required property int minute
    required property string title
    signal picked(int hour, int minute)

    spacing: 2
    VorlanexSpinBox {
        objectName: "hour"
        from: 0
        to: 23
        value: time.hour
        editable: true
        wrap: true
        Accessible.name: time.title
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        onValueModified: time.picked(value, time.minute)
    }
    VorlanexText {
        text: ":"
    }
    VorlanexSpinBox {
        objectName: "minute"
        from: 0
        to: 59
        value: time.minute
        editable: true
        wrap: true
        Accessible.name: time.title
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        onValueModified: time.picked(time.hour, value)
    }
}
