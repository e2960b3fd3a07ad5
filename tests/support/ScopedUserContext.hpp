#pragma once

#include "Foundation/UserContext.hpp"

#include <memory>
#include <string>

namespace beamwisp::test {

// Installs a fixed clock, zone, locale and home folder as the current user context for one scope,
// and puts back whatever was installed before when the scope ends, also when an assertion fails
// inside it.
class ScopedUserContext {
public:
    ScopedUserContext(Date now, TimeZone timeZone, Locale locale, std::string homeFolder = "/home/tester")
        : m_context(
              std::make_shared<FixedUserContext>(now, std::move(timeZone), std::move(locale), std::move(homeFolder))),
          m_previous(UserContext::setCurrent(m_context)) {}
    ~ScopedUserContext() { UserContext::setCurrent(m_previous); }
    ScopedUserContext(const ScopedUserContext&) = delete;
    ScopedUserContext& operator=(const ScopedUserContext&) = delete;

    // The installed context, to move its clock.
    FixedUserContext& context() { return *m_context; }

private:
    std::shared_ptr<FixedUserContext> m_context;
    std::shared_ptr<const UserContext> m_previous;
};

}  // namespace beamwisp::test
