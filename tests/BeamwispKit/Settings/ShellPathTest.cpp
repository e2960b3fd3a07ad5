/*
 * Checks the steps that find out whether a person's shell would find a tool in ~/.local/bin. A
 * shell is chosen, its arguments make it print PATH behind a marker, the output is searched for
 * that marker, and the PATH found is compared with the home folder to choose a note. No shell is
 * run here: each step gets fixed text, so the steps are tied together only by the marker and by
 * the optional PATH that passes from parsing to the note.
 */
#include "BeamwispKit/Settings/ShellPath.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace beamwisp;

TEST(ShellPathTest, TheProbeCommand) {
    EXPECT_EQ(ShellPath::marker, "__BEAMWISP_PATH__=");
    EXPECT_EQ(ShellPath::probeArguments[0], "-lic");
    // A backslash and the letter n for the shell's printf; the variable inside double quotes.
    EXPECT_EQ(ShellPath::probeArguments[1], "printf '%s\\n' \"__BEAMWISP_PATH__=$PATH\"");
    // The command spells the marker out again, so this ties the two together: if one changed
    // alone, parse would find no marker in what the shell prints.
    EXPECT_TRUE(ShellPath::probeArguments[1].find(ShellPath::marker) != std::string_view::npos);
}

namespace {

struct ShellCase {
    const char* name;
    // Unset and empty are separate inputs, and both lead to /bin/zsh.
    std::optional<std::string_view> shell;
    const char* probed;
};

struct ShellPathCase {
    const char* name;
    const char* output;
    // An empty text means the marker was found with nothing after it; no value means there was no
    // marker at all. The two must not be merged, because installNote words an unknown PATH
    // differently from one that lacks the folder.
    std::optional<std::string> path;
};

struct PathCase {
    const char* name;
    const char* path;
    const char* home;
    bool included;
};

}  // namespace

TEST(ShellPathTest, ProbeShellIsAnAbsoluteZshOrBash) {
    // The file name must be exactly zsh or bash and the path absolute. /usr/bin/notzsh shows that
    // comparing the end of the path isn't enough.
    const ShellCase cases[] = {
        {"zsh", "/bin/zsh", "/bin/zsh"},
        {"bash elsewhere", "/opt/homebrew/bin/bash", "/opt/homebrew/bin/bash"},
        {"fish is not run", "/usr/local/bin/fish", "/bin/zsh"},
        {"not absolute", "zsh", "/bin/zsh"},
        {"a name that only ends in zsh", "/usr/bin/notzsh", "/bin/zsh"},
        {"empty", "", "/bin/zsh"},
        {"unset", std::nullopt, "/bin/zsh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShellPath::probeShell(c.shell), c.probed);
    }
}

TEST(ShellPathTest, ParseTakesTheLastMarkerLine) {
    // The last line holding the marker wins, but within that line the text after its first marker
    // counts. Searching the whole output backwards for the marker would give /z instead of
    // __BEAMWISP_PATH__=/z in the doubled case. Lines end at any of the separators used here, not
    // just at a newline; otherwise "/a:/b\rbye" would carry "bye" into the PATH.
    const ShellPathCase cases[] = {
        {"plain", "__BEAMWISP_PATH__=/usr/bin:/bin\n", "/usr/bin:/bin"},
        {"greeting and warnings before it",
         "Welcome back!\nzsh: compinit: insecure directories\n__BEAMWISP_PATH__=/usr/bin\n", "/usr/bin"},
        {"the later of two marker lines", "__BEAMWISP_PATH__=/old\r\n__BEAMWISP_PATH__=/new\r\n", "/new"},
        {"carriage returns alone separate lines", "motd\r__BEAMWISP_PATH__=/a:/b\rbye", "/a:/b"},
        {"a line separator", "motd\u2028__BEAMWISP_PATH__=/a\u2028trailing note", "/a"},
        {"paragraph separator and next line", "__BEAMWISP_PATH__=/x\u2029__BEAMWISP_PATH__=/y\u0085done", "/y"},
        {"vertical tab and form feed", "__BEAMWISP_PATH__=/p\v\f", "/p"},
        {"marker inside a line", "prompt> __BEAMWISP_PATH__=/usr/bin", "/usr/bin"},
        {"after the first marker of the line", "__BEAMWISP_PATH__=__BEAMWISP_PATH__=/z", "__BEAMWISP_PATH__=/z"},
        {"an empty PATH", "__BEAMWISP_PATH__=\n", ""},
        {"no marker", "Welcome back!\n/usr/bin:/bin\n", std::nullopt},
        {"no output", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShellPath::parse(c.output), c.path);
    }
}

TEST(ShellPathTest, IncludesLocalBinOnlyAsTheExpandedPath) {
    // Entries are compared whole once trailing slashes are dropped, so .local/bin2 doesn't match
    // by its beginning. Slashes at the end of home are dropped too, and "/" as home gives
    // /.local/bin, not //.local/bin.
    const PathCase cases[] = {
        {"exact", "/usr/bin:/home/user/.local/bin", "/home/user", true},
        {"with a trailing slash on the entry", "/home/user/.local/bin/:/usr/bin", "/home/user/", true},
        {"with several trailing slashes", "/home/user/.local/bin///", "/home/user", true},
        {"amid empty entries", "::/home/user/.local/bin::", "/home/user", true},
        {"a sibling folder", "/home/user/.local/bin2", "/home/user", false},
        {"the parent folder", "/home/user/.local", "/home/user", false},
        {"another user's folder", "/home/other/.local/bin", "/home/user", false},
        // No shell expands these inside PATH during command search: the tool would not be found.
        {"a literal tilde", "~/.local/bin", "/home/user", false},
        {"a literal tilde with slashes", "~/.local/bin//", "/home/user", false},
        {"a literal $HOME", "$HOME/.local/bin", "/home/user", false},
        {"empty PATH", "", "/home/user", false},
        {"the root as home", "/.local/bin", "/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShellPath::includesLocalBin(c.path, c.home), c.included);
    }
}

TEST(ShellPathTest, InstallNote) {
    // With no PATH to judge, the note only says what to do if the tool isn't found.
    EXPECT_EQ(ShellPath::installNote(std::nullopt, "/home/user"),
              "Installed in ~/.local/bin. If beamwisp isn't found, add that folder to your PATH.");
    // No value means there is nothing to tell the person, as the folder is already in PATH.
    EXPECT_EQ(ShellPath::installNote("/usr/bin:/home/user/.local/bin", "/home/user"), std::nullopt);
    EXPECT_EQ(ShellPath::installNote("/usr/bin:/bin", "/home/user"),
              "Installed. Your shell's PATH doesn't include ~/.local/bin yet; add it to use beamwisp.");
    // A literal "~" entry leaves the tool unfindable, so the note must still be shown.
    EXPECT_EQ(ShellPath::installNote("~/.local/bin:$HOME/.local/bin:/usr/bin", "/home/user"),
              "Installed. Your shell's PATH doesn't include ~/.local/bin yet; add it to use beamwisp.");
}
