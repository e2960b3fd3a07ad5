/*
 * Checks the file helpers behind the agent hook settings: fingerprints, paths shortened with a
 * tilde, link resolution, reads with a size limit and the conversion of bytes to text. The
 * fingerprint and tilde tests work on plain values. The link and read tests first build a tree in
 * a temporary folder of their own and then run a table of paths through it, so the items made at
 * the top of a test are what its rows refer to.
 */
#include "BeamwispKit/Agents/AgentHookFiles.hpp"
#include "Foundation/POSIXError.hpp"
#include "support/ExpectThrows.hpp"
#include "support/TemporaryFolder.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace beamwisp;
using Contents = AgentHookFiles::Contents;
namespace fs = std::filesystem;

TEST(AgentHookFilesTest, Fingerprint) {
    struct Row {
        const char* text;
        const char* fingerprint;
    };
    // A fingerprint is a hash in hexadecimal, a dash and the length in bytes, so "abc" ends in -3
    // and the empty text in -0. The last row has 14 digits before the dash where the others have
    // 16.
    const Row rows[] = {
        {"", "cbf29ce484222325-0"},
        {"abc", "e71fa2190541574b-3"},
        // The hash's leading zeros are not written.
        {"13900", "f5898e9456454c-5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(AgentHookFiles::fingerprint(test::bytes(row.text)), row.fingerprint);
    }
}

TEST(AgentHookFilesTest, TildePath) {
    struct Row {
        const char* name;
        const char* path;
        const char* home;
        const char* shown;
    };
    // The path is tidied before it is compared, so "./x/../" and the double slash vanish first.
    // Home must match up to a folder boundary, which keeps /home/me2 from being taken for a path
    // inside /home/me. Home itself has nothing below it to shorten and stays in full.
    const Row rows[] = {
        {"inside home", "/home/me/.claude/settings.json", "/home/me", "~/.claude/settings.json"},
        {"home with a final slash", "/home/me/.claude/settings.json", "/home/me/", "~/.claude/settings.json"},
        {"standardized first", "/home/me/./x/../.codex//config.toml", "/home/me", "~/.codex/config.toml"},
        {"outside home", "/etc/hosts", "/home/me", "/etc/hosts"},
        {"a folder that merely begins like home", "/home/me2/.claude/settings.json", "/home/me",
         "/home/me2/.claude/settings.json"},
        {"home itself", "/home/me", "/home/me", "/home/me"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookFiles::tildePath(row.path, row.home), row.shown);
    }
}

TEST(AgentHookFilesTest, ResolvesLinksAlsoToMissingItems) {
    test::TemporaryFolder root;
    // The temporary folder can itself lie behind a link, as /tmp does on macOS. Without the
    // canonical form the expected paths would then differ from the resolved ones.
    const fs::path base = fs::canonical(root.path());
    fs::create_directories(base / "real/sub");
    test::writeFile(base / "real/sub/file", "x");
    fs::create_symlink(base / "real", base / "abs");
    fs::create_symlink("real/sub", base / "rel");
    fs::create_symlink("missing-target", base / "dangling");
    // A relative target starts from the folder that holds the link, so ".." leads from real back
    // to the base and then down to real/sub/file.
    fs::create_symlink("../real/sub/file", base / "real/up");
    // The two links point at each other, so following them never reaches an item.
    fs::create_symlink("loop-b", base / "loop-a");
    fs::create_symlink("loop-a", base / "loop-b");
    // chain-N reaches the file through N links, as many as the kernel follows and one more.
    fs::create_symlink("real/sub/file", base / "chain-1");
    // Each link points at the one before it: chain-3 leads to chain-2, then chain-1, then the
    // file, which makes three links.
    for (int n = 2; n <= 41; ++n) {
        fs::create_symlink("chain-" + std::to_string(n - 1), base / ("chain-" + std::to_string(n)));
    }
    struct Row {
        const char* name;
        fs::path path;
        fs::path resolved;
    };
    // For a missing item the part that exists is resolved and the rest is appended:
    // abs/sub/new/file.json becomes real/sub plus new/file.json. Where resolution gives up, on a
    // loop or on the 41st link, the path comes back as it was given and not half resolved.
    const Row rows[] = {
        {"plain file", base / "real/sub/file", base / "real/sub/file"},
        {"absolute link in a folder", base / "abs/sub/file", base / "real/sub/file"},
        {"relative link", base / "rel/file", base / "real/sub/file"},
        {"missing item behind a link", base / "abs/sub/new/file.json", base / "real/sub/new/file.json"},
        {"dangling link", base / "dangling", base / "missing-target"},
        {"link with ..", base / "real/up", base / "real/sub/file"},
        {"a loop stays as given", base / "loop-a", base / "loop-a"},
        {"a chain of 40 links", base / "chain-40", base / "real/sub/file"},
        {"a chain of 41 links stays as given", base / "chain-41", base / "chain-41"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookFiles::resolvingSymlinks(row.path), row.resolved);
    }
}

TEST(AgentHookFilesTest, ReadsOnlyRegularFiles) {
    test::TemporaryFolder root;
    const fs::path base = root.path();
    test::writeFile(base / "file", "bytes");
    fs::create_symlink("file", base / "link");
    fs::create_directory(base / "folder");
    ASSERT_EQ(::mkfifo((base / "pipe").c_str(), 0600), 0);
    test::writeFile(base / "plain", "p");
    // The limit is inclusive: a file of exactly maxFileSize bytes is read, and the next one, a
    // single byte longer, is not.
    const std::string largest(AgentHookFiles::maxFileSize, 'x');
    test::writeFile(base / "largest", largest);
    test::writeFile(base / "too-large", largest + "x");
    struct Row {
        const char* name;
        fs::path path;
        Contents::State state;
        std::string bytes;
    };
    // Missing and unreadable are kept apart. A path below a plain file cannot exist and so counts
    // as missing, while a folder or a pipe exists but has no contents to take.
    const Row rows[] = {
        {"file", base / "file", Contents::State::readable, "bytes"},
        {"through a link", base / "link", Contents::State::readable, "bytes"},
        {"missing", base / "none", Contents::State::missing, ""},
        {"below a file", base / "plain/none", Contents::State::missing, ""},
        {"a folder", base / "folder", Contents::State::unreadable, ""},
        // Opening a pipe must not wait for a writer.
        {"a pipe", base / "pipe", Contents::State::unreadable, ""},
        {"1 MiB", base / "largest", Contents::State::readable, largest},
        {"one byte more", base / "too-large", Contents::State::tooLarge, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Contents contents = AgentHookFiles::read(row.path);
        EXPECT_EQ(contents.state, row.state);
        // In each state other than readable the bytes are empty, so a file over the limit does not
        // yield a truncated beginning.
        EXPECT_EQ(test::textOf(contents.bytes), row.bytes);
    }
    // Root may read a file whatever its permission bits say, so this check would fail when the
    // tests run as root.
    if (::geteuid() != 0) {
        fs::permissions(base / "file", fs::perms::none);
        EXPECT_EQ(AgentHookFiles::read(base / "file").state, Contents::State::unreadable);
    }
}

TEST(AgentHookFilesTest, TextReplacesIllFormedBytes) {
    EXPECT_EQ(AgentHookFiles::text(test::bytes("plain")), "plain");
    // The two bytes of "é" are well-formed UTF-8 and stay. 0xFF cannot occur in UTF-8, so it alone
    // becomes the replacement character.
    EXPECT_EQ(AgentHookFiles::text(test::bytes("caf\xc3\xa9 \xff!")), "caf\u00e9 \uFFFD!");
}
