pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vorlanex

// The week's awake time as stacked bars, a day a column, kinds stacked in priority order, with
// whole-hour grid lines at the leading edge, the days' weekdays below and a legend from two kinds
// on. Drawn from the tab's model, which decides every value.
ColumnLayout {
    id: chart
    required property var series       // maps of "name", "color", "hours" (a number per day)
    required property var dayLabels
    required property int hoursMax
    required property bool legendVisible
    required property bool empty
    required property string emptyText
    required property string accessibleName
    property var hoursLabel: hours => hours + "h"

    spacing: 6
    Accessible.role: Accessible.Chart
    Accessible.name: accessibleName

    Item {
        id: plot
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 100

        readonly property int axisWidth: 28
        readonly property int step: Math.max(1, Math.ceil(chart.hoursMax / 4))
        readonly property real columnWidth: (width - axisWidth) / Math.max(1, chart.dayLabels.length)

        Repeater {
            model: Math.floor(chart.hoursMax / plot.step) + 1
            Item {
                id: grid
                required property int index
                readonly property int hours: index * plot.step
                width: plot.width
                y: plot.height - plot.height * hours / chart.hoursMax
                Rectangle {
                    x: plot.axisWidth
                    width: plot.width - plot.axisWidth
                    height: 1
                    color: chart.ThemeScope.colors.separator
                }
                VorlanexText {
                    width: plot.axisWidth - 4
                    y: -height / 2
                    text: chart.hoursLabel(grid.hours)
                    textStyle: "caption"
                    tabular: true
                    horizontalAlignment: Text.AlignRight
                    color: chart.ThemeScope.colors.textSecondary
                }
            }
        }
        Repeater {
            model: chart.dayLabels.length
            Column {
                id: day
                required property int index
                x: plot.axisWidth + index * plot.columnWidth + plot.columnWidth * 0.2
                width: plot.columnWidth * 0.6
                anchors.bottom: plot.bottom
                // From the top down, so the first kind sits at the bottom.
                Repeater {
                    model: chart.series.slice().reverse()
                    Rectangle {
                        required property var modelData
                        width: day.width
                        height: plot.height * modelData.hours[day.index] / chart.hoursMax
                        radius: 2
                        color: modelData.color
                    }
                }
            }
        }
        VorlanexText {
            anchors.centerIn: parent
            visible: chart.empty
            text: chart.emptyText
            textStyle: "footnote"
            color: chart.ThemeScope.colors.textSecondary
        }
    }
    Row {
        Layout.leftMargin: plot.axisWidth
        Repeater {
            model: chart.dayLabels
            VorlanexText {
                required property string modelData
                width: plot.columnWidth
                text: modelData
                textStyle: "caption"
                horizontalAlignment: Text.AlignHCenter
                color: chart.ThemeScope.colors.textSecondary
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: plot.axisWidth
        visible: chart.legendVisible
        spacing: 12
        Repeater {
            model: chart.series
            Row {
                id: entry
                required property var modelData
                spacing: 4
                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    anchors.verticalCenter: parent.verticalCenter
                    color: entry.modelData.color
                }
                VorlanexText {
                    text: entry.modelData.name
                    textStyle: "caption"
                    color: chart.ThemeScope.colors.textSecondary
                }
            }
        }
    }
}
