#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace beamwisp {

class KeepAwakeModel;

// The row of the running manual session: its remaining time and end (or "Until you turn it off"),
// the chips that lengthen a timed session, the menu that gives an untimed one an end, and "Stop".
// The texts are read again by one wake armed for the next instant the remaining time changes its
// text, never by a timer that ticks each second. Texts are in the user's current calendar and
// locale. Main thread only.
class SessionRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool timed READ timed NOTIFY changed)
    Q_PROPERTY(QString primary READ primary NOTIFY changed)
    Q_PROPERTY(QString secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)
    // Maps of "minutes", "title" ("+15m") and "help" ("Add 15 minutes").
    Q_PROPERTY(QVariantList extendChips READ extendChips CONSTANT)
    // Seconds after the clock at which the texts are read again; none (negative) while nothing changes.
    Q_PROPERTY(double nextRedraw READ nextRedraw NOTIFY changed)

public:
    // A redraw comes this long after the instant it is for, so that instant has surely passed.
    static constexpr double redrawDelay = 0.02;

    // Both must outlive the row.
    SessionRowModel(KeepAwakeModel& model, WallClock& clock, QObject* parent = nullptr);

    bool running() const { return m_running; }
    bool timed() const { return m_timed; }
    QString primary() const { return m_primary; }
    QString secondary() const { return m_secondary; }
    QString accessibleLabel() const { return m_accessibleLabel; }
    QVariantList extendChips() const;
    double nextRedraw() const { return m_nextRedraw; }

    // The stop-in choices as stored now: maps of "minutes" and "title" ("In 15 Minutes").
    Q_INVOKABLE QVariantList stopInItems() const;
    Q_INVOKABLE void extend(int minutes);
    Q_INVOKABLE void stopIn(int minutes);
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void changed();

private:
    void update();

    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    std::unique_ptr<WallClock::Wake> m_redraw;
    bool m_running = false;
    bool m_timed = false;
    QString m_primary;
    QString m_secondary;
    QString m_accessibleLabel;
    double m_nextRedraw = -1;
};

}  // namespace beamwisp
