#include "Foundation/UserContext.hpp"

#include "internal/IcuLocale.hpp"
#include "internal/IcuText.hpp"

#include <unicode/timezone.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

namespace beamwisp {
namespace {

const UserContext& systemContext() {
    static const SystemUserContext context;
    return context;
}

std::atomic<const UserContext*> installedContext{nullptr};
std::mutex installing;

// Keeps every installed context alive; see setCurrent.
std::vector<std::shared_ptr<const UserContext>>& keptContexts() {
    static std::vector<std::shared_ptr<const UserContext>> contexts;
    return contexts;
}

// The first of the variables that POSIX consults for the time category that is set and not empty.
std::string_view posixTimeLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

// Said once per process however often the locale is read: the environment rarely changes.
void reportUnusableLocale(std::string_view name) {
    static std::once_flag reported;
    std::call_once(reported, [name] {
        std::fprintf(stderr, "beamwisp: the locale \"%.*s\" cannot be used; dates and texts use the root locale\n",
                     static_cast<int>(name.size()), name.data());
    });
}

}  // namespace

const UserContext& UserContext::current() {
    const UserContext* context = installedContext.load(std::memory_order_acquire);
    return context ? *context : systemContext();
}

std::shared_ptr<const UserContext> UserContext::setCurrent(std::shared_ptr<const UserContext> context) {
    const std::lock_guard lock(installing);
    const UserContext* previous = installedContext.load(std::memory_order_relaxed);
    std::shared_ptr<const UserContext> replaced;
    for (const auto& kept : keptContexts()) {
        if (kept.get() == previous) replaced = kept;
    }
    if (context) keptContexts().push_back(context);
    installedContext.store(context.get(), std::memory_order_release);
    return replaced;
}

Date SystemUserContext::now() const {
    timespec time{};
    clock_gettime(CLOCK_REALTIME, &time);
    return Date::fromUnix(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

TimeZone SystemUserContext::timeZone() const {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    return TimeZone::named(IcuText::utf8(zone->getID(id))).value_or(TimeZone::utc());
}

Locale SystemUserContext::locale() const {
    const std::string_view name = posixTimeLocale();
    Locale locale = localeFromPOSIX(name);
    // ICU cannot take every name (a language of twelve letters or more, for one): it marks the
    // locale bogus, and formatting with it crashes.
    if (!IcuLocale::make(locale).isBogus()) return locale;
    reportUnusableLocale(name);
    return Locale::root();
}

Locale SystemUserContext::localeFromPOSIX(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX") return Locale::posix();
    return Locale(std::string(language));
}

}  // namespace beamwisp
