#pragma once

#include "Beamwisp/Views/Settings/StoredSetting.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// A stepper over one integer setting within lower...upper. It shows the stored value as it is,
// also one outside the range that was written elsewhere (an import, an older version), and each
// step writes the stepped value clamped into the range: a stored 3 in 5...50 steps up to 8, a
// stored 45 in 1...30 steps down to 30. Main thread only.
class SteppedSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the view model of its form")
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(int lower READ lower CONSTANT)
    Q_PROPERTY(int upper READ upper CONSTANT)
    Q_PROPERTY(int step READ step CONSTANT)
    Q_PROPERTY(bool canStepUp READ canStepUp NOTIFY valueChanged)
    Q_PROPERTY(bool canStepDown READ canStepDown NOTIFY valueChanged)
public:
    // `setting` is an integer setting; the stepper takes it as its child.
    SteppedSetting(StoredSetting* setting, int lower, int upper, int step, QObject* parent = nullptr);

    // The value after one step (+1 up, -1 down) from `stored`: the step stops at the range's end
    // it moves toward, and the result is clamped into the range.
    static long long stepped(long long stored, int direction, int lower, int upper, int step);

    int value() const;
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    int step() const { return m_step; }
    bool canStepUp() const { return value() < m_upper; }
    bool canStepDown() const { return value() > m_lower; }

    Q_INVOKABLE void stepUp();
    Q_INVOKABLE void stepDown();

Q_SIGNALS:
    void valueChanged();

private:
    StoredSetting* m_setting;
    int m_lower;
    int m_upper;
    int m_step;
};

}  // namespace beamwisp
