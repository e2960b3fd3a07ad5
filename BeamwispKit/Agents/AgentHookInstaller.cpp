/*
 * Puts hooks into an agent tool's configuration file, takes them out again and reverses either
 * change. Connect, disconnect and undo share one path: read the file, work out the new bytes in
 * memory, pass old and new bytes to writeChecked, then rewrite the manifest. An absent Data is
 * treated as "no file", so creating and removing go the same way as editing. The manifest comes
 * after the configuration file, so a refused or failed write leaves it describing the file as it
 * still is. The fingerprint it stores later tells disconnect whether the file is still exactly
 * what connect wrote.
 */
#include "BeamwispKit/Agents/AgentHookInstaller.hpp"

#include "BeamwispKit/Agents/AgentHookEditor.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/AgentHookFiles.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Storage/SafeFileWrite.hpp"
#include "Foundation/FileReplacement.hpp"
#include "Foundation/POSIXError.hpp"
#include "Foundation/PathText.hpp"
#include "Foundation/PrivateFolder.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UUID.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace beamwisp {
namespace {

using Contents = AgentHookFiles::Contents;
using Action = AgentHookChange::Action;

constexpr std::uint16_t privateFileMode = 0600;
constexpr double abandonedAfter = 60;  // seconds
constexpr std::string_view manifestName = "manifest.json";
// pruneBackups recognises the copies it must keep by this infix, so originals already on disk
// would become prunable if it changed.
constexpr std::string_view originalInfix = "-original-";
constexpr std::string_view backupInfix = "-";

Data bytesOf(const std::string& text) { return Data(text.begin(), text.end()); }

// Every state but readable becomes an absent value here, so a caller that must tell a missing file
// from one it can't read has to check the state first.
std::optional<Data> bytesIn(const Contents& contents) {
    if (contents.state != Contents::State::readable) return std::nullopt;
    return contents.bytes;
}

std::optional<std::string> textOf(const std::optional<Data>& bytes) {
    if (!bytes) return std::nullopt;
    return AgentHookFiles::text(*bytes);
}

// "yyyyMMdd-HHmmss-SSS" in the zone; names sort oldest first within one zone.
std::string backupStamp(Date date, const TimeZone& timeZone) {
    // Zero padding gives the fields a fixed width, which is what makes pruneBackups' plain text
    // sort chronological. For example, 2 January 2025 at 03:04:05 with 6,789,000 nanoseconds gives
    // "20250102-030405-006", the milliseconds being cut, not rounded.
    const DateComponents c = Calendar(timeZone).components(date);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d-%03d", c.year.value_or(0), c.month.value_or(0),
                  c.day.value_or(0), c.hour.value_or(0), c.minute.value_or(0), c.second.value_or(0),
                  c.nanosecond.value_or(0) / 1'000'000);
    return stamp;
}

void refuseTooLarge(const Contents& contents, const AgentHookTarget& target) {
    if (contents.state == Contents::State::tooLarge) {
        throw AgentHookError(target.displayPath() + " is larger than 1 MB, so Beamwisp leaves it alone.");
    }
}

// Connect and undo must never replace what they could not read.
Contents readForReplacing(const std::filesystem::path& file, const AgentHookTarget& target) {
    // Throwing for both states keeps bytesIn from turning them into an absent value, which connect
    // would record as a file it created itself.
    Contents contents = AgentHookFiles::read(file);
    refuseTooLarge(contents, target);
    if (contents.state == Contents::State::unreadable) {
        throw AgentHookError(target.displayPath() + " can't be read, so Beamwisp leaves it alone.");
    }
    return contents;
}

// Whether what is left of a file the installer created is only empty scaffolding.
bool isEmptyHookLeftover(const std::string& text, const AgentHookTarget& target) {
    // Blank text, {} and {"hooks": {}} count as leftovers; {"hooks": {}, "theme": "x"} doesn't,
    // because the extra member belongs to someone else.
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(text);
    if (trimmed.empty()) return true;
    OrderedJSON value;
    try {
        value = OrderedJSON::parse(trimmed);
    } catch (const OrderedJSON::ParseError&) {
        // Text that isn't JSON is content of some other kind, so the file has to stay.
        return false;
    }
    const OrderedJSON::Object* members = value.objectValue();
    if (!members) return false;
    // all_of is true for an object without members, which is how {} qualifies. The value of
    // "version" isn't looked at, just whether the target's format is the flat one.
    return std::all_of(members->begin(), members->end(), [&](const OrderedJSON::Member& member) {
        if (member.key == "hooks") return member.value == OrderedJSON::object();
        return member.key == "version" && target.format.kind == AgentHookTarget::Format::Kind::flatJSON;
    });
}

// A manifest names its original copy; only a plain name inside the agent's folder is taken.
bool isPlainFileName(const std::string& name) {
    // The name is joined to the agent's folder, and joining an absolute path would replace that
    // folder altogether. Refusing every slash rules that out along with climbing through "..".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An absent replacement removes the file. Errors leave as POSIXError or filesystem_error, which
// writeChecked turns into a sentence for the user.
void replaceFile(const std::filesystem::path& resolved, const std::optional<Data>& replacement) {
    if (!replacement) {
        struct stat status {};
        // A file that is already gone is no error, as the wanted result is reached; a failing
        // unlink is.
        if (::lstat(resolved.c_str(), &status) == 0 && ::unlink(resolved.c_str()) != 0) throw POSIXError(errno);
        return;
    }
    // The replacement is a new file and wouldn't inherit the old one's permissions, so they are
    // read first and passed along. The mask drops the file type: 0100644 becomes 0644. A file that
    // didn't exist gets 0600.
    std::uint16_t mode = privateFileMode;
    if (struct stat status{}; ::stat(resolved.c_str(), &status) == 0) {
        mode = static_cast<std::uint16_t>(status.st_mode & 07777);
    }
    std::filesystem::create_directories(resolved.parent_path());
    SafeFileWrite::atomic(*replacement, resolved, mode);
}

}  // namespace

AgentHookInstaller::AgentHookInstaller(std::filesystem::path home, std::filesystem::path backups, std::string cli,
                                       TimeZone timeZone)
    : m_home(std::move(home)),
      m_backups(std::move(backups)),
      m_cli(std::move(cli)),
      m_timeZone(std::move(timeZone)) {}

// Symbolic links stay unresolved in this path; writeChecked resolves them just before writing.
std::filesystem::path AgentHookInstaller::url(const AgentHookTarget& target) const {
    return m_home / target.configPath;
}

bool AgentHookInstaller::isInstalled(const AgentHookTarget& target) const {
    std::error_code error;
    // With the error_code overload, a folder that can't be examined counts as not installed
    // instead of throwing.
    return std::filesystem::is_directory(m_home / target.folder, error);
}

// Judged from the file's text, the folder check and the tool path; the manifest isn't consulted,
// so losing it doesn't change the status.
AgentHookStatus AgentHookInstaller::status(const AgentHookTarget& target) const {
    const auto text = textOf(bytesIn(AgentHookFiles::read(url(target))));
    return AgentHookEditor::status(target, text, isInstalled(target), m_cli);
}

// The first connect records how the file was: created if there was none, otherwise a copy as the
// original. Later connects keep that record and refresh the fingerprint.
AgentHookChange AgentHookInstaller::connect(const AgentHookTarget& target, Date at) const {
    if (!isInstalled(target)) {
        throw AgentHookError(target.name + " isn't set up on this computer (no ~/" + target.folder + " folder).");
    }
    const std::filesystem::path file = url(target);
    const std::optional<Data> before = bytesIn(readForReplacing(file, target));
    const std::optional<std::string> text = textOf(before);
    const AgentHookEdit edit = AgentHookEditor::connect(target, text, m_cli);
    const std::optional<Data> after = edit.text ? std::optional(bytesOf(*edit.text)) : std::nullopt;

    AgentHookManifest::Entries manifest = readManifest();
    ManifestEntry entry;
    if (const auto found = manifest.find(target.id); found != manifest.end()) {
        entry = found->second;
        // With a file present its fingerprint must match; with none, the last write must have
        // removed it. On a mismatch something else has changed the file, and giving the old
        // original back on disconnect would discard that change.
        const bool leftAsWritten = before ? entry.written == AgentHookFiles::fingerprint(*before) : !entry.written;
        if (!leftAsWritten) entry.original.reset();
    } else {
        // With created false and no original, disconnect falls back on the text the editor leaves
        // after taking the hooks out.
        entry.created = !before;
        // A file that already holds our hooks (an earlier install, a lost manifest) is no
        // original: giving it back on disconnect would keep the hooks.
        if (before && !AgentHookEditor::holdsOwnHooks(target, *text)) {
            // The copy is made before the configuration file is touched. Only its file name is
            // stored, because restorableOriginal looks it up inside the agent's folder.
            entry.original = writeBackup(target, *before, originalInfix, at).filename().string();
        }
    }
    // If this throws, the manifest below isn't written. If nothing needs changing, no file is
    // written and no backup made, but the fingerprint is still recorded.
    const auto backup = writeChecked(file, before, after, target, at);
    entry.written = after ? std::optional(AgentHookFiles::fingerprint(*after)) : std::nullopt;
    manifest[target.id] = entry;
    writeManifest(manifest);

    AgentHookChange result = change(target, Action::connect, before, after, at);
    result.backup = backup;
    result.added = edit.added;
    return result;
}

// Three outcomes are possible. A file still exactly as connect wrote it is removed or given its
// original back; a file edited since keeps those edits and loses just the hooks; a missing file
// stays missing.
AgentHookChange AgentHookInstaller::disconnect(const AgentHookTarget& target, Date at) const {
    const std::filesystem::path file = url(target);
    // A file too large to read may well hold our hooks: forgetting them would be no disconnect.
    const Contents contents = AgentHookFiles::read(file);
    refuseTooLarge(contents, target);
    const std::optional<Data> before = bytesIn(contents);
    AgentHookManifest::Entries manifest = readManifest();
    const auto found = manifest.find(target.id);
    // Points into the manifest map, so it must not be used once the entry is erased below.
    const ManifestEntry* entry = found == manifest.end() ? nullptr : &found->second;
    const AgentHookEdit edit = AgentHookEditor::disconnect(target, textOf(before));
    std::optional<Data> after = edit.text ? std::optional(bytesOf(*edit.text)) : std::nullopt;
    std::vector<std::string> removed = edit.removed;

    // Matching fingerprints prove that nobody edited the file since, so going back to the earlier
    // state loses nothing. If no original can be restored, the editor's text stands.
    if (entry && before && entry->written == AgentHookFiles::fingerprint(*before)) {
        if (entry->created) {
            after.reset();
        } else if (auto original = restorableOriginal(target, *entry)) {
            after = std::move(original);
        }
        // The editor may report no removed events even here; the target's full event list is then
        // reported instead.
        if (removed.empty()) removed = target.events();
    } else if (entry && entry->created && edit.text && isEmptyHookLeftover(*edit.text, target)) {
        after.reset();
    }
    // Whatever text the editor returned for a missing file must not create one. Both sides are
    // then absent, writeChecked writes nothing and just the manifest entry goes.
    if (!before) after.reset();

    const auto backup = writeChecked(file, before, after, target, at);
    manifest.erase(target.id);
    writeManifest(manifest);

    AgentHookChange result = change(target, Action::disconnect, before, after, at);
    result.backup = backup;
    result.removed = std::move(removed);
    return result;
}

// Works from the bytes held in the change, not from the backup folder, so it still works after the
// backups were pruned.
AgentHookChange AgentHookInstaller::undo(const AgentHookChange& undone, Date at) const {
    const auto target = AgentHookTarget::named(undone.agentID);
    if (!target) throw AgentHookError("Unknown agent.");
    const std::filesystem::path file(undone.path);
    const std::optional<Data> current = bytesIn(readForReplacing(file, *target));
    // Both sides may be absent: undoing a change that removed the file requires that it is still
    // missing.
    if (current != undone.after) {
        throw AgentHookError(PathText::lastPathComponent(undone.path) +
                             " changed since, so Beamwisp won't undo. A backup is in Beamwisp's backup folder.");
    }
    writeChecked(file, current, undone.before, *target, at);

    AgentHookManifest::Entries manifest = readManifest();
    // The entry is rebuilt from the restored bytes, not from the kind of change, because undoing a
    // second connect can also bring back a connected file.
    const auto restored = AgentHookEditor::status(*target, textOf(undone.before), true, m_cli);
    if (restored.isConnected()) {
        const auto previous = manifest.find(target->id);
        ManifestEntry entry;
        // Disconnect erased the entry, so created has to be inferred. If that disconnect removed
        // the file, connect had created it, and the next disconnect should remove it again.
        entry.created = previous != manifest.end() ? previous->second.created
                                                   : undone.action == Action::disconnect && !undone.after;
        if (undone.before) entry.written = AgentHookFiles::fingerprint(*undone.before);
        manifest[target->id] = entry;
    } else {
        manifest.erase(target->id);
    }
    writeManifest(manifest);

    AgentHookChange result = change(*target, Action::undo, current, undone.before, at);
    // change() derives the paths from the current home folder; the file actually written is the
    // one named in the undone change.
    result.path = undone.path;
    result.displayPath = undone.displayPath;
    // Swapped on purpose: events that a connect added are the ones its undo removes.
    result.added = undone.removed;
    result.removed = undone.added;
    return result;
}

AgentHookManifest::Entries AgentHookInstaller::readManifest() const {
    // The state isn't checked, as decode gives no entries for bytes it can't parse. The next
    // connect then starts a fresh record.
    const Contents contents = AgentHookFiles::read(m_backups / manifestName);
    return AgentHookManifest::decode(contents.bytes);
}

// Replaces the whole manifest, so the caller must pass all entries it read; one left out is
// forgotten.
void AgentHookInstaller::writeManifest(const AgentHookManifest::Entries& entries) const {
    PrivateFolder::ensure(m_backups);
    SafeFileWrite::atomic(AgentHookManifest::encode(entries), m_backups / manifestName, privateFileMode);
}

std::filesystem::path AgentHookInstaller::agentFolder(const AgentHookTarget& target) const {
    return m_backups / target.id;
}

std::filesystem::path AgentHookInstaller::writeBackup(const AgentHookTarget& target, const Data& bytes,
                                                      std::string_view infix, Date at) const {
    const std::filesystem::path folder = agentFolder(target);
    PrivateFolder::ensure(m_backups);
    PrivateFolder::ensure(folder);
    const std::string fileName = std::filesystem::path(target.configPath).filename().string();
    const std::filesystem::path copy = folder / (backupStamp(at, m_timeZone) + std::string(infix) + fileName);
    SafeFileWrite::atomic(bytes, copy, privateFileMode);
    // Pruning after the write makes the new copy count towards the limit.
    pruneBackups(folder);
    return copy;
}

void AgentHookInstaller::pruneBackups(const std::filesystem::path& folder) const {
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end; item.increment(error)) {
        names.push_back(item->path().filename().string());
    }
    if (error) return;  // a folder that cannot be listed counts as empty
    // Originals are exempt whatever their age, since a manifest entry may still name one for
    // disconnect.
    std::erase_if(names, [](const std::string& name) { return name.find(originalInfix) != std::string::npos; });
    // This return also protects the unsigned subtraction below: 3 names with a limit of 10 would
    // wrap to a huge size.
    if (names.size() <= static_cast<std::size_t>(m_keepBackups)) return;
    std::sort(names.begin(), names.end());
    // After sorting, the oldest names come first, and the list is cut to those to delete: 12 names
    // with a limit of 10 leave the 2 oldest. A failed removal is ignored and tried again at the
    // next prune.
    names.resize(names.size() - static_cast<std::size_t>(m_keepBackups));
    for (const std::string& name : names) std::filesystem::remove(folder / name, error);
}

std::optional<Data> AgentHookInstaller::restorableOriginal(const AgentHookTarget& target,
                                                           const ManifestEntry& entry) const {
    if (!entry.original || !isPlainFileName(*entry.original)) return std::nullopt;
    const auto bytes = bytesIn(AgentHookFiles::read(agentFolder(target) / *entry.original));
    // A copy that holds our hooks was taken of an already-hooked file: restoring it would keep them.
    if (!bytes || AgentHookEditor::holdsOwnHooks(target, AgentHookFiles::text(*bytes))) return std::nullopt;
    return bytes;
}

std::optional<std::filesystem::path> AgentHookInstaller::writeChecked(const std::filesystem::path& file,
                                                                      const std::optional<Data>& expected,
                                                                      const std::optional<Data>& replacement,
                                                                      const AgentHookTarget& target, Date at) const {
    // A writer killed between writing and renaming left a whole copy of the file under its
    // temporary name; one not touched for a while is nobody's any more.
    FileReplacement::removeAbandoned(AgentHookFiles::resolvingSymlinks(file), at.adding(-abandonedAfter));
    // Returning before the backup keeps a change that alters nothing from pushing older copies
    // out.
    if (expected == replacement) return std::nullopt;
    if (m_beforeWrite) m_beforeWrite();
    // Resolved after the callback, so the check and the write see the same current target. Writing
    // to the target leaves the symbolic link itself in place.
    const std::filesystem::path resolved = AgentHookFiles::resolvingSymlinks(file);
    const Contents current = AgentHookFiles::read(resolved);
    // The state needs its own test: if no file was expected and an oversized one has appeared,
    // bytesIn gives an absent value that equals expected, and the file would be overwritten.
    if ((current.exists() && current.state != Contents::State::readable) || bytesIn(current) != expected) {
        throw AgentHookError(target.displayPath() + " changed while Beamwisp was editing it. Try again.");
    }
    std::optional<std::filesystem::path> backup;
    // Outside the try block, so a backup failure reaches the caller as it is, before the
    // configuration file is touched.
    if (expected) backup = writeBackup(target, *expected, backupInfix, at);
    const std::string failure = "Couldn't write " + target.displayPath() + ": ";
    try {
        replaceFile(resolved, replacement);
    } catch (const POSIXError& error) {
        throw AgentHookError(failure + error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        throw AgentHookError(failure + error.code().message());
    }
    return backup;
}

AgentHookChange AgentHookInstaller::change(const AgentHookTarget& target, AgentHookChange::Action action,
                                           std::optional<Data> before, std::optional<Data> after, Date at) const {
    const std::filesystem::path file = url(target);
    // The values follow the field order of AgentHookChange. The backup and the event lists start
    // empty for the calling operation to fill in.
    return {UUID::random(),
            target.id,
            action,
            file.string(),
            AgentHookFiles::tildePath(file, m_home),
            std::move(before),
            std::move(after),
            std::nullopt,
            {},
            {},
            at};
}

}  // namespace beamwisp
