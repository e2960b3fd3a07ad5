/*
 * Turns the text of a mountinfo file into entries, one line at a time. A line is cut into fields
 * at its spaces while still escaped, and only then are the chosen fields decoded, so an escaped
 * space in a path cannot split it. Malformed lines are left out, while a failure to read the file
 * is returned as an error.
 */
#include "Linux/Volumes/MountTable.hpp"

#include "Foundation/FileIO.hpp"
#include "Foundation/UniqueFd.hpp"

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <sstream>

namespace beamwisp::MountTable {
namespace {

constexpr std::size_t maxTableSize = std::size_t{16} << 20;

// Octal escapes of the kernel's seq_file: "\040" is a space, "\011" a tab, "\012" a line feed,
// "\134" a backslash.
std::string unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            int value = 0;
            const auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 4, value, 8);
            // All three characters must be octal digits. Otherwise the backslash is kept as it
            // stands and the scan goes on with the next character.
            if (error == std::errc() && end == field.data() + i + 4) {
                text.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        text.push_back(field[i]);
    }
    return text;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        // Empty pieces are dropped, so a run of spaces counts as one.
        if (end > start) result.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// Compares whole options, so "ro" is not found in "errors=remount-ro".
bool hasOption(std::string_view options, std::string_view wanted) {
    std::size_t start = 0;
    while (start <= options.size()) {
        const std::size_t end = std::min(options.find(',', start), options.size());
        if (options.substr(start, end - start) == wanted) return true;
        start = end + 1;
    }
    return false;
}

bool parseDevice(std::string_view text, MountEntry& entry) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const auto major = std::from_chars(text.data(), text.data() + colon, entry.major);
    const auto minor = std::from_chars(text.data() + colon + 1, text.data() + text.size(), entry.minor);
    return major.ec == std::errc() && minor.ec == std::errc() && minor.ptr == text.data() + text.size();
}

}  // namespace

// "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
std::vector<MountEntry> parse(std::string_view text) {
    std::vector<MountEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const auto parts = fields(text.substr(start, end - start));
        // Moved on before the checks below, whose `continue` would otherwise repeat the same line
        // forever.
        start = end + 1;
        // Fields 0 to 5 are fixed, and a varying number of optional fields follows up to the "-".
        // In the example above "master:1" is field 6 and the "-" field 7, which puts the type at 8
        // and the source at 9.
        std::size_t separator = 6;
        while (separator < parts.size() && parts[separator] != "-") ++separator;
        // Ten fields is the shortest full line: six fixed ones, the "-" and three after it.
        if (parts.size() < 10 || separator + 2 >= parts.size()) continue;
        MountEntry entry;
        if (!parseDevice(parts[2], entry) || !parts[4].starts_with('/')) continue;
        entry.mountPoint = unescaped(parts[4]);
        entry.readOnly = hasOption(parts[5], "ro");
        entry.fsType = unescaped(parts[separator + 1]);
        entry.source = unescaped(parts[separator + 2]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

tl::expected<std::vector<MountEntry>, POSIXError> read(const std::filesystem::path& mountInfo) {
    auto file = UniqueFd::open(mountInfo, O_RDONLY);
    if (!file) return tl::unexpected(file.error());
    // A POSIXError thrown while reading becomes the returned error, so callers have one way to
    // handle failure.
    try {
        const auto text = FileIO::readAll(file->get(), maxTableSize);
        if (!text) return tl::unexpected(POSIXError(EFBIG));
        return parse(*text);
    } catch (const POSIXError& error) {
        return tl::unexpected(error);
    }
}

}  // namespace beamwisp::MountTable
