/*
 * Runs the installer against a temporary home and checks the agent's settings file, the backup
 * folder and the manifest after a connect, a disconnect or an undo. Connecting records the name of
 * the original copy, whether the file was created, and a fingerprint of the text it left.
 * Disconnecting uses that entry to choose between putting the original back, deleting the file and
 * taking out just the hooks. Undo works from the AgentHookChange an earlier call returned. The
 * date is passed in to each of these calls, which makes backup names predictable. Each test gets a
 * new home, but steps within a test often build on one another.
 */
#include "BeamwispKit/Agents/AgentHookInstaller.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/AgentHookFiles.hpp"
#include "BeamwispKit/Agents/AgentHookManifest.hpp"
#include "support/ExpectThrows.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;
using test::agentFixture;
using test::claude;
using test::kToolPath;
using test::messageOf;
using test::readFile;
using test::writeFile;
using Entries = AgentHookManifest::Entries;
using Entry = AgentHookManifestEntry;
namespace fs = std::filesystem;

namespace {

// 18:45:12.250 in Berlin.
const Date kAt = test::utcDate("2025-03-01T17:45:12Z").adding(0.25);
// The form kAt takes at the front of backup names: local date, local time, milliseconds. Berlin is
// one hour ahead of UTC on this day, so 17:45:12.250 becomes 184512-250.
const std::string kStamp = "20250301-184512-250";

// Fixed, so that backup names do not depend on the time zone of the machine. The constructor
// unwraps it with value(), which throws if the zone was not found.
std::optional<TimeZone> berlinZone() { return TimeZone::named("Europe/Berlin"); }

// A temporary home with the application's backups folder where the application keeps it.
class AgentHookInstallerTest : public ::testing::Test {
protected:
    // Home is made canonical so that paths built from it still match after the installer resolves
    // links.
    AgentHookInstallerTest()
        : home(fs::canonical(root.path())),
          backups(home / ".local/share/Beamwisp/Agent Hook Backups"),
          installer(home, backups, std::string(kToolPath), berlinZone().value()) {}

    // Makes just the folder, not the settings file: the folder is what connect looks for. The
    // lower-case name matters, as GoogleTest runs SetUp by itself but not this, so tests call it
    // for each agent they use.
    void setUp(const AgentHookTarget& target) { fs::create_directories(home / target.folder); }

    // Gives the path as the agent knows it; where a test puts a link there, this is the link and
    // not its target.
    fs::path fileOf(const AgentHookTarget& target) const { return home / target.configPath; }

    // Goes through the real decoder, so tests compare entries and do not depend on how the JSON is
    // laid out.
    Entries manifest() const {
        const auto contents = AgentHookFiles::read(backups / "manifest.json");
        return AgentHookManifest::decode(contents.bytes);
    }

    // The names in an agent's backup folder, sorted.
    std::vector<std::string> backupNames(const AgentHookTarget& target) const {
        std::vector<std::string> names;
        // An agent without backups may have no folder yet, and directory_iterator would throw on
        // it.
        if (!fs::exists(backups / target.id)) return names;
        for (const auto& item : fs::directory_iterator(backups / target.id)) names.push_back(item.path().filename());
        // Directory order is unspecified. The names begin with a timestamp, so sorting them also
        // puts them in order of age.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Hashes the file as it is now, so call it before the test changes the file again. A match
    // with the manifest means that nothing was altered since the installer recorded it.
    std::string fingerprintOfFile(const AgentHookTarget& target) const {
        return AgentHookFiles::fingerprint(test::bytes(readFile(fileOf(target))));
    }

    // Members are initialized in the order they are declared here, and each of the later ones is
    // built from those above it. Keep root first and installer last.
    test::TemporaryFolder root;
    fs::path home;
    fs::path backups;
    AgentHookInstaller installer;
};

}  // namespace

TEST_F(AgentHookInstallerTest, ConnectRefusesAToolThatIsNotSetUp) {
    // The folder is deliberately not made. The refusal comes before anything is written, so not
    // even the backups folder appears.
    const auto error = test::expectThrows<AgentHookError>([&] { installer.connect(claude(), kAt); });
    EXPECT_EQ(messageOf(error), "Claude Code isn't set up on this computer (no ~/.claude folder).");
    EXPECT_FALSE(fs::exists(backups));
    EXPECT_FALSE(fs::exists(fileOf(claude())));
}

TEST_F(AgentHookInstallerTest, FirstConnectCreatesTheFile) {
    const AgentHookTarget& copilot = AgentHookTarget::copilot();
    setUp(copilot);
    const AgentHookChange change = installer.connect(copilot, kAt);

    EXPECT_EQ(readFile(fileOf(copilot)), agentFixture("copilot.connected.json"));
    // A file the installer creates is private to its owner; there are no earlier permissions to
    // carry over.
    EXPECT_EQ(test::modeOf(fileOf(copilot)), 0600u);
    // There was no file before, so there is nothing to copy, and the manifest entry has no
    // original but is marked as created.
    EXPECT_EQ(backupNames(copilot), std::vector<std::string>{});
    EXPECT_EQ(manifest(), (Entries{{"copilot", {std::nullopt, true, fingerprintOfFile(copilot)}}}));
    EXPECT_EQ(test::modeOf(backups), 0700u);
    EXPECT_EQ(test::modeOf(backups / "manifest.json"), 0600u);

    EXPECT_EQ(change.agentID, "copilot");
    EXPECT_EQ(change.action, AgentHookChange::Action::connect);
    EXPECT_EQ(change.path, fileOf(copilot).string());
    EXPECT_EQ(change.displayPath, "~/.copilot/hooks/beamwisp.json");
    // Absent means there was no file, which is not the same as an empty one; undo later relies on
    // this to delete the file.
    EXPECT_EQ(change.before, std::nullopt);
    EXPECT_EQ(change.after, test::bytes(agentFixture("copilot.connected.json")));
    EXPECT_EQ(change.backup, std::nullopt);
    EXPECT_EQ(change.added, copilot.events());
    EXPECT_EQ(change.date, kAt);
    EXPECT_EQ(change.summary(), "Created ~/.copilot/hooks/beamwisp.json with 3 hooks.");
    EXPECT_EQ(installer.status(copilot), AgentHookStatus::connected());
}

TEST_F(AgentHookInstallerTest, FirstConnectKeepsTheOriginal) {
    setUp(claude());
    const std::string original = agentFixture("claude-other-hooks.json");
    writeFile(fileOf(claude()), original);
    // Set explicitly, so that the result depends neither on the umask nor on the 0600 that a new
    // file would get.
    fs::permissions(fileOf(claude()), fs::perms(0644));

    const AgentHookChange change = installer.connect(claude(), kAt);

    const std::string originalName = kStamp + "-original-settings.json";
    const std::string backupName = kStamp + "-settings.json";
    // The first connect stores the same bytes twice. The copy marked original is kept for
    // disconnect and survives pruning; the other is the ordinary backup of this change and can be
    // pruned later.
    EXPECT_EQ(backupNames(claude()), (std::vector<std::string>{originalName, backupName}));
    EXPECT_EQ(readFile(backups / "claude" / originalName), original);
    EXPECT_EQ(readFile(backups / "claude" / backupName), original);
    EXPECT_EQ(test::modeOf(backups / "claude"), 0700u);
    EXPECT_EQ(test::modeOf(backups / "claude" / originalName), 0600u);
    EXPECT_EQ(test::modeOf(backups / "claude" / backupName), 0600u);
    EXPECT_EQ(readFile(fileOf(claude())), agentFixture("claude-other-hooks.connected.json"));
    // An existing file keeps its own permissions, while the copies in the backup folder are made
    // private.
    EXPECT_EQ(test::modeOf(fileOf(claude())), 0644u);
    EXPECT_EQ(manifest(), (Entries{{"claude", {originalName, false, fingerprintOfFile(claude())}}}));
    // The change points to the ordinary backup, not to the original that the manifest names.
    EXPECT_EQ(change.backup, backups / "claude" / backupName);
    EXPECT_EQ(change.summary(), "Added 5 hooks to ~/.claude/settings.json.");
}

TEST_F(AgentHookInstallerTest, ConnectTwiceWritesNothingTheSecondTime) {
    setUp(claude());
    writeFile(fileOf(claude()), agentFixture("claude-other-hooks.json"));
    installer.connect(claude(), kAt);
    const auto namesAfterFirst = backupNames(claude());
    const Entries manifestAfterFirst = manifest();

    // The date is a minute later, so a needless second backup would get a new name and show up in
    // the list below.
    const AgentHookChange second = installer.connect(claude(), kAt.adding(60));
    // Equal contents on both sides are how a change reports that nothing had to be done.
    EXPECT_EQ(second.before, second.after);
    EXPECT_EQ(second.backup, std::nullopt);
    EXPECT_EQ(backupNames(claude()), namesAfterFirst);
    EXPECT_EQ(manifest(), manifestAfterFirst);
    EXPECT_EQ(second.summary(), "~/.claude/settings.json was already up to date.");
}

TEST_F(AgentHookInstallerTest, ConnectAfterAnEditDropsTheOriginal) {
    setUp(claude());
    writeFile(fileOf(claude()), agentFixture("claude-other-hooks.json"));
    installer.connect(claude(), kAt);
    std::string edited = readFile(fileOf(claude()));
    // Edits a value outside the hooks. The hooks are still in place, but the fingerprint in the
    // manifest no longer matches the file.
    edited.replace(edited.find("opus"), 4, "sonnet");
    writeFile(fileOf(claude()), edited);

    installer.connect(claude(), kAt.adding(60));
    // Putting the original back from now on would lose the user's edit. The entry therefore gives
    // up its original and takes the fingerprint of the edited file, which leaves a later
    // disconnect to take out the hooks alone.
    EXPECT_EQ(manifest(), (Entries{{"claude", {std::nullopt, false, fingerprintOfFile(claude())}}}));
    // The old copy stays on disk; no new original is taken.
    const auto names = backupNames(claude());
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name) { return name.find("-original-") != std::string::npos; }),
              1);
}

TEST_F(AgentHookInstallerTest, DisconnectDeletesAFileOnlyItUsed) {
    setUp(claude());
    // There is no settings file yet, so this connect creates it and marks it as created, which is
    // what permits the deletion below.
    installer.connect(claude(), kAt);
    const AgentHookChange change = installer.disconnect(claude(), kAt.adding(1));
    EXPECT_FALSE(fs::exists(fileOf(claude())));
    EXPECT_EQ(manifest(), Entries{});
    EXPECT_EQ(change.after, std::nullopt);
    EXPECT_EQ(change.removed, claude().events());
    // Even a file that held nothing but hooks is copied before it is deleted.
    EXPECT_TRUE(change.backup && fs::exists(*change.backup));
    EXPECT_EQ(change.summary(), "Removed ~/.claude/settings.json (only Beamwisp used it).");
}

TEST_F(AgentHookInstallerTest, DisconnectGivesBackTheOriginalBytes) {
    setUp(claude());
    // Spacing the editor would not write back on its own.
    const std::string original = "{ \"model\" :\"opus\",\n\n   \"hooks\": {}   }";
    writeFile(fileOf(claude()), original);
    installer.connect(claude(), kAt);
    const AgentHookChange change = installer.disconnect(claude(), kAt.adding(1));
    // The file still matches the recorded fingerprint, so the stored copy is put back. Taking the
    // hooks out by editing would not reproduce this odd spacing.
    EXPECT_EQ(readFile(fileOf(claude())), original);
    EXPECT_EQ(change.removed, claude().events());
    EXPECT_EQ(manifest(), Entries{});
    EXPECT_EQ(change.summary(), "Removed 5 hooks from ~/.claude/settings.json.");
}

// The file is exactly what the installer last wrote, yet the editor finds none of its hooks (a
// hand-made manifest): the original still comes back and the summary names the bindings.
TEST_F(AgentHookInstallerTest, DisconnectOfAnUntouchedFileNamesTheBindings) {
    setUp(claude());
    // The values 2 and 1 tell the live file and the stored original apart.
    writeFile(fileOf(claude()), "{\"mine\": 2}\n");
    writeFile(backups / "claude" / "x-original-settings.json", "{\"mine\": 1}\n");
    // The fingerprint is taken from the live file, so that file has to be written first. With it
    // in the manifest the file counts as untouched although it never held a hook.
    writeFile(backups / "manifest.json",
              test::textOf(AgentHookManifest::encode(
                  {{"claude", {"x-original-settings.json", false, fingerprintOfFile(claude())}}})));
    const AgentHookChange change = installer.disconnect(claude(), kAt);
    EXPECT_EQ(readFile(fileOf(claude())), "{\"mine\": 1}\n");
    EXPECT_EQ(change.removed, claude().events());
}

TEST_F(AgentHookInstallerTest, DisconnectOfACreatedFileTheUserChanged) {
    const AgentHookTarget& cursor = AgentHookTarget::cursor();
    setUp(cursor);
    struct Row {
        const char* name;
        std::string edit;  // applied to the text connect wrote
        bool keepsFile;
    };
    const Row rows[] = {
        // Reformatted: what remains is scaffolding.
        {"reindented only", "", false},
        {"a key of the user's", "theme", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is absent at the start of each round, so connect creates it anew and marks it
        // as created.
        installer.connect(cursor, kAt);
        std::string text = readFile(fileOf(cursor));
        if (row.edit.empty()) {
            // One leading newline leaves the JSON with the same meaning but changes the
            // fingerprint, so disconnect can no longer treat the file as untouched.
            text = "\n" + text;
        } else {
            // The 12 is the length of the text searched for, "version": 1 with its quotes, so the
            // new text replaces exactly that member and the rest stays.
            text.replace(text.find("\"version\": 1"), 12, "\"version\": 1, \"theme\": 2");
        }
        writeFile(fileOf(cursor), text);
        installer.disconnect(cursor, kAt.adding(1));
        // The created mark alone does not decide. Once the hooks are out, a file with just the
        // version left is deleted, while one that holds a key of the user's stays.
        EXPECT_EQ(fs::exists(fileOf(cursor)), row.keepsFile);
        if (row.keepsFile) {
            EXPECT_EQ(readFile(fileOf(cursor)), "{\n  \"version\": 1,\n  \"theme\": 2\n}\n");
        }
        // Clears the way for the next round; fs::remove merely returns false when the file is
        // already gone.
        fs::remove(fileOf(cursor));
    }
}

TEST_F(AgentHookInstallerTest, DisconnectWithoutAFile) {
    setUp(claude());
    // The entry describes a file that no longer exists. Disconnect drops the stale entry and does
    // not create the file in order to edit it.
    writeFile(backups / "manifest.json", R"({"claude":{"created":true,"written":"x-1"}})");
    const AgentHookChange change = installer.disconnect(claude(), kAt);
    EXPECT_FALSE(fs::exists(fileOf(claude())));
    EXPECT_EQ(manifest(), Entries{});
    EXPECT_EQ(change.before, std::nullopt);
    EXPECT_EQ(change.after, std::nullopt);
    EXPECT_EQ(change.summary(), "Beamwisp had nothing in ~/.claude/settings.json.");
}

// A file that already holds this system's hooks when there is no manifest entry (an earlier
// install, a lost or unreadable manifest) is no "original": the next disconnect must take the
// hooks out instead of putting the hooked file back.
TEST_F(AgentHookInstallerTest, AHookedFileIsNeverRestoredAsTheOriginal) {
    setUp(claude());
    const std::string hooked = agentFixture("claude-other-hooks.connected.json");
    writeFile(fileOf(claude()), hooked);
    writeFile(backups / "manifest.json", "{\"claude\": {\"written\": 1}}");  // unreadable: counts as empty

    const AgentHookChange connect = installer.connect(claude(), kAt);
    EXPECT_EQ(connect.summary(), "~/.claude/settings.json was already up to date.");
    // The hooks were already complete, so the settings file is not written and no copy is made.
    EXPECT_EQ(backupNames(claude()), std::vector<std::string>{});
    // An entry is recorded all the same, with the fingerprint of the file as found but without an
    // original.
    EXPECT_EQ(manifest(),
              (Entries{{"claude", {std::nullopt, false, AgentHookFiles::fingerprint(test::bytes(hooked))}}}));

    const AgentHookChange disconnect = installer.disconnect(claude(), kAt.adding(1));
    // The fingerprint matches, but with no original to put back the hooks are edited out, which
    // gives exactly the text from before they were added.
    EXPECT_EQ(readFile(fileOf(claude())), agentFixture("claude-other-hooks.json"));
    EXPECT_EQ(disconnect.summary(), "Removed 5 hooks from ~/.claude/settings.json.");
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::notConnected());
}

// A manifest written before that rule may still name a hooked copy as the original.
TEST_F(AgentHookInstallerTest, AHookedOriginalCopyIsNotRestored) {
    setUp(claude());
    const std::string hooked = agentFixture("claude-other-hooks.connected.json");
    writeFile(fileOf(claude()), hooked);
    writeFile(backups / "claude" / "20240101-000000-000-original-settings.json", hooked);
    writeFile(backups / "manifest.json",
              test::textOf(AgentHookManifest::encode({{"claude",
                                                       {"20240101-000000-000-original-settings.json", false,
                                                        AgentHookFiles::fingerprint(test::bytes(hooked))}}})));
    // Fingerprint and copy both fit, so the hooks inside the copy are the one sign that it must
    // not be used. Putting it back would leave the agent connected after a disconnect.
    installer.disconnect(claude(), kAt);
    EXPECT_EQ(readFile(fileOf(claude())), agentFixture("claude-other-hooks.json"));
}

// The manifest is a file anyone can edit: its original may only name a file in the agent's folder.
TEST_F(AgentHookInstallerTest, AnOriginalOutsideTheAgentFolderIsIgnored) {
    setUp(claude());
    const std::string hooked = agentFixture("claude-other-hooks.connected.json");
    writeFile(fileOf(claude()), hooked);
    writeFile(home / "secret", "secret\n");
    // From backups/claude the first name climbs five folders, through the backups folder,
    // Beamwisp, share and .local, and ends at home/secret, a file that does exist. The absolute
    // path reaches the same file, and the last two names are folders.
    for (const std::string& name : std::vector<std::string>{"../../../../../secret", home / "secret", "..", "."}) {
        SCOPED_TRACE(name);
        // Needed in each round, because the disconnect of the round before has taken the hooks out
        // of the file.
        writeFile(fileOf(claude()), hooked);
        writeFile(backups / "manifest.json",
                  test::textOf(AgentHookManifest::encode(
                      {{"claude", {name, false, AgentHookFiles::fingerprint(test::bytes(hooked))}}})));
        installer.disconnect(claude(), kAt);
        // The hooks are edited out as if no original were named; the text of the other file must
        // not end up in the settings.
        EXPECT_EQ(readFile(fileOf(claude())), agentFixture("claude-other-hooks.json"));
    }
}

TEST_F(AgentHookInstallerTest, KeepsSymbolicLinks) {
    setUp(claude());
    const fs::path dotfiles = home / "dotfiles/claude.json";
    writeFile(dotfiles, agentFixture("claude-other-hooks.json"));
    // Differs both from the 0600 of new files and from a common 0644, so the check below shows
    // that the mode really came from the link's target.
    fs::permissions(dotfiles, fs::perms(0640));
    // The target is relative to the .claude folder, so the installer has to resolve it from there
    // and not from the working directory.
    fs::create_symlink("../dotfiles/claude.json", fileOf(claude()));

    const AgentHookChange change = installer.connect(claude(), kAt);
    // Renaming a new file over the link would turn it into a plain file and cut it off from the
    // dotfiles. The write has to go to the resolved target instead.
    EXPECT_TRUE(fs::is_symlink(fileOf(claude())));
    EXPECT_EQ(readFile(dotfiles), agentFixture("claude-other-hooks.connected.json"));
    EXPECT_EQ(test::modeOf(dotfiles), 0640u);
    // The change reports the path of the link, the one the user knows, although another file was
    // written.
    EXPECT_EQ(change.path, fileOf(claude()).string());

    installer.disconnect(claude(), kAt.adding(1));
    EXPECT_TRUE(fs::is_symlink(fileOf(claude())));
    EXPECT_EQ(readFile(dotfiles), agentFixture("claude-other-hooks.json"));

    // A link to a file that does not exist yet is followed too.
    const AgentHookTarget& gemini = AgentHookTarget::gemini();
    setUp(gemini);
    fs::create_symlink(home / "dotfiles/gemini/settings.json", fileOf(gemini));
    // The folder dotfiles/gemini does not exist either, so connect has to make it before it can
    // write the target.
    installer.connect(gemini, kAt);
    EXPECT_TRUE(fs::is_symlink(fileOf(gemini)));
    EXPECT_EQ(test::modeOf(home / "dotfiles/gemini/settings.json"), 0600u);
}

TEST_F(AgentHookInstallerTest, RefusesWhenTheFileChangesBeforeTheWrite) {
    setUp(claude());
    writeFile(fileOf(claude()), agentFixture("claude-other-hooks.json"));
    // The callback runs after the installer has read the file and before it writes, which makes
    // the race with another program happen on every run.
    installer.setBeforeWrite([&] { writeFile(fileOf(claude()), "{\"theirs\": true}\n"); });
    const auto error = test::expectThrows<AgentHookError>([&] { installer.connect(claude(), kAt); });
    EXPECT_EQ(messageOf(error), "~/.claude/settings.json changed while Beamwisp was editing it. Try again.");
    // The other program's text stays; writing now would overwrite it with an edit of outdated
    // contents.
    EXPECT_EQ(readFile(fileOf(claude())), "{\"theirs\": true}\n");
    // No entry is recorded for a write that did not take place, since its fingerprint would
    // describe text that never reached the file.
    EXPECT_FALSE(fs::exists(backups / "manifest.json"));

    // Deleting the file in between counts as a change as well.
    installer.setBeforeWrite([&] { fs::remove(fileOf(claude())); });
    // Nothing has run the new callback yet, so the order of these two lines does not matter. The
    // file holds hooks so that disconnect has something to take out and gets as far as the write.
    writeFile(fileOf(claude()), agentFixture("claude-other-hooks.connected.json"));
    const auto removed = test::expectThrows<AgentHookError>([&] { installer.disconnect(claude(), kAt); });
    EXPECT_EQ(messageOf(removed), "~/.claude/settings.json changed while Beamwisp was editing it. Try again.");
    EXPECT_FALSE(fs::exists(fileOf(claude())));
}

// The link leads below a plain file, so the file's folder cannot be made (even for root).
TEST_F(AgentHookInstallerTest, AFailedWriteIsReportedAndChangesNothing) {
    setUp(claude());
    writeFile(home / ".claude/blocker", "a file, not a folder");
    fs::create_symlink("blocker/settings.json", fileOf(claude()));
    // The link resolves to a path below a plain file, which reads as missing. Connect therefore
    // goes ahead as for a new file and fails when it needs blocker to be a folder.
    const auto error = test::expectThrows<AgentHookError>([&] { installer.connect(claude(), kAt); });
    // The system's own words follow the colon.
    EXPECT_TRUE(messageOf(error).starts_with("Couldn't write ~/.claude/settings.json: ")) << messageOf(error);
    EXPECT_EQ(readFile(home / ".claude/blocker"), "a file, not a folder");
    EXPECT_TRUE(fs::is_symlink(fileOf(claude())));
    EXPECT_FALSE(fs::exists(backups / "manifest.json"));
}

TEST_F(AgentHookInstallerTest, NeverReplacesWhatItCannotRead) {
    setUp(claude());
    // A folder stands where the settings file belongs, and the file inside it would be lost if the
    // installer replaced it.
    fs::create_directory(fileOf(claude()));
    writeFile(fileOf(claude()) / "inside", "kept");
    // Asking for the status does not throw; what cannot be read counts as not connected.
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::notConnected());
    const auto error = test::expectThrows<AgentHookError>([&] { installer.connect(claude(), kAt); });
    EXPECT_EQ(messageOf(error), "~/.claude/settings.json can't be read, so Beamwisp leaves it alone.");
    // Connect must refuse, but disconnect has no hooks it could take out here, so it reports that
    // it had nothing there and does not throw.
    const AgentHookChange disconnect = installer.disconnect(claude(), kAt);
    EXPECT_EQ(disconnect.summary(), "Beamwisp had nothing in ~/.claude/settings.json.");
    EXPECT_EQ(disconnect.before, std::nullopt);
    EXPECT_EQ(disconnect.after, std::nullopt);
    // The change above has nothing to put back. Giving it earlier contents by hand makes undo want
    // to write, so that it meets the folder.
    AgentHookChange undone = disconnect;
    undone.before = test::bytes("{}");
    const auto undoError = test::expectThrows<AgentHookError>([&] { installer.undo(undone, kAt); });
    EXPECT_EQ(messageOf(undoError), "~/.claude/settings.json can't be read, so Beamwisp leaves it alone.");
    EXPECT_EQ(readFile(fileOf(claude()) / "inside"), "kept");

    const AgentHookTarget& codex = AgentHookTarget::codex();
    setUp(codex);
    // Opening a pipe for reading normally waits for a writer, so a careless read would hang this
    // test and not just fail it.
    ASSERT_EQ(::mkfifo(fileOf(codex).c_str(), 0600), 0);
    EXPECT_THROW(installer.connect(codex, kAt), AgentHookError);
    const AgentHookChange codexDisconnect = installer.disconnect(codex, kAt);
    EXPECT_EQ(codexDisconnect.before, std::nullopt);
    EXPECT_EQ(codexDisconnect.after, std::nullopt);
    EXPECT_EQ(codexDisconnect.backup, std::nullopt);
    // Shows that the pipe itself is still there and was not replaced by a regular file of the same
    // name.
    EXPECT_EQ(fs::status(fileOf(codex)).type(), fs::file_type::fifo);
    EXPECT_TRUE(backupNames(codex).empty());
}

// A connected file padded to exactly 1 MiB is handled as any other; one byte more is refused
// before it is read, and left as it is.
TEST_F(AgentHookInstallerTest, RefusesFilesLargerThanOneMebibyte) {
    setUp(claude());
    installer.connect(claude(), kAt);
    const std::string connected = readFile(fileOf(claude()));
    // The padding is inserted at offset 2, so the text must begin with exactly a brace and a
    // newline for the result to remain valid JSON.
    ASSERT_TRUE(connected.starts_with("{\n"));
    // Adds one member whose filler brings the text to the requested size. The member without
    // filler takes 13 bytes, so the filler is size - connected.size() - 13. The subtraction is
    // unsigned, so size must be at least connected.size() + 13.
    const auto padded = [&](std::size_t size) {
        const std::string member = "  \"pad\": \"\",\n";
        std::string text = connected;
        text.insert(2, "  \"pad\": \"" + std::string(size - connected.size() - member.size(), 'x') + "\",\n");
        return text;
    };

    const std::string largest = padded(AgentHookFiles::maxFileSize);
    ASSERT_EQ(largest.size(), AgentHookFiles::maxFileSize);
    writeFile(fileOf(claude()), largest);
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::connected());
    // The padding changed the fingerprint and added a key, so this disconnect has to parse and
    // edit a file of the full permitted size.
    EXPECT_FALSE(installer.disconnect(claude(), kAt).removed.empty());

    const std::string tooLarge = padded(AgentHookFiles::maxFileSize + 1);
    writeFile(fileOf(claude()), tooLarge);
    const char* message = "~/.claude/settings.json is larger than 1 MB, so Beamwisp leaves it alone.";
    // The hooks are in the file, but it is too large to be read, so the status cannot count them.
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::notConnected());
    EXPECT_EQ(messageOf(test::expectThrows<AgentHookError>([&] { installer.connect(claude(), kAt); })), message);
    // Unlike the unreadable folder, a file over the limit makes disconnect throw, so the user
    // learns that hooks may still be in it.
    EXPECT_EQ(messageOf(test::expectThrows<AgentHookError>([&] { installer.disconnect(claude(), kAt); })), message);
    EXPECT_EQ(readFile(fileOf(claude())), tooLarge);
}

TEST_F(AgentHookInstallerTest, UndoPutsBackWhatTheChangeReplaced) {
    setUp(claude());
    const AgentHookChange created = installer.connect(claude(), kAt);
    // There was no file before the connect, so undoing it means deleting the file and dropping its
    // entry.
    const AgentHookChange undoCreate = installer.undo(created, kAt.adding(1));
    EXPECT_FALSE(fs::exists(fileOf(claude())));
    EXPECT_EQ(manifest(), Entries{});
    EXPECT_EQ(undoCreate.action, AgentHookChange::Action::undo);
    // An undo is returned as a change of its own with the sides swapped: what the connect wrote is
    // now the earlier state.
    EXPECT_EQ(undoCreate.before, created.after);
    EXPECT_EQ(undoCreate.after, std::nullopt);
    EXPECT_EQ(undoCreate.added, std::vector<std::string>{});
    EXPECT_EQ(undoCreate.removed, claude().events());
    EXPECT_EQ(undoCreate.backup, std::nullopt);
    EXPECT_EQ(undoCreate.summary(), "Restored: ~/.claude/settings.json removed again.");

    // Undoing the disconnect that deleted a created file brings it back as created.
    installer.connect(claude(), kAt.adding(2));
    const AgentHookChange deleted = installer.disconnect(claude(), kAt.adding(3));
    ASSERT_FALSE(fs::exists(fileOf(claude())));
    const AgentHookChange undoDelete = installer.undo(deleted, kAt.adding(4));
    EXPECT_EQ(test::bytes(readFile(fileOf(claude()))), deleted.before);
    // The created mark returns along with the contents. Without it the file would pass for the
    // user's own, and the last disconnect would have no ground to delete it.
    EXPECT_EQ(manifest(), (Entries{{"claude", {std::nullopt, true, fingerprintOfFile(claude())}}}));
    EXPECT_EQ(undoDelete.summary(), "Restored ~/.claude/settings.json as it was.");
    // So a later disconnect deletes it again.
    installer.disconnect(claude(), kAt.adding(5));
    EXPECT_FALSE(fs::exists(fileOf(claude())));
}

TEST_F(AgentHookInstallerTest, UndoRefusals) {
    setUp(claude());
    const AgentHookChange change = installer.connect(claude(), kAt);
    // Undo compares the file with what the change left behind. This text differs, and overwriting
    // it would lose a newer edit.
    writeFile(fileOf(claude()), "{}\n");
    const auto changed = test::expectThrows<AgentHookError>([&] { installer.undo(change, kAt); });
    EXPECT_EQ(messageOf(changed),
              "settings.json changed since, so Beamwisp won't undo. A backup is in Beamwisp's backup folder.");
    EXPECT_EQ(readFile(fileOf(claude())), "{}\n");

    // The file still differs as well, so getting this message and not the one above shows that the
    // agent is looked up first.
    AgentHookChange unknown = change;
    unknown.agentID = "aider";
    const auto error = test::expectThrows<AgentHookError>([&] { installer.undo(unknown, kAt); });
    EXPECT_EQ(messageOf(error), "Unknown agent.");
}

TEST_F(AgentHookInstallerTest, PrunesTimestampedCopies) {
    setUp(claude());
    const fs::path folder = backups / "claude";
    writeFile(folder / "20200101-000000-000-original-settings.json", "first");
    // Makes ten old copies, dated the 10th to the 19th of January 2024, to which connect will add
    // one more.
    for (int day = 10; day < 20; ++day)
        writeFile(folder / ("202401" + std::to_string(day) + "-000000-000-settings.json"), "old");
    writeFile(fileOf(claude()), "{}\n");
    // An entry without an original tells connect that this is not the first time, so it stores no
    // new original and the count below holds.
    writeFile(backups / "manifest.json", R"({"claude": {"created": false}})");

    installer.connect(claude(), kAt);
    const auto names = backupNames(claude());
    // Ten old copies and the new one make eleven. The oldest, from the 10th, is pruned, and the
    // original, which does not count towards the limit, brings the list back to eleven.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "20200101-000000-000-original-settings.json");
    EXPECT_EQ(names[1], "20240111-000000-000-settings.json");
    EXPECT_EQ(names.back(), kStamp + "-settings.json");

    // A negative number is taken as zero.
    installer.setKeepBackups(-3);
    EXPECT_EQ(installer.keepBackups(), 0);
    installer.disconnect(claude(), kAt.adding(1));
    // With nothing to keep, even the copy that this disconnect made is pruned, while the original
    // stays although it is the oldest.
    EXPECT_EQ(backupNames(claude()), std::vector<std::string>{"20200101-000000-000-original-settings.json"});
}

TEST_F(AgentHookInstallerTest, AnUnreadableManifestTakesAFreshOriginal) {
    setUp(claude());
    writeFile(fileOf(claude()), "{}\n");
    writeFile(backups / "manifest.json", "not json");
    installer.connect(claude(), kAt);
    // A manifest that cannot be decoded counts as empty, so this is treated as a first connect.
    // The file holds no hooks yet, which makes it fit to be an original.
    EXPECT_EQ(manifest().at("claude").original, kStamp + "-original-settings.json");
}

TEST_F(AgentHookInstallerTest, StatusAndInstalled) {
    EXPECT_FALSE(installer.isInstalled(claude()));
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::notInstalled());
    // A linked folder counts.
    fs::create_directories(home / "elsewhere");
    fs::create_symlink(home / "elsewhere", home / ".claude");
    EXPECT_TRUE(installer.isInstalled(claude()));
    EXPECT_EQ(installer.status(claude()), AgentHookStatus::notConnected());
    // The settings already name another program to run, and the installer reports the agent as
    // blocked instead of replacing that entry.
    writeFile(fileOf(AgentHookTarget::codex()), agentFixture("codex-other-program.toml"));
    EXPECT_EQ(installer.status(AgentHookTarget::codex()),
              AgentHookStatus::blocked("Codex already runs another program when a turn ends."));
    // The path goes through the linked folder as written and is not resolved to elsewhere.
    EXPECT_EQ(installer.url(claude()), home / ".claude/settings.json");
}

// Connecting then disconnecting gives every fixture back byte for byte, unless it already held
// hooks of ours: those go. A file the editor refuses is left exactly as it was.
TEST_F(AgentHookInstallerTest, ConnectThenDisconnectRoundTrips) {
    struct Row {
        const char* fixture;
        const AgentHookTarget& target;
        bool refused;
        std::optional<std::string> withoutOwnHooks;  // absent: the fixture itself
    };
    // Refused rows hold text the installer will not edit, such as invalid JSON or a list at the
    // top level. Rows with a text of their own start with hooks already in the file, so the
    // fixture cannot serve as an original and the expected result is the fixture without them.
    const Row rows[] = {
        {"claude-other-hooks.json", claude(), false, std::nullopt},
        {"claude-mixed-nested.json", claude(), false, agentFixture("claude-mixed-nested.disconnected.json")},
        {"claude-crlf.json", claude(), false, std::nullopt},
        {"blank.json", claude(), false, std::nullopt},
        {"hooks-list.json", claude(), true, std::nullopt},
        {"top-level-list.json", claude(), true, std::nullopt},
        {"invalid.json", claude(), true, std::nullopt},
        {"cursor-other.json", AgentHookTarget::cursor(), false, std::nullopt},
        {"gemini-four-spaces.json", AgentHookTarget::gemini(), false, "{\n    \"theme\": \"GitHub\"\n}\n"},
        {"copilot-foreign.json", AgentHookTarget::copilot(), true, std::nullopt},
        {"blank.json", AgentHookTarget::copilot(), false, std::nullopt},
        {"codex-with-table.toml", AgentHookTarget::codex(), false, std::nullopt},
        {"codex-second-notify.toml", AgentHookTarget::codex(), false,
         "# my settings\nmodel = \"gpt-5\"\nnotify = [\"/usr/bin/other-notifier\"]\n\n[profiles.fast]\nmodel = "
         "\"o4-mini\"\n"},
        {"codex-tricky.toml", AgentHookTarget::codex(), false, std::nullopt},
        {"codex-crlf.toml", AgentHookTarget::codex(), false, std::nullopt},
        {"codex-other-program.toml", AgentHookTarget::codex(), true, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " as " + row.target.id);
        // Several rows share an agent. Without this an entry left by an earlier row could stand in
        // for the first connect of the next one.
        fs::remove_all(backups);
        setUp(row.target);
        const std::string original = agentFixture(row.fixture);
        writeFile(fileOf(row.target), original);
        if (row.refused) {
            EXPECT_THROW(installer.connect(row.target, kAt), AgentHookError);
        } else {
            installer.connect(row.target, kAt);
            EXPECT_EQ(installer.status(row.target), AgentHookStatus::connected());
            installer.disconnect(row.target, kAt.adding(1));
            EXPECT_FALSE(installer.status(row.target).isConnected());
        }
        // Checks both branches: a refused file must equal the fixture too, so a throw after a
        // partial write would be noticed.
        EXPECT_EQ(readFile(fileOf(row.target)), row.withoutOwnHooks.value_or(original));
        fs::remove(fileOf(row.target));
    }
}

// A kill between writing and renaming leaves the temporary copy behind; the next change removes
// it once it has stood for a minute, and nothing that is not such a copy of ours.
TEST_F(AgentHookInstallerTest, AChangeRemovesItsOwnAbandonedTemporaryCopies) {
    setUp(claude());
    writeFile(fileOf(claude()), agentFixture("claude-other-hooks.json"));
    const fs::path folder = fileOf(claude()).parent_path();
    // The rows after the first swap the leading digit for 1 or 2, which gives distinct file names
    // that still have the shape of a UUID.
    const std::string uuid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    const struct {
        const char* name;
        std::string fileName;
        double age;
        bool removed;
    } leftovers[] = {
        {"ours, over a minute old", ".settings.json.tmp-" + uuid, 61, true},
        {"ours, exactly a minute old", ".settings.json.tmp-1" + uuid.substr(1), 60, false},
        {"ours, still being written", ".settings.json.tmp-2" + uuid.substr(1), 5, false},
        {"not a name of ours", ".settings.json.tmp-backup", 3600, false},
        {"another file's", ".other.json.tmp-" + uuid, 3600, false},
    };
    for (const auto& leftover : leftovers) {
        const fs::path path = folder / leftover.fileName;
        writeFile(path, "{}");
        // The age counts back from kAt, the date given to connect, and not from the real clock, so
        // the one-minute limit can be tested to the exact second.
        const double modified = kAt.adding(-leftover.age).unixSeconds();
        const auto seconds = static_cast<time_t>(modified);
        // Keeps the fraction of the time: kAt ends in a quarter of a second, which gives 250000000
        // nanoseconds. Dropping it would make the copy of exactly 60 seconds a little older and
        // push it over the limit.
        const auto nanoseconds = static_cast<long>((modified - static_cast<double>(seconds)) * 1e9);
        // The first value is the access time and the second the modification time; both are set
        // alike.
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    installer.connect(claude(), kAt);
    for (const auto& leftover : leftovers) {
        SCOPED_TRACE(leftover.name);
        // At 61 seconds the copy goes and at 60 it stays, so the limit is strict. Great age alone
        // is not enough: the two copies an hour old stay because their names do not fit.
        EXPECT_EQ(fs::exists(folder / leftover.fileName), !leftover.removed);
    }
}
