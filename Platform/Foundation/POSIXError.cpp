/*
 * Replaces an unknown errno value with EIO, then takes the description from the resulting code, so
 * m_code must stay declared before m_description.
 */
#include "Foundation/POSIXError.hpp"

#include <cerrno>
#include <cstring>

namespace beamwisp {
namespace {

int knownCode(int code) {
    // Tested first, since -1 would otherwise become EIO.
    if (code == POSIXError::inappropriateFileType) return code;
    return code > 0 && strerrorname_np(code) != nullptr ? code : EIO;
}

}  // namespace

POSIXError::POSIXError(int code)
    : m_code(knownCode(code)),
      m_description(m_code == inappropriateFileType ? "Inappropriate file type or format" : strerrordesc_np(m_code)) {}

}  // namespace beamwisp
