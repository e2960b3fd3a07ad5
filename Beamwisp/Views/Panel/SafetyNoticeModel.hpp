#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class KeepAwakeModel;
class UserContext;
class WallClock;

// The panel's safety item: while paused for safety, the pause's explanation and symbol with
// "Resume Anyway (30 min)"; otherwise, while the user's override runs, the note that names its
// end. Main thread only.
class SafetyNoticeModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool overrideShown READ overrideShown NOTIFY changed)
    // "Safety pause skipped until 17:30".
    Q_PROPERTY(QString overrideText READ overrideText NOTIFY changed)

public:
    // All given must outlive the model.
    SafetyNoticeModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context, QObject* parent = nullptr);

    bool paused() const;
    QString explanation() const;
    QString symbol() const;
    bool overrideShown() const;
    QString overrideText() const;

    // Skips a battery or heat pause for 30 minutes; refreshes in any case.
    Q_INVOKABLE void resumeAnyway();

Q_SIGNALS:
    void changed();

private:
    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    const UserContext& m_context;
};

}  // namespace beamwisp
