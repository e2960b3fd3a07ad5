/*
 * Checks the app identifier once, at construction, and forms the other names from it on demand, so
 * they cannot drift from the stored text. With "org.example.app" the socket unit is
 * "org.example.app.helper.socket".
 */
#include "BeamwispKit/ClosedLid/ClosedLidHelperIdentity.hpp"

#include <algorithm>
#include <stdexcept>

namespace beamwisp {
namespace {

// Plain ASCII ranges keep the answer independent of the locale.
bool isIdentifierCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string checked(std::string identifier) {
    // The empty text needs its own test, since std::all_of is true for an empty range.
    if (identifier.empty() || !std::all_of(identifier.begin(), identifier.end(), isIdentifierCharacter)) {
        throw std::invalid_argument("not an app identifier: \"" + identifier + "\"");
    }
    return identifier;
}

}  // namespace

ClosedLidHelperIdentity::ClosedLidHelperIdentity(std::string appBundleID)
    : m_appBundleID(checked(std::move(appBundleID))) {}

std::string ClosedLidHelperIdentity::helperBundleID() const { return m_appBundleID + ".helper"; }

std::string ClosedLidHelperIdentity::machServiceName() const { return helperBundleID(); }

std::string ClosedLidHelperIdentity::socketUnitName() const { return helperBundleID() + ".socket"; }

std::filesystem::path ClosedLidHelperIdentity::helperFolder(const std::filesystem::path& stateRoot) const {
    return stateRoot / helperBundleID();
}

}  // namespace beamwisp
