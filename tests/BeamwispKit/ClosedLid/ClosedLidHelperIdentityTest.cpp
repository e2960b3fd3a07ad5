#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace beamwisp;

TEST(ClosedLidHelperIdentityTest, EveryNameIsFormedFromTheAppIdentifier) {
    const ClosedLidHelperIdentity identity("org.example.Beamwisp-2");
    EXPECT_EQ(identity.appBundleID(), "org.example.Beamwisp-2");
    EXPECT_EQ(identity.helperBundleID(), "org.example.Beamwisp-2.helper");
    EXPECT_EQ(identity.machServiceName(), "org.example.Beamwisp-2.helper");
    EXPECT_EQ(identity.socketUnitName(), "org.example.Beamwisp-2.helper.socket");
    EXPECT_EQ(identity.helperFolder("/var/lib"), "/var/lib/org.example.Beamwisp-2.helper");
    EXPECT_EQ(ClosedLidHelperIdentity::protocolVersion, 1);
}

TEST(ClosedLidHelperIdentityTest, RefusesIdentifiersThatCannotNameAUnitOrAFolder) {
    const char* refused[] = {
        "",                       // empty
        "org/example",            // would reach into another folder
        "org.example app",        // a space
        "org.example_app",        // an underscore, which the identifier form does not allow
        "org.\xC3\xA9t\xC3\xA9",  // letters outside ASCII, which unit names do not allow
        "org.example\n",          // a line break
    };
    for (const char* identifier : refused) {
        SCOPED_TRACE(identifier);
        EXPECT_THROW(ClosedLidHelperIdentity{identifier}, std::invalid_argument);
    }
}
