/*
 * Covers the process-wide context from which code reads the time, zone, locale, calendar and home
 * folder. The system context is current until a test installs a fixed one with values of its
 * choice, and installing null brings the system one back. The fixture does that after each of its
 * tests, so no installed context reaches the next test. Other tests call the system context's own
 * functions, which turn POSIX locale names and home folder settings into usable values and fall
 * back when the input cannot be used.
 */
#include "Foundation/UserContext.hpp"

#include "Foundation/DateFormatting.hpp"
#include "Foundation/Text.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace beamwisp;
using beamwisp::test::utcDate;

namespace {

class UserContextTest : public ::testing::Test {
protected:
    void TearDown() override { UserContext::setCurrent(nullptr); }

    // Dereferences the zone lookup without a check, so the name must be a zone that can be found.
    // Shared ownership lets a test keep the context and change it after installing it.
    static std::shared_ptr<FixedUserContext> fixed(const char* now, const char* zone, const char* locale) {
        return std::make_shared<FixedUserContext>(utcDate(now), *TimeZone::named(zone), Locale(locale));
    }
};

}  // namespace

TEST_F(UserContextTest, TheSystemContextIsCurrentUntilAnotherIsInstalled) {
    const UserContext& context = UserContext::current();
    EXPECT_NE(dynamic_cast<const SystemUserContext*>(&context), nullptr);
    // Whatever the machine's zone, it is one that can be named again.
    EXPECT_TRUE(TimeZone::named(context.timeZone().identifier()));
}

TEST_F(UserContextTest, InstallingAFixedContextChangesCurrent) {
    UserContext::setCurrent(fixed("2024-06-14T13:41:00Z", "Europe/Berlin", "de_DE"));
    const UserContext& context = UserContext::current();
    EXPECT_EQ(context.now(), utcDate("2024-06-14T13:41:00Z"));
    EXPECT_EQ(context.timeZone(), *TimeZone::named("Europe/Berlin"));
    EXPECT_EQ(context.locale(), Locale("de_DE"));
    // The calendar takes the zone and the locale's first weekday.
    EXPECT_EQ(context.calendar(), Calendar(*TimeZone::named("Europe/Berlin"), 2));
}

TEST_F(UserContextTest, TheInstalledContextCanBeAdvanced) {
    const auto context = fixed("2024-06-14T13:41:00Z", "UTC", "en_US");
    UserContext::setCurrent(context);
    // The test and the installed context share one object, so the new time shows through current()
    // without a second installation.
    context->setNow(utcDate("2024-06-15T00:00:00Z"));
    EXPECT_EQ(UserContext::current().now(), utcDate("2024-06-15T00:00:00Z"));
}

TEST_F(UserContextTest, NullRestoresTheSystemContext) {
    UserContext::setCurrent(fixed("2024-06-14T13:41:00Z", "UTC", "en_US"));
    UserContext::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<const SystemUserContext*>(&UserContext::current()), nullptr);
}

TEST_F(UserContextTest, AReferenceToCurrentOutlivesTheNextInstallation) {
    UserContext::setCurrent(fixed("2024-06-14T13:41:00Z", "UTC", "en_US"));
    const UserContext& earlier = UserContext::current();
    UserContext::setCurrent(fixed("2030-01-01T00:00:00Z", "UTC", "en_US"));
    // The installer dropped its own pointer; the earlier context must still be alive.
    EXPECT_EQ(earlier.now(), utcDate("2024-06-14T13:41:00Z"));
}

// The part from '.' or '@' onwards is cut away, so "de_DE.utf8" and "de_DE@euro" both give de_DE.
// C, POSIX and an empty name lead to the same locale, en_US_POSIX.
TEST(SystemUserContextTest, LocaleFromPOSIXName) {
    struct Case {
        const char* name;
        const char* locale;
    };
    const Case cases[] = {
        {"en_US.UTF-8", "en_US"}, {"de_DE.utf8", "de_DE"},  {"de_DE@euro", "de_DE"},    {"en_GB", "en_GB"},
        {"C", "en_US_POSIX"},     {"POSIX", "en_US_POSIX"}, {"C.UTF-8", "en_US_POSIX"}, {"", "en_US_POSIX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemUserContext::localeFromPOSIX(c.name), Locale(c.locale));
    }
}

TEST_F(UserContextTest, AFixedContextHasTheHomeFolderItWasGiven) {
    const auto context = fixed("2024-06-14T13:41:00Z", "UTC", "en_US");
    UserContext::setCurrent(context);
    context->setHomeFolder("/home/ada");
    EXPECT_EQ(UserContext::current().homeFolder(), "/home/ada");
}

// Both sources are passed in as arguments, null meaning that one is missing, so the cases run
// without touching the environment. An absolute HOME comes first, then the password entry, then
// "/". A trailing slash is removed unless the path is the root itself.
TEST_F(UserContextTest, TheSystemHomeFolderIsAnAbsolutePath) {
    struct Case {
        const char* name;
        const char* homeVariable;
        const char* passwordEntryFolder;
        const char* folder;
    };
    const Case cases[] = {
        {"HOME wins", "/home/ada", "/home/other", "/home/ada"},
        {"a trailing slash goes", "/home/ada/", nullptr, "/home/ada"},
        // A relative or empty HOME cannot be a home folder; the password database knows better.
        {"a relative HOME", "ada", "/home/ada", "/home/ada"},
        {"an empty HOME", "", "/home/ada", "/home/ada"},
        {"no HOME", nullptr, "/home/ada", "/home/ada"},
        {"nothing known", nullptr, nullptr, "/"},
        {"the root stays the root", "/", nullptr, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemUserContext::homeFolderFrom(c.homeVariable, c.passwordEntryFolder), c.folder);
    }
}

// LC_ALL and LC_TIME outrank LANG by POSIX rules, so they are given no value here and the unusable
// name in LANG decides.
TEST(SystemUserContextTest, ALocaleICUCannotTakeFallsBackToTheRootLocale) {
    // A language of twelve letters or more makes ICU build a bogus locale, with which formatting a
    // time dereferences null and comparing text throws.
    const test::ScopedEnvironment environment(
        {{"LC_ALL", std::nullopt}, {"LC_TIME", std::nullopt}, {"LANG", "abcdefghijkl.UTF-8"}});
    testing::internal::CaptureStderr();
    const Locale locale = SystemUserContext().locale();
    const Locale again = SystemUserContext().locale();
    const std::string log = testing::internal::GetCapturedStderr();

    // Stops the test on failure, since the formatting below could crash the process with a bogus
    // locale.
    ASSERT_EQ(locale.identifier(), "") << "the root locale";
    EXPECT_EQ(again, locale);
    // No line at all is accepted too, because something earlier in the same process may already
    // have caused the report.
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << "reported at most once per process: " << log;
    EXPECT_EQ(DateFormatting::shortTime(Date{0}, Calendar(TimeZone::utc()), locale), "00:00");
    EXPECT_EQ(Text::localizedCaseInsensitiveCompare("a", "A", locale), std::weak_ordering::equivalent);
}
