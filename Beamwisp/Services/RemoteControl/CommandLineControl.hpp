#pragma once

#include "BeamwispKit/Remote/RemoteServerState.hpp"

#include <QObject>

namespace beamwisp {

// How the control-socket server fared, for the parts of the application that tell the user why
// the command-line tool cannot reach it. Main thread only; notifies only when the state changed.
class CommandLineControl final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The application's one instance, made on first use.
    static CommandLineControl& shared();

    const RemoteServerState& state() const { return m_state; }
    void setState(RemoteServerState state);

Q_SIGNALS:
    void stateChanged();

private:
    RemoteServerState m_state = RemoteServerState::notStarted();
};

}  // namespace beamwisp
