pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC2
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
    QQC2.SpinBox {
        objectName: "hour"
        implicitWidth: 64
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
    QQC2.SpinBox {
        objectName: "minute"
        implicitWidth: 64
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
