/*
 * Checks how a raw wait status becomes a shell-style exit code: the second byte for a normal exit,
 * 128 plus the signal number otherwise.
 */
#include "BeamwispKit/Automation/WaitStatus.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using namespace beamwisp;

namespace {

struct ExitCase {
    const char* name;
    std::int32_t status;
    std::int32_t code;
};

}  // namespace

TEST(WaitStatusTest, ExitCodeIsTheShells) {
    // 0x0080 | 11 carries the core-dump bit, which is dropped: 128 + 11 = 139.
    const ExitCase cases[] = {
        {"success", 0, 0},
        {"exit 1", 0x0100, 1},
        {"exit 255", 0xFF00, 255},
        {"killed", 9, 137},
        {"terminated", 0x000F, 143},
        {"killed with a core dump", 0x0080 | 11, 139},
        // A stopped child reads 0x7f in the low bits; the rule gives 255.
        {"stopped", 0x137F, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaitStatus::exitCode(c.status), c.code);
    }
}
