/*
 * Answers questions about mounted drives by joining the mount table with udev's links. Each query
 * first reduces the table to the mounts that are visible, then picks entries by mount point,
 * filters out system mounts where the question calls for it, and describes what is left with UUID,
 * label and flags. Apart from the paths of its sources the table holds no state, so two queries in
 * a row may see different mounts.
 */
#include "Linux/Volumes/VolumeTable.hpp"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string_view>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// File systems of the kernel and the system, never a drive.
constexpr std::array<std::string_view, 27> pseudoTypes{
    "autofs",     "binfmt_misc", "bpf",      "cgroup",  "cgroup2",         "configfs",    "debugfs",
    "devpts",     "devtmpfs",    "efivarfs", "fusectl", "fuse.gvfsd-fuse", "fuse.portal", "hugetlbfs",
    "mqueue",     "nsfs",        "overlay",  "proc",    "pstore",          "ramfs",       "rpc_pipefs",
    "securityfs", "selinuxfs",   "squashfs", "sysfs",   "tmpfs",           "tracefs",
};
// File systems reached over the network: they have no UUID of their own.
constexpr std::array<std::string_view, 12> networkTypes{
    "9p", "afs", "ceph", "cifs", "davfs", "fuse.sshfs", "glusterfs", "ncpfs", "nfs", "nfs4", "smb3", "smbfs",
};
// Places where only the system mounts; removable drives under /run/media are the exception.
constexpr std::array<std::string_view, 6> systemPlaces{"/boot", "/dev", "/proc", "/run", "/snap", "/sys"};

bool contains(std::string_view outer, std::string_view inner) {
    // Matches at component borders: "/run" contains "/run/media" but not "/runner". A prefix that
    // is not equal is shorter than `inner`, so the index stays in range; an outer "/" already ends
    // with the slash.
    return inner == outer || (inner.starts_with(outer) && (outer.ends_with('/') || inner[outer.size()] == '/'));
}

bool isVolume(const MountEntry& entry) {
    const std::string point = entry.mountPoint.string();
    if (point == "/") return false;
    if (std::find(pseudoTypes.begin(), pseudoTypes.end(), entry.fsType) != pseudoTypes.end()) return false;
    // Must come before the system places, because "/run" among them would also match drives under
    // /run/media. The type check above still applies there, so a tmpfs in that folder is no
    // volume.
    if (contains("/run/media", point)) return true;
    return std::none_of(systemPlaces.begin(), systemPlaces.end(),
                        [&](std::string_view place) { return contains(place, point); });
}

bool isNetwork(const MountEntry& entry) {
    return std::find(networkTypes.begin(), networkTypes.end(), entry.fsType) != networkTypes.end();
}

// udev writes unsafe bytes of a label as "\x20".
std::string decodedLabel(std::string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned value = 0;
        // An escape takes four characters, hence the length check. "My\x20Disk" becomes "My Disk",
        // and a sequence without two hex digits is copied unchanged.
        if (name.substr(i).starts_with("\\x") && i + 4 <= name.size()) {
            const auto [end, error] = std::from_chars(name.data() + i + 2, name.data() + i + 4, value, 16);
            if (error == std::errc() && end == name.data() + i + 4) {
                text.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        text.push_back(name[i]);
    }
    return text;
}

// The name of the link in `folder` that leads to the device `source`, compared by real path, so
// "/dev/mapper/x" and the "../../dm-0" of a link meet.
std::optional<std::string> linkTo(const fs::path& folder, const std::string& source) {
    // Sources such as "server:/share" or "tmpfs" are not device paths and can have no link.
    if (!source.starts_with('/')) return std::nullopt;
    std::error_code error;
    const fs::path device = fs::weakly_canonical(source, error);
    if (error) return std::nullopt;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(entry->path(), linkError);
        if (linkError) continue;
        // Link targets are relative to the folder: "../../dm-0" in /dev/disk/by-uuid resolves to
        // /dev/dm-0. An absolute target replaces the folder when joined.
        if (fs::weakly_canonical(folder / target, linkError) == device && !linkError)
            return entry->path().filename().string();
    }
    return std::nullopt;
}

}  // namespace

struct VolumeTable::Mounts {
    std::vector<MountEntry> visible;  // in mount order, one per mount point
};

VolumeTable::VolumeTable() : VolumeTable(Roots{}) {}

VolumeTable::VolumeTable(Roots roots) : m_roots(std::move(roots)) {}

tl::expected<VolumeTable::Mounts, POSIXError> VolumeTable::mounts() const {
    auto entries = MountTable::read(m_roots.mountInfo);
    if (!entries) return tl::unexpected(entries.error());
    std::map<fs::path, std::size_t> last;
    for (std::size_t i = 0; i < entries->size(); ++i) last[(*entries)[i].mountPoint] = i;
    Mounts mounts;
    for (std::size_t i = 0; i < entries->size(); ++i)
        if (last[(*entries)[i].mountPoint] == i) mounts.visible.push_back(std::move((*entries)[i]));
    return mounts;
}

Volume VolumeTable::describe(const MountEntry& entry) const {
    Volume volume{entry.mountPoint, std::nullopt, {}, entry.readOnly, isNetwork(entry)};
    if (!volume.isNetwork) volume.uuid = linkTo(m_roots.byUUID, entry.source);
    const auto label = volume.isNetwork ? std::nullopt : linkTo(m_roots.byLabel, entry.source);
    // Label links carry udev's escapes and need decoding; the mount point was already decoded when
    // the table was parsed.
    volume.name = label ? decodedLabel(*label) : entry.mountPoint.filename().string();
    return volume;
}

tl::expected<std::vector<Volume>, POSIXError> VolumeTable::volumes() const {
    const auto table = mounts();
    if (!table) return tl::unexpected(table.error());
    std::vector<Volume> result;
    for (const auto& entry : table->visible)
        if (isVolume(entry)) result.push_back(describe(entry));
    return result;
}

tl::expected<std::optional<Volume>, POSIXError> VolumeTable::rootFileSystem() const {
    const auto table = mounts();
    if (!table) return tl::unexpected(table.error());
    for (const auto& entry : table->visible) {
        if (entry.mountPoint != "/") continue;
        auto volume = describe(entry);
        // The path "/" has no last component, so without a label the name would be empty.
        if (volume.name.empty()) volume.name = "/";
        return volume;
    }
    return std::nullopt;
}

tl::expected<std::optional<Volume>, POSIXError> VolumeTable::volumeAt(const fs::path& path) const {
    const auto table = mounts();
    if (!table) return tl::unexpected(table.error());
    // Works on the text alone: "." and ".." are folded, but symbolic links are not followed.
    const fs::path wanted = path.lexically_normal();
    for (const auto& entry : table->visible) {
        // Normalizing keeps a trailing slash, so "/mnt/a/" matches only through the second
        // comparison, which adds one to the mount point.
        if (entry.mountPoint != wanted && entry.mountPoint / "" != wanted) continue;
        if (!isVolume(entry)) return std::nullopt;
        return describe(entry);
    }
    return std::nullopt;
}

tl::expected<std::optional<Volume>, POSIXError> VolumeTable::volumeHolding(const fs::path& path) const {
    std::error_code error;
    // Fails for a path that does not exist, and that error goes to the caller.
    const fs::path real = fs::canonical(path, error);
    if (error) return tl::unexpected(POSIXError(error.value()));
    const auto table = mounts();
    if (!table) return tl::unexpected(table.error());
    const MountEntry* holder = nullptr;
    for (const auto& entry : table->visible) {
        if (!contains(entry.mountPoint.string(), real.string())) continue;
        // For /run/media/u/D/x with mounts at "/", "/run" and "/run/media/u/D", the last one wins
        // whatever the order of the table.
        if (!holder || entry.mountPoint.string().size() >= holder->mountPoint.string().size()) holder = &entry;
    }
    // Checked only once the innermost mount is known. Filtering earlier would credit a file on a
    // system mount to the volume around it.
    if (!holder || !isVolume(*holder)) return std::nullopt;
    return describe(*holder);
}

bool VolumeTable::isReadOnly(const fs::path& path) const {
    struct statvfs info {};
    // A failed statvfs decides nothing here; the checks below go on.
    if (::statvfs(path.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0) return true;
    if (const auto volume = volumeAt(path); volume && *volume && (*volume)->mountedReadOnly) return true;
    // access also fails for a missing path, which therefore counts as read-only.
    return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace beamwisp
