#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tl/expected.hpp>

namespace beamwisp {

// The helper's registration with the system's service manager: whether the helper is set up, and
// setting it up and taking it down.
class HelperRegistration {
public:
    enum class Status : std::uint8_t {
        notRegistered,     // known to the system but not set up
        enabled,           // set up: the helper can be reached
        requiresApproval,  // set up, waiting for a person to allow it
        notFound,          // the system knows no such helper
        other,             // any other state the system reports
        unknown,           // no answer: no service manager to ask, or it did not answer in time
    };

    // Why setting the helper up or taking it down failed.
    struct Failure {
        // The system has no helper to set up: the program was not installed from its package, or
        // the system lacks the service manager.
        bool missing = false;
        std::string reason;  // a message a person can read, or empty
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    virtual ~HelperRegistration() = default;

    // Quick enough for the main thread.
    virtual Status status() = 0;
    // Each may wait for a person to answer an administrator's prompt: callers run them off the main
    // thread, one at a time.
    virtual tl::expected<void, Failure> registerHelper() = 0;
    virtual tl::expected<void, Failure> unregisterHelper() = 0;
    // Shows where a person allows the helper; does nothing where there is no such step.
    virtual void openApprovalSettings() = 0;
    // `changed` runs on the main thread whenever the registration may have changed, until this goes.
    virtual void observe(std::function<void()> changed) = 0;
};

}  // namespace beamwisp
