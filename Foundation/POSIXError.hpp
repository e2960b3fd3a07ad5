#pragma once

#include <system_error>

namespace beamwisp {

// A failed operating-system call: its errno value in the generic category, so that callers can
// compare code() with std::errc values.
//
// A path that must name a regular file and names something else has no errno of its own on Linux
// (errno 79 means something unrelated here), so that failure carries the value
// `inappropriateFileType`, which no errno value equals.
class POSIXError : public std::system_error {
public:
    static constexpr int inappropriateFileType = -1;

    // A value that is not a known errno code is kept as EIO.
    explicit POSIXError(int code);

    // The system's description ("No such file or directory"), or "Inappropriate file type or format".
    const char* what() const noexcept override { return m_description; }

    friend bool operator==(const POSIXError& a, const POSIXError& b) { return a.code() == b.code(); }

private:
    const char* m_description;  // a static text, so copying the error cannot fail
};

}  // namespace beamwisp
