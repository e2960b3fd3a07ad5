#pragma once

#include "support/TemporaryFolder.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace beamwisp::test {

// A made-up user for the tool: home and data folders in a temporary folder, UTC, British
// English, a PATH that starts with a folder of the test's own programs, and bus addresses where
// no bus listens, so nothing reaches the machine's own services unless a test says so.
class ToolEnvironment {
public:
    ToolEnvironment();

    const std::filesystem::path& folder() const { return m_folder.path(); }
    std::filesystem::path socket() const;
    const std::map<std::string, std::string>& variables() const { return m_variables; }
    void set(const std::string& name, const std::string& value) { m_variables[name] = value; }

    // An xdg-open on PATH that writes its arguments, one per line, to a file, prints a line on
    // its standard output and one on its standard error, and exits with `status`.
    void fakeOpener(int status = 0);
    // What the fake xdg-open was given; empty when it never ran.
    std::vector<std::string> openerArguments() const;

private:
    TemporaryFolder m_folder;
    std::map<std::string, std::string> m_variables;
};

}  // namespace beamwisp::test
