#pragma once

#include <filesystem>
#include <string>

namespace beamwisp {

// The names by which the application and its privileged helper find each other. All of them are
// formed from the app identifier, a build setting that the linking program passes in.
class ClosedLidHelperIdentity {
public:
    // The revision of the contract between the two sides; no message carries it.
    static constexpr long long protocolVersion = 1;

    // Throws std::invalid_argument unless the identifier is non-empty and made only of ASCII
    // letters, digits, "-" and ".": it becomes part of systemd unit names and of a folder name.
    explicit ClosedLidHelperIdentity(std::string appBundleID);

    const std::string& appBundleID() const { return m_appBundleID; }
    // The app identifier followed by ".helper": the helper's logger identifier and folder name.
    std::string helperBundleID() const;
    // The same text: the name the helper serves its clients under.
    std::string machServiceName() const;
    // The helper identifier followed by ".socket": the unit the application enables so that
    // systemd starts the helper when the application first connects.
    std::string socketUnitName() const;
    // The helper's own folder: the state root (the daemon passes "/var/lib") and the helper identifier.
    std::filesystem::path helperFolder(const std::filesystem::path& stateRoot) const;

    friend bool operator==(const ClosedLidHelperIdentity&, const ClosedLidHelperIdentity&) = default;

private:
    std::string m_appBundleID;
};

}  // namespace beamwisp
