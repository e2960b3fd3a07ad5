#include "LocalHold.hpp"

#include "Linux/Modules/ModulePath.hpp"

#include <dlfcn.h>

namespace beamwisp::cli {

std::optional<std::string> LocalHold::take(const std::string& why, bool keepDisplay) {
    if (m_hold) return std::nullopt;
    // Never unloaded: the bus library keeps threads and state of its own.
    void* module = ::dlopen(modulePath(BEAMWISP_HOLD_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return std::string(::dlerror());
    const auto take = reinterpret_cast<BeamwispLocalHoldTake>(::dlsym(module, BEAMWISP_LOCAL_HOLD_TAKE));
    m_release = reinterpret_cast<BeamwispLocalHoldRelease>(::dlsym(module, BEAMWISP_LOCAL_HOLD_RELEASE));
    if (!take || !m_release) return std::string("the hold module lacks its entry points");
    char error[512] = "";
    m_hold = take(why.c_str(), keepDisplay ? 1 : 0, error, sizeof error);
    if (!m_hold) return std::string(error);
    return std::nullopt;
}

void LocalHold::release() {
    if (m_hold) m_release(m_hold);
    m_hold = nullptr;
}

}  // namespace beamwisp::cli
