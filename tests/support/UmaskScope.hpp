#pragma once

#include <sys/stat.h>

namespace beamwisp::test {

// Sets the process's umask for one scope, so modes a test checks do not depend on the one it inherits.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_previous); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_previous;
};

}  // namespace beamwisp::test
