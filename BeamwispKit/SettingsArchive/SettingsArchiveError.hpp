#pragma once

#include <exception>
#include <string>

namespace beamwisp {

// Why a settings file cannot be imported. Equal by case and, for newerVersion, by version.
class SettingsArchiveError : public std::exception {
public:
    enum class Kind { newerVersion, notBeamwisp };

    // The file's format version is higher than this program reads.
    static SettingsArchiveError newerVersion(long long version) { return {Kind::newerVersion, version}; }
    // The data is no settings file of this program.
    static SettingsArchiveError notBeamwisp() { return {Kind::notBeamwisp, 0}; }

    Kind kind() const { return m_kind; }
    // The format version found in the file; 0 for notBeamwisp.
    long long version() const { return m_version; }

    // The text the settings window shows; it does not name the version.
    std::string errorDescription() const { return what(); }
    const char* what() const noexcept override;

    friend bool operator==(const SettingsArchiveError& a, const SettingsArchiveError& b) {
        return a.m_kind == b.m_kind && a.m_version == b.m_version;
    }

private:
    SettingsArchiveError(Kind kind, long long version) : m_kind(kind), m_version(version) {}

    Kind m_kind;
    long long m_version;
};

}  // namespace beamwisp
