#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vorlanex::test {

// The name of the test program's own X display (":N"); empty when Xvfb is not installed, and then
// the program runs on the offscreen platform and its tests skip.
const std::string& testDisplay();

// A test that needs the display.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testDisplay().empty()) GTEST_SKIP() << "Xvfb is not installed";
    }
};

}  // namespace vorlanex::test
