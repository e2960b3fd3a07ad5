/*
 * Takes and releases a keep-awake lock through two functions of a module opened at run time, and
 * words the notices for a failure. The release function is looked up before the lock is taken, so
 * a lock that is held can be given back.
 */
#include "LocalHold.hpp"

#include "BeamwispKit/Remote/CLIHold.hpp"
#include "Linux/Modules/ModulePath.hpp"

#include <dlfcn.h>

namespace beamwisp::cli {

namespace {

LocalHold::Failure unloadable() {
    // Reading dlerror also clears it, so it is called once and the result kept; it can be null.
    const char* why = ::dlerror();
    return {LocalHold::Failure::Kind::unloadable, why ? why : "no reason given"};
}

}  // namespace

std::vector<std::string> LocalHold::Failure::notice() const {
    if (kind == Kind::unloadable)
        return {"beamwisp: couldn't load its keep-awake module (" + reason +
                "); your computer may sleep before this finishes."};
    return {std::string(CLIHold::assertionRefused),
            "beamwisp: the system said: " + (reason.empty() ? std::string("no reason given") : reason)};
}

std::optional<LocalHold::Failure> LocalHold::take(const std::string& why, bool keepDisplay) {
    // Taking again while held keeps the existing lock and counts as success; the new arguments are
    // ignored.
    if (m_hold) return std::nullopt;
    // Never unloaded: the bus library keeps threads and state of its own.
    void* module = ::dlopen(modulePath(BEAMWISP_HOLD_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return unloadable();
    const auto take = reinterpret_cast<BeamwispLocalHoldTake>(::dlsym(module, BEAMWISP_LOCAL_HOLD_TAKE));
    if (!take) return unloadable();
    m_release = reinterpret_cast<BeamwispLocalHoldRelease>(::dlsym(module, BEAMWISP_LOCAL_HOLD_RELEASE));
    if (!m_release) return unloadable();
    char error[512] = "";
    m_hold = take(why.c_str(), keepDisplay ? 1 : 0, error, sizeof error);
    if (!m_hold) return Failure{Failure::Kind::refused, error};
    return std::nullopt;
}

void LocalHold::release() {
    if (m_hold) m_release(m_hold);
    // Cleared so that a second release, such as the destructor's, does nothing.
    m_hold = nullptr;
}

}  // namespace beamwisp::cli
