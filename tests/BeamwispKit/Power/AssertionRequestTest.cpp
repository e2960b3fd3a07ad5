/*
 * Uses a hash set to check that requests differ by kind, name and details.
 */
#include "BeamwispKit/Power/AssertionRequest.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using namespace beamwisp;

namespace {

AssertionRequest request(AssertionKind kind, std::string details) { return {kind, "Beamwisp", std::move(details)}; }

}  // namespace

TEST(AssertionRequestTest, EqualityAndHashCoverAllFields) {
    // Five requests go in and the last repeats the first, leaving four. Ignoring any one field
    // would merge two more.
    const std::unordered_set<AssertionRequest> requests{
        request(AssertionKind::system, "A"), request(AssertionKind::display, "A"), request(AssertionKind::system, "B"),
        AssertionRequest{AssertionKind::system, "Other", "A"}, request(AssertionKind::system, "A")};
    EXPECT_EQ(requests.size(), 4u);
}
