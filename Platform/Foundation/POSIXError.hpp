#pragma once

#include <exception>
#include <string>

namespace beamwisp {

// A failed POSIX file call, identified by its errno value.
//
// Linux has no EFTYPE ("not a regular file"), and its errno 79 means something else, so that
// failure carries the code `inappropriateFileType`, which no errno value equals.
class POSIXError : public std::exception {
public:
    static constexpr int inappropriateFileType = -1;

    // A value that is not a known errno code is kept as EIO.
    explicit POSIXError(int code);

    int code() const { return m_code; }
    // The system's description, or "Inappropriate file type or format".
    const char* what() const noexcept override { return m_description.c_str(); }

    friend bool operator==(const POSIXError& a, const POSIXError& b) { return a.m_code == b.m_code; }

private:
    int m_code;
    std::string m_description;
};

}  // namespace beamwisp
