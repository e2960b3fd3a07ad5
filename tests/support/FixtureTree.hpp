#pragma once

#include <filesystem>
#include <stdexcept>

namespace beamwisp::test {

// A fixture tree standing in for /sys (tests/fixtures/sysfs/<name>); a missing tree fails the test
// instead of reading as an empty machine.
inline std::filesystem::path sysfsFixture(const char* name) {
    const auto root = std::filesystem::path(BEAMWISP_FIXTURES) / "sysfs" / name;
    if (!std::filesystem::is_directory(root)) throw std::runtime_error("missing fixture tree " + root.string());
    return root;
}

}  // namespace beamwisp::test
