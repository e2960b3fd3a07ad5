#pragma once

#include "Beamwisp/Views/ActivitySettings/ActivityRowsModel.hpp"
#include "Beamwisp/Views/ActivitySettings/WeekChart.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace beamwisp {

class ActivityLogModel;
class WallClock;

// The History tab: the week's chart with its total, the events newest first a page at a time,
// and clearing the history after a confirmation. Everything follows the activity log's timeline;
// the page size and the open confirmation are the tab's own and start again with it. Main
// thread only.
class ActivitySettingsTabModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    // The week's total, as "1h 05m awake".
    Q_PROPERTY(QString totalText READ totalText NOTIFY chartChanged)
    // The days' abbreviated weekdays, oldest first.
    Q_PROPERTY(QStringList dayLabels READ dayLabels NOTIFY chartChanged)
    // One map per kind in the chart, in stacking order: "name", "color" and "hours" (a number per
    // day, 0 where the kind draws nothing).
    Q_PROPERTY(QVariantList series READ series NOTIFY chartChanged)
    Q_PROPERTY(bool legendVisible READ legendVisible NOTIFY chartChanged)
    Q_PROPERTY(bool chartEmpty READ chartEmpty NOTIFY chartChanged)
    // The top of the hours axis: the tallest day, rounded up to a whole hour (at least 1).
    Q_PROPERTY(int hoursAxisMax READ hoursAxisMax NOTIFY chartChanged)
    Q_PROPERTY(ActivityRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    Q_PROPERTY(bool showsEarlier READ showsEarlier NOTIFY listChanged)
    Q_PROPERTY(int limit READ limit NOTIFY listChanged)
    Q_PROPERTY(bool confirmingClear READ confirmingClear NOTIFY confirmingClearChanged)
    // The fixed texts of the tab by name.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    static constexpr int firstPage = 100;
    static constexpr int pageStep = 200;

    // The activity log and the clock must outlive the tab; dates are shown in the user's zone and
    // locale (UserContext).
    ActivitySettingsTabModel(ActivityLogModel& activity, WallClock& clock, QObject* parent = nullptr);

    QString totalText() const { return m_totalText; }
    QStringList dayLabels() const { return m_dayLabels; }
    QVariantList series() const { return m_series; }
    bool legendVisible() const { return WeekChart::showsLegend(m_kinds); }
    bool chartEmpty() const { return m_bars.empty(); }
    int hoursAxisMax() const { return m_hoursAxisMax; }
    const std::vector<WeekChart::Bar>& bars() const { return m_bars; }
    const std::vector<HolderKind>& kinds() const { return m_kinds; }
    ActivityRowsModel* rows() { return &m_rows; }
    bool empty() const { return m_eventCount == 0; }
    bool showsEarlier() const { return m_limit < m_eventCount; }
    int limit() const { return m_limit; }
    bool confirmingClear() const { return m_confirmingClear; }

    // Texts of the tab.
    QVariantMap texts() const;
    Q_INVOKABLE QString hoursLabel(double hours) const;
    static constexpr const char* chartTitle = "Last 7 Days";
    static constexpr const char* listTitle = "History";
    static constexpr const char* clearButton = "Clear History…";
    static constexpr const char* confirmTitle = "Clear all activity history?";
    static constexpr const char* confirmButton = "Clear History";
    static constexpr const char* confirmMessage = "The chart and the list start again from now.";
    static constexpr const char* earlierButton = "Show Earlier";
    static constexpr const char* noEvents = "No activity yet";
    static constexpr const char* noTime = "No time kept awake";
    static constexpr const char* chartAccessibleName = "Time kept awake over the last 7 days";

    Q_INVOKABLE void showEarlier();
    Q_INVOKABLE void requestClear();
    Q_INVOKABLE void confirmClear();
    Q_INVOKABLE void cancelClear();
    // Reads the log again, with the time of now.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void chartChanged();
    void listChanged();
    void confirmingClearChanged();

private:
    void setConfirmingClear(bool confirming);

    ActivityLogModel& m_activity;
    WallClock& m_clock;
    ActivityRowsModel m_rows;
    int m_limit = firstPage;
    int m_eventCount = 0;
    bool m_confirmingClear = false;
    std::vector<WeekChart::Bar> m_bars;
    std::vector<HolderKind> m_kinds;
    QString m_totalText;
    QStringList m_dayLabels;
    QVariantList m_series;
    int m_hoursAxisMax = 1;
};

}  // namespace beamwisp
