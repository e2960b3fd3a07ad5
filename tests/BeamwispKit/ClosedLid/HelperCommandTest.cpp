/*
 * Fixes the texts of HelperCommand, which also stand as the cmd value in the helper protocol, and
 * lists near misses beside them.
 */
#include "BeamwispKit/ClosedLid/HelperCommand.hpp"

#include "support/TextEnumerationTesting.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(HelperCommandTest, RawValues) {
    test::expectRawValues<HelperCommand>(
        {
            {HelperCommand::enable, "enable"},
            {HelperCommand::heartbeat, "heartbeat"},
            {HelperCommand::restore, "restore"},
        },
        {"Enable", "restoreSleep", ""});
}
