#pragma once

#include "support/TemporaryFolder.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace beamwisp::test {

// A /proc of the test's own making, in a temporary folder, that a test can change between reads.
class FakeProcTree {
public:
    struct Process {
        std::int32_t pid;
        std::uint32_t uid;
        std::string executable;
        std::vector<std::string> arguments;  // the program name first
        std::uint64_t userTicks = 0;
        std::uint64_t systemTicks = 0;
    };

    const std::filesystem::path& root() const { return m_folder.path(); }

    void put(const Process& process) {
        const auto folder = root() / std::to_string(process.pid);
        std::filesystem::create_directories(folder);
        const auto name = std::filesystem::path(process.executable).filename().string().substr(0, 15);
        std::ofstream(folder / "stat") << process.pid << " (" << name << ") S 1 " << process.pid << ' ' << process.pid
                                       << " 0 -1 0 0 0 0 0 " << process.userTicks << ' ' << process.systemTicks
                                       << " 0 0 20 0 1 0 100 0 0\n";
        std::ofstream(folder / "status") << "Name:\t" << name << "\nUid:\t" << process.uid << '\t' << process.uid
                                         << '\t' << process.uid << '\t' << process.uid << '\n';
        std::ofstream(folder / "comm") << name << '\n';
        std::ofstream cmdline(folder / "cmdline", std::ios::binary);
        for (const auto& argument : process.arguments) cmdline << argument << '\0';
        std::error_code ignored;
        std::filesystem::remove(folder / "exe", ignored);
        std::filesystem::create_symlink(process.executable, folder / "exe");
    }
    void remove(std::int32_t pid) { std::filesystem::remove_all(root() / std::to_string(pid)); }

private:
    TemporaryFolder m_folder;
};

}  // namespace beamwisp::test
