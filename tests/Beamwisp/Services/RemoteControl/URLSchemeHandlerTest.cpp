/*
 * Checks that URLs handled before a performer is set are kept and run in arrival order, and that
 * later ones run at once.
 */
#include "Beamwisp/Services/RemoteControl/URLSchemeHandler.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

TEST(URLSchemeHandlerTest, URLsWaitForTheirPerformerAndRunInArrivalOrder) {
    URLSchemeHandler handler;
    handler.handle("beamwisp://start?minutes=30");
    handler.handle("beamwisp://stop");
    handler.handle("beamwisp://toggle");
    std::vector<std::string> performed;
    // Setting the performer runs the waiting URLs inside this call, so the checks need no event
    // loop.
    handler.setPerform([&](const std::string& url) { performed.push_back(url); });
    EXPECT_EQ(performed,
              (std::vector<std::string>{"beamwisp://start?minutes=30", "beamwisp://stop", "beamwisp://toggle"}));
    EXPECT_TRUE(handler.pending().empty());

    handler.handle("beamwisp://extend?minutes=15");
    EXPECT_EQ(performed.back(), "beamwisp://extend?minutes=15");
    EXPECT_EQ(performed.size(), 4u);
}

}  // namespace
}  // namespace beamwisp
