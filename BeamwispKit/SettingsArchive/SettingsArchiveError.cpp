/*
 * Maps each error kind to a fixed English sentence; the texts are string literals, so the returned
 * pointer never dangles.
 */
#include "BeamwispKit/SettingsArchive/SettingsArchiveError.hpp"

namespace beamwisp {

const char* SettingsArchiveError::what() const noexcept {
    switch (m_kind) {
    case Kind::newerVersion: return "This file is from a newer version of Beamwisp. Update Beamwisp to import it.";
    case Kind::notBeamwisp: return "This file isn't a Beamwisp settings file.";
    }
    return "";
}

}  // namespace beamwisp
