#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace beamwisp {

// What the program needs of one application's desktop entry.
struct DesktopEntry {
    std::filesystem::path file;
    std::string name;        // the localised Name, else Name; may be empty
    std::string icon;        // Icon=: a theme icon's name or an absolute path; may be empty
    bool noDisplay = false;  // NoDisplay=true: installed, but not shown among the applications

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// What tells one version of an entry file from another: its modification time, size and inode.
struct EntryFileVersion {
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long size = 0;
    unsigned long long inode = 0;
    friend bool operator==(const EntryFileVersion&, const EntryFileVersion&) = default;
};

// The installed applications by desktop-file id ("org.gnome.Nautilus", ".desktop" optional), found
// in the "applications" folder of each data folder, the first folder first: as the XDG rules have
// it, $XDG_DATA_HOME, then each $XDG_DATA_DIRS folder. An id's dashes may stand for subfolders
// ("kde-konsole" is also "kde/konsole.desktop"). Reads files only; callable from any thread.
class DesktopEntries {
public:
    // Entry files are read up to this size; a larger one is left out.
    static constexpr std::uintmax_t maximumFileSize = 1 << 20;

    explicit DesktopEntries(std::vector<std::filesystem::path> dataFolders);

    // The data folders of the environment: $XDG_DATA_HOME (an absolute path, else
    // <home>/.local/share), then each absolute folder of $XDG_DATA_DIRS (else /usr/local/share and
    // /usr/share). The variables are passed in; absent stands for unset.
    static std::vector<std::filesystem::path> dataFolders(const char* dataHome, const char* dataDirs,
                                                          const std::filesystem::path& home);

    const std::vector<std::filesystem::path>& folders() const { return m_dataFolders; }

    // The entry file of the id: the first one found; absent when no folder has one or the id is
    // no plain name (empty, with "/", or starting with ".").
    std::optional<std::filesystem::path> find(std::string_view id) const;
    // As find, with the version of the file found, from the one stat that found it.
    struct Located {
        std::filesystem::path file;
        EntryFileVersion version;
    };
    std::optional<Located> locate(std::string_view id) const;
    // The entry of the id, its name in `language` (a POSIX locale name, "de_DE.UTF-8@euro").
    std::optional<DesktopEntry> entry(std::string_view id, std::string_view language) const;

    // Every installed application by id, in id order: each entry file below each data folder's
    // "applications" (subfolders give "sub-name" ids), the first folder's file of an id winning even
    // when it hides the application (Hidden=true). Entries with NoDisplay=true are kept.
    std::vector<std::pair<std::string, DesktopEntry>> installed(std::string_view language) const;

    // Reads the "Desktop Entry" group of a file; absent when unreadable, too large, without the
    // group or marked Hidden=true.
    static std::optional<DesktopEntry> read(const std::filesystem::path& file, std::string_view language);
    // As read, for the text of `file`.
    static std::optional<DesktopEntry> parse(std::string_view text, const std::filesystem::path& file,
                                             std::string_view language);

private:
    static std::optional<Located> locateIn(const std::string& folder, std::string_view id, int depth);

    std::vector<std::filesystem::path> m_dataFolders;
};

}  // namespace beamwisp
