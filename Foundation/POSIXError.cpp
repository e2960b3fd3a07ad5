/*
 * Turns an errno value into an exception whose code and description come from the same filtered
 * value, so the two agree.
 */
#include "Foundation/POSIXError.hpp"

#include <cerrno>
#include <cstring>

namespace beamwisp {
namespace {

int knownCode(int code) {
    if (code == POSIXError::inappropriateFileType) return code;
    // strerrorname_np gives null for a number it has no name for.
    return code > 0 && strerrorname_np(code) != nullptr ? code : EIO;
}

const char* description(int code) {
    return code == POSIXError::inappropriateFileType ? "Inappropriate file type or format" : strerrordesc_np(code);
}

}  // namespace

POSIXError::POSIXError(int code)
    : std::system_error(knownCode(code), std::generic_category()),
      m_description(description(knownCode(code))) {}

}  // namespace beamwisp
