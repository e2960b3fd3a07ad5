#pragma once

#include "BeamwispKit/ClosedLid/ClosedLidStatus.hpp"
#include "BeamwispKit/ClosedLid/HelperInstallState.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace beamwisp {

class ClosedLidController;
class KeepAwakeModel;

// The "Closed Lid" section of the Safety tab: the mode's switch with the state it is in, and at
// most one button. Shown only on a computer with a battery. Main thread only.
class ClosedLidSettingsSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(bool working READ working NOTIFY changed)
    // Empty for no button.
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString switchTitle READ switchTitleText CONSTANT)

public:
    enum class Button { none, removeHelper };

    // What the section draws from.
    struct State {
        bool hasBattery = false;
        bool isOn = false;
        ClosedLidStatus status = ClosedLidStatus::off();
        HelperInstallState install = HelperInstallState::notInstalled;
        bool isWorking = false;
    };
    struct Actions {
        std::function<void(bool)> setEnabled;
        std::function<void()> removeHelper;
    };

    static constexpr const char* title = "Closed Lid";
    static constexpr const char* switchTitle = "Stay awake with the lid closed";

    // Off with a helper set up: its removal; otherwise none.
    static Button button(bool isOn, HelperInstallState install);
    static QString buttonTitle(Button button);

    ClosedLidSettingsSectionModel(State state, Actions actions, QObject* parent = nullptr);
    // Follows the controller and the model's power source; both must outlive the section.
    static ClosedLidSettingsSectionModel* following(ClosedLidController& lid, KeepAwakeModel& model,
                                                    QObject* parent = nullptr);

    void setState(State state);
    const State& state() const { return m_state; }

    QString titleText() const { return QString::fromUtf8(title); }
    QString switchTitleText() const { return QString::fromUtf8(switchTitle); }
    bool visible() const { return m_state.hasBattery; }
    bool isOn() const { return m_state.isOn; }
    QString caption() const { return QString::fromStdString(m_state.status.caption()); }
    bool working() const { return m_state.isWorking; }
    QString buttonTitle() const { return buttonTitle(button(m_state.isOn, m_state.install)); }

    // The switch, and the button: both do nothing while an operation runs.
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void pressButton();

Q_SIGNALS:
    void changed();

private:
    State m_state;
    Actions m_actions;
};

}  // namespace beamwisp
