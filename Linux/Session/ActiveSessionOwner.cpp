/*
 * Takes the session from the process first and the user's display session second, then checks
 * owner, activity and locality, so a failed query at any step gives false.
 */
#include "Linux/Session/ActiveSessionOwner.hpp"

#include <systemd/sd-login.h>

#include <cstdlib>
#include <memory>

namespace beamwisp {

namespace {

struct FreeMallocText {
    void operator()(char* text) const { std::free(text); }
};
using MallocText = std::unique_ptr<char, FreeMallocText>;

MallocText sessionOf(pid_t pid, uid_t uid) {
    char* session = nullptr;
    if (sd_pid_get_session(pid, &session) >= 0) return MallocText(session);
    if (sd_uid_get_display(uid, &session) >= 0) return MallocText(session);
    return nullptr;
}

}  // namespace

bool ownsActiveLocalSession(pid_t pid, uid_t uid) {
    const MallocText session = sessionOf(pid, uid);
    if (!session) return false;
    uid_t owner = 0;
    // The process may run in another user's session, so the owner must match before the session's
    // state counts.
    if (sd_session_get_uid(session.get(), &owner) < 0 || owner != uid) return false;
    return sd_session_is_active(session.get()) > 0 && sd_session_is_remote(session.get()) == 0;
}

}  // namespace beamwisp
