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
        std::int32_t parent = 1;
        std::int32_t terminal = 0;  // tty_nr: the device number, 0 for none
        std::uint64_t startTime = 100;
        std::string workingFolder{};     // empty: no cwd link
        std::string name{};              // empty: the executable's file name, cut at 15 bytes as the kernel does
        bool executableReadable = true;  // false: an exe link that cannot be read, as another user's
    };

    const std::filesystem::path& root() const { return m_folder.path(); }

    void put(const Process& process) {
        const auto folder = root() / std::to_string(process.pid);
        std::filesystem::create_directories(folder);
        const auto name = process.name.empty()
                              ? std::filesystem::path(process.executable).filename().string().substr(0, 15)
                              : process.name;
        std::ofstream(folder / "stat") << process.pid << " (" << name << ") S " << process.parent << ' ' << process.pid
                                       << ' ' << process.pid << ' ' << process.terminal << " -1 0 0 0 0 0 "
                                       << process.userTicks << ' ' << process.systemTicks << " 0 0 20 0 1 0 "
                                       << process.startTime << " 0 0\n";
        std::ofstream(folder / "status") << "Name:\t" << name << "\nUid:\t" << process.uid << '\t' << process.uid
                                         << '\t' << process.uid << '\t' << process.uid << '\n';
        std::ofstream(folder / "comm") << name << '\n';
        std::ofstream cmdline(folder / "cmdline", std::ios::binary);
        for (const auto& argument : process.arguments) cmdline << argument << '\0';
        std::error_code ignored;
        std::filesystem::remove(folder / "exe", ignored);
        std::filesystem::remove(folder / "cwd", ignored);
        // A link to nowhere reads like any other; one that is a folder cannot be read as a link.
        if (process.executableReadable)
            std::filesystem::create_symlink(process.executable, folder / "exe");
        else
            std::filesystem::create_directory(folder / "exe");
        if (!process.workingFolder.empty()) std::filesystem::create_symlink(process.workingFolder, folder / "cwd");
    }
    void remove(std::int32_t pid) { std::filesystem::remove_all(root() / std::to_string(pid)); }

private:
    TemporaryFolder m_folder;
};

}  // namespace beamwisp::test
