#pragma once

#include "Beamwisp/Views/Settings/SystemBeep.hpp"
#include "BeamwispKit/Scheduling/ScheduledRun.hpp"
#include "BeamwispKit/Scheduling/WakeSupport.hpp"
#include "Foundation/Date.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string_view>
#include <vector>

namespace beamwisp {

class ScheduledRunsController;
class UserContext;

// The "Scheduled Runs" section: a row per run of the controller, and the form that adds one (a
// start time as hour and minute, a length, and while the system cannot wake the computer, whether
// to keep it awake until then). The form keeps its values between openings; opening it moves the
// time to its next occurrence. Main thread only.
class ScheduledRunsSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString header READ header CONSTANT)
    // The caption under the section while there are no runs; empty otherwise.
    Q_PROPERTY(QString caption READ caption NOTIFY listChanged)
    // One map per run in list order: "id", "symbol", "summary" and "detail" (empty for none).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    // "Add Run…" shows: the form is closed and there is room for a run.
    Q_PROPERTY(bool canBeginAdding READ canBeginAdding NOTIFY formChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY formChanged)
    // The 24 hours as the locale writes them ("5 AM" or "05"), midnight first.
    Q_PROPERTY(QStringList hourChoices READ hourChoices CONSTANT)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY formChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY formChanged)
    // "15 Minutes" … "4 Hours"; the index of the chosen length.
    Q_PROPERTY(QStringList followUpChoices READ followUpChoices CONSTANT)
    Q_PROPERTY(int followUpIndex READ followUpIndex WRITE setFollowUpIndex NOTIFY formChanged)
    // The switch shows only while wake events are not known to work.
    Q_PROPERTY(bool showsKeepAwakeUntil READ showsKeepAwakeUntil NOTIFY wakeSupportChanged)
    Q_PROPERTY(bool keepAwakeUntil READ keepAwakeUntil WRITE setKeepAwakeUntil NOTIFY formChanged)
    // The fixed texts by name: labels, buttons, the switch's two lines.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    // What the section uses of the runs controller; runsChanged() tells it to read again.
    struct Runs {
        std::function<std::vector<ScheduledRun>()> list;
        std::function<WakeSupport()> wakeSupport;
        std::function<bool(ScheduledRun)> add;
        std::function<void(std::string_view id)> remove;
    };

    static constexpr const char* captionText =
        "Your computer stays awake from a start time for a chosen length, for timed jobs or an agent's limit reset.";
    static constexpr long long initialFollowUp = 60;

    // `context` gives now, the calendar and the locale, and must outlive the section; `beep` is
    // the sound of a refused run. The form starts at the next 05:00, 60 minutes, switch on.
    ScheduledRunsSectionModel(Runs runs, const UserContext& context, Beep beep, QObject* parent = nullptr);
    // Over the program's controller, following its list and wake support; it must outlive the section.
    static ScheduledRunsSectionModel* following(ScheduledRunsController& controller, const UserContext& context,
                                                Beep beep, QObject* parent = nullptr);

    QString header() const { return QStringLiteral("Scheduled Runs"); }
    QString caption() const;
    QVariantList rows() const { return m_rows; }
    bool canBeginAdding() const;
    bool adding() const { return m_adding; }
    QStringList hourChoices() const;
    // The form's time: only its hour and minute matter.
    Date time() const { return m_time; }
    int hour() const;
    void setHour(int hour);
    int minute() const;
    void setMinute(int minute);
    QStringList followUpChoices() const;
    long long followUp() const { return m_followUp; }
    int followUpIndex() const;
    void setFollowUpIndex(int index);
    bool showsKeepAwakeUntil() const;
    bool keepAwakeUntil() const { return m_keepAwakeUntil; }
    void setKeepAwakeUntil(bool on);
    QVariantMap texts() const;

    // Opens the form with the time moved to its next occurrence.
    Q_INVOKABLE void beginAdding();
    // Adds a run at the next occurrence of the form's time, today while it is ahead, else
    // tomorrow; closes the form when the controller takes it, beeps and stays open otherwise.
    Q_INVOKABLE void addRun();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void remove(const QString& id);

    // The controller's list or wake support changed.
    void runsChanged();

Q_SIGNALS:
    void listChanged();
    void formChanged();
    void wakeSupportChanged();

private:
    void setTime(int hour, int minute);
    void setAdding(bool adding);

    Runs m_runs;
    const UserContext& m_context;
    Beep m_beep;
    std::size_t m_count = 0;
    QVariantList m_rows;
    bool m_showsKeepAwakeUntil = true;
    bool m_adding = false;
    Date m_time;
    long long m_followUp = initialFollowUp;
    bool m_keepAwakeUntil = true;
};

}  // namespace beamwisp
