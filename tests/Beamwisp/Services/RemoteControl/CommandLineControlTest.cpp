/*
 * Checks that setting a state on the command-line control signals a change just when it differs
 * from the state held, in its text as much as in its case.
 */
#include "Beamwisp/Services/RemoteControl/CommandLineControl.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace beamwisp {
namespace {

TEST(CommandLineControlTest, TellsOnlyOfAChangedState) {
    CommandLineControl control;
    QSignalSpy changed(&control, &CommandLineControl::stateChanged);
    EXPECT_EQ(control.state(), RemoteServerState::notStarted());

    // This equals the starting state, so of these three calls just the second signals.
    control.setState(RemoteServerState::notStarted());
    control.setState(RemoteServerState::unavailable("couldn't bind the socket (Permission denied)."));
    control.setState(RemoteServerState::unavailable("couldn't bind the socket (Permission denied)."));
    EXPECT_EQ(changed.count(), 1);
    // The same case with another text is another state.
    control.setState(RemoteServerState::unavailable("couldn't listen on the socket (Permission denied)."));
    EXPECT_EQ(changed.count(), 2);
}

}  // namespace
}  // namespace beamwisp
