#pragma once

#include "Foundation/Calendar.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace beamwisp {

// The one place that knows "now" and the user's current time zone, locale and calendar.
// Code that needs "the current" one asks here, so tests can replace it and never depend on the
// machine's clock, TZ or LANG.
class UserContext {
public:
    virtual ~UserContext() = default;

    virtual Date now() const = 0;
    virtual TimeZone timeZone() const = 0;
    virtual Locale locale() const = 0;
    // The user's home folder, an absolute path without a trailing "/" (except the root itself).
    virtual std::string homeFolder() const = 0;
    // Gregorian, in timeZone(), with the locale's first weekday.
    Calendar calendar() const { return Calendar(timeZone(), locale()); }

    // The installed context; the system one until something else is installed.
    static const UserContext& current();
    // Installs a context (tests install a FixedUserContext); nullptr restores the system one.
    // Returns the context it replaces (nullptr for the system one), so a caller can put it back.
    // Every context once installed is kept until the process ends, so a reference that current()
    // gave out stays valid while another thread installs a different one.
    static std::shared_ptr<const UserContext> setCurrent(std::shared_ptr<const UserContext> context);
};

// The machine's clock, default ICU time zone (from TZ or /etc/localtime; UTC when ICU knows
// neither), locale (from LC_ALL, LC_TIME or LANG, the first one set; a locale that ICU cannot
// take is the root locale instead, said once per process on stderr) and home folder (HOME, else
// the user's entry in the password database).
class SystemUserContext final : public UserContext {
public:
    Date now() const override;
    TimeZone timeZone() const override;
    Locale locale() const override;
    std::string homeFolder() const override;

    // HOME when it is an absolute path, else the password database's folder, else "/"; a
    // trailing "/" is dropped.
    static std::string homeFolderFrom(const char* homeVariable, const char* passwordEntryFolder);
    // homeFolder() without making a context, for code that needs no time zone or locale.
    static std::string currentHomeFolder();
    // The folder of the user's entry in the password database, else HOME, else "/": for what
    // belongs to the account whatever HOME says.
    static std::string passwordHomeFolder();

    // The ICU locale for a POSIX locale name: "en_US.UTF-8" and "de_DE@euro" drop the codeset and
    // modifier; "C", "POSIX" and an empty name are "en_US_POSIX".
    static Locale localeFromPOSIX(std::string_view name);
};

// A fixed instant, zone, locale and home folder, for tests.
class FixedUserContext final : public UserContext {
public:
    FixedUserContext(Date now, TimeZone timeZone, Locale locale, std::string homeFolder = "/home/tester")
        : m_now(now),
          m_timeZone(std::move(timeZone)),
          m_locale(std::move(locale)),
          m_homeFolder(std::move(homeFolder)) {}
    Date now() const override { return m_now; }
    TimeZone timeZone() const override { return m_timeZone; }
    Locale locale() const override { return m_locale; }
    std::string homeFolder() const override { return m_homeFolder; }
    void setNow(Date now) { m_now = now; }
    void setHomeFolder(std::string homeFolder) { m_homeFolder = std::move(homeFolder); }

private:
    Date m_now;
    TimeZone m_timeZone;
    Locale m_locale;
    std::string m_homeFolder;
};

}  // namespace beamwisp
