#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class KeepAwakeModel;

// The panel's last block, "Display, Lock & Other Apps": the display switch while no session runs
// (the session block has it otherwise, and the title drops "Display"), "End When Screen Locks",
// and what else keeps the computer awake. Whether it is open is the content model's. Main thread
// only.
class MoreSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool displayRowShown READ displayRowShown NOTIFY changed)
    Q_PROPERTY(bool endOnLock READ endOnLock WRITE setEndOnLock NOTIFY changed)

public:
    // The model must outlive the section.
    explicit MoreSectionModel(KeepAwakeModel& model, QObject* parent = nullptr);

    QString title() const;
    bool displayRowShown() const;
    // The stored setting, written at once; the model acts on it at the next screen lock.
    bool endOnLock() const;
    void setEndOnLock(bool on);

Q_SIGNALS:
    void changed();

private:
    QPointer<KeepAwakeModel> m_model;
};

// The "Automatic" / "Manual" choice and, in Manual, how many automatic reasons wait. Main thread
// only.
class AutomationSwitchModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool automatic READ automatic WRITE setAutomatic NOTIFY changed)
    // Empty when there is nothing on hold.
    Q_PROPERTY(QString caption READ caption NOTIFY changed)

public:
    // "1 automatic reason on hold", "3 automatic reasons on hold"; empty for none.
    static QString onHoldText(long long count);

    // The model must outlive the switch.
    explicit AutomationSwitchModel(KeepAwakeModel& model, QObject* parent = nullptr);

    bool automatic() const;
    void setAutomatic(bool on);
    QString caption() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<KeepAwakeModel> m_model;
};

}  // namespace beamwisp
