/*
 * Builds one heap object that owns the bus connections and the power locks taken over them, and
 * hands it out through C functions. Taking opens both buses, creates the inhibitors over them and
 * asks for the lock; when that is refused, the unique_ptr frees the object and the caller gets
 * NULL. A hold that was given out belongs to the caller, who passes it to the release function
 * once.
 */
#include "LocalHoldModule.h"

#include "Linux/DBus/Bus.hpp"
#include "Linux/Power/PowerInhibitors.hpp"

#include <cstring>
#include <memory>
#include <optional>

struct BeamwispLocalHold {
    // The buses live as long as the locks: a desktop's cookie dies with its connection.
    std::unique_ptr<beamwisp::Bus> system;
    std::unique_ptr<beamwisp::Bus> session;
    // Declared after the buses so that it is destroyed before them, as it was given raw pointers
    // to both.
    std::unique_ptr<beamwisp::PowerInhibitors> inhibitors;
    std::uint32_t lock = 0;
};

namespace {

// Cuts to fit: with `errorSize` 8, a 20-byte message leaves 7 bytes and a NUL.
void copyError(const std::string& text, char* error, size_t errorSize) {
    if (!error || errorSize == 0) return;
    const size_t length = std::min(text.size(), errorSize - 1);
    std::memcpy(error, text.data(), length);
    error[length] = '\0';
}

// A bus that can't be opened becomes a null pointer and its error is dropped; whether the hold
// succeeds is then up to create.
std::unique_ptr<beamwisp::Bus> opened(tl::expected<beamwisp::Bus, beamwisp::DBusError> bus) {
    if (!bus) return nullptr;
    return std::make_unique<beamwisp::Bus>(std::move(*bus));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) BeamwispLocalHold* beamwisp_local_hold_take(const char* why,
                                                                                              int keepDisplay,
                                                                                              char* error,
                                                                                              size_t errorSize) {
    try {
        auto hold = std::make_unique<BeamwispLocalHold>();
        hold->system = opened(beamwisp::Bus::openSystem());
        hold->session = opened(beamwisp::Bus::openUser());
        hold->inhibitors =
            std::make_unique<beamwisp::PowerInhibitors>(hold->system.get(), hold->session.get(), "beamwisp");
        const auto lock = hold->inhibitors->create(keepDisplay != 0, why ? why : "");
        if (!lock) {
            copyError(lock.error().message, error, errorSize);
            return nullptr;
        }
        hold->lock = *lock;
        return hold.release();
    } catch (const std::exception& failure) {
        copyError(failure.what(), error, errorSize);
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) void beamwisp_local_hold_release(BeamwispLocalHold* hold) {
    delete hold;
}
