/*
 * Checks how a zone is picked from a TZ value, a localtime link and a timezone file, and that an
 * adopted zone shows in system contexts made afterwards. Each table row gets its own temporary
 * folder in place of etc, so rows can't affect one another. The second test changes state shared
 * by the process and restores it.
 */
#include "Foundation/HostTimeZone.hpp"

#include "Foundation/UserContext.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

struct ZoneCase {
    const char* name;
    // Unset and empty differ: nullopt moves on to the link, while "" means UTC even when a link
    // exists.
    std::optional<std::string> tz;
    const char* link;      // what <etc>/localtime links to; nullptr for none
    const char* fileName;  // the text of <etc>/timezone; nullptr for none
    const char* expected;
};

// Rows with two usable sources name different zones, so the result tells which one won.
const ZoneCase kZones[] = {
    {"the link", std::nullopt, "/usr/share/zoneinfo/Europe/Berlin", "Asia/Tokyo", "Europe/Berlin"},
    {"a relative link", std::nullopt, "../usr/share/zoneinfo/America/New_York", nullptr, "America/New_York"},
    {"a link into posix/", std::nullopt, "/usr/share/zoneinfo/posix/Asia/Tokyo", nullptr, "Asia/Tokyo"},
    {"a link outside zoneinfo: the file", std::nullopt, "/etc/some-copy", "Asia/Tokyo", "Asia/Tokyo"},
    {"a link to a zone nobody knows: the file", std::nullopt, "/usr/share/zoneinfo/Mars/Olympus", "Asia/Tokyo",
     "Asia/Tokyo"},
    {"nothing at all", std::nullopt, nullptr, nullptr, "UTC"},
    {"TZ wins over the link", "Pacific/Auckland", "/usr/share/zoneinfo/Europe/Berlin", nullptr, "Pacific/Auckland"},
    {"TZ with a colon", ":Pacific/Auckland", nullptr, nullptr, "Pacific/Auckland"},
    {"TZ as a zone file", ":/usr/share/zoneinfo/Europe/Paris", nullptr, nullptr, "Europe/Paris"},
    {"an empty TZ is UTC", "", "/usr/share/zoneinfo/Europe/Berlin", nullptr, "UTC"},
    {"a TZ no zone has: the link", "Nowhere/Special", "/usr/share/zoneinfo/Europe/Berlin", nullptr, "Europe/Berlin"},
};

TEST(HostTimeZoneTest, FindsTheMachinesZoneAsTheCLibraryDoes) {
    for (const auto& c : kZones) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder etc;
        // A symlink can be made without its target existing, which the Mars/Olympus row depends
        // on.
        if (c.link) fs::create_symlink(c.link, etc.path() / "localtime");
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read. The newline must not end up in the identifier.
        if (c.fileName) std::ofstream(etc.path() / "timezone") << c.fileName << "\n";
        EXPECT_EQ(hostTimeZone(c.tz, etc.path()).identifier(), c.expected);
    }
}

TEST(HostTimeZoneTest, AnAdoptedZoneIsTheSystemContextsZone) {
    const TimeZone before = SystemUserContext().timeZone();  // only to put it back
    // With two zones, a machine already set to one of them can't pass by chance.
    for (const char* name : {"Asia/Tokyo", "Europe/Berlin"}) {
        SCOPED_TRACE(name);
        adoptSystemTimeZone(*TimeZone::named(name));
        EXPECT_EQ(SystemUserContext().timeZone().identifier(), name);
        EXPECT_EQ(SystemUserContext().calendar().timeZone().identifier(), name);
    }
    // The checks above don't leave the test when they fail, so this still runs; otherwise later
    // tests in the process would see Europe/Berlin.
    adoptSystemTimeZone(before);
}

}  // namespace
}  // namespace beamwisp
