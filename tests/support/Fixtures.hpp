#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace beamwisp::test {

// The bytes of a file under tests/fixtures ("cli/usage.txt"); a missing one fails loudly.
inline std::string fixtureText(const std::string& relativePath) {
    std::ifstream file(std::string(BEAMWISP_FIXTURES) + "/" + relativePath, std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture " + relativePath);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace beamwisp::test
