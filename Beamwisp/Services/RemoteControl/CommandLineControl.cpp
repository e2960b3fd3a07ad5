#include "Beamwisp/Services/RemoteControl/CommandLineControl.hpp"

namespace beamwisp {

CommandLineControl& CommandLineControl::shared() {
    static CommandLineControl* const instance = new CommandLineControl;  // lives as long as the program
    return *instance;
}

void CommandLineControl::setState(RemoteServerState state) {
    if (state == m_state) return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

}  // namespace beamwisp
