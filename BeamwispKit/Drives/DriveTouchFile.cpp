/*
 * Builds the touch file's path and dated text and passes both to SafeFileWrite, which rewrites the
 * file in place without following a link.
 */
#include "BeamwispKit/Drives/DriveTouchFile.hpp"

#include "BeamwispKit/Storage/SafeFileWrite.hpp"
#include "Foundation/Numbers.hpp"

#include <string>

namespace beamwisp::DriveTouchFile {

std::filesystem::path url(const std::filesystem::path& volumeRoot) { return volumeRoot / name; }

Data payload(Date at) {
    // A date 1700000000.9 seconds after 1970 is written as 1700000000.
    const std::string text = "Beamwisp drive keep-alive " + std::to_string(saturatingInt64(at.unixSeconds())) + "\n";
    return Data(text.begin(), text.end());
}

void write(const std::filesystem::path& volumeRoot, Date at) {
    SafeFileWrite::inPlaceNoFollow(payload(at), url(volumeRoot), permissions);
}

}  // namespace beamwisp::DriveTouchFile
