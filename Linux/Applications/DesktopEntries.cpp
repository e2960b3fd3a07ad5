/*
 * Finds and parses desktop entry files in an ordered list of data folders, where the first folder
 * wins. There are two ways in: locate turns an id into candidate paths and tests them with stat,
 * while installed walks the folders and turns each path back into an id. Both keep to the same
 * subfolder depth and the same check for plain names. Either way the file goes through read, which
 * limits its size, and parse, which picks the localised name. The object holds nothing but its
 * folder list, so each call sees the files as they are at that moment.
 */
#include "Linux/Applications/DesktopEntries.hpp"

#include "Linux/Applications/KeyFileText.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <system_error>

#include <sys/stat.h>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using KeyFileText::isPlainName;
using KeyFileText::trimmed;

// An id's dashes tried as subfolders at most this deep, so a long id costs few lookups.
constexpr int maximumSubfolderDepth = 3;

// Splits a colon-separated list and keeps its order. Empty and relative parts are dropped:
// "/a::b:/c" gives /a and /c.
std::vector<fs::path> absoluteFolders(std::string_view list) {
    std::vector<fs::path> folders;
    while (!list.empty()) {
        const auto colon = list.find(':');
        const auto part = list.substr(0, colon);
        if (!part.empty() && part.front() == '/') folders.emplace_back(part);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return folders;
}

// Resolves backslash escapes in one pass. An unknown escape yields the character after the
// backslash, so a doubled backslash becomes one, and a lone backslash at the end of the value is
// kept.
std::string unescaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += value[i]; break;
        }
    }
    return out;
}

// The locale keys to try, best first: lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
std::vector<std::string> localeKeys(std::string_view language) {
    // The encoding is cut out and the rest handled by a second call: "de_DE.UTF-8@euro" becomes
    // "de_DE@euro", which gives de_DE@euro, de_DE, de@euro and de.
    if (const auto dot = language.find('.'); dot != std::string_view::npos) {
        const auto at = language.find('@', dot);
        std::string withoutEncoding(language.substr(0, dot));
        if (at != std::string_view::npos) withoutEncoding += language.substr(at);
        return localeKeys(withoutEncoding);
    }
    const auto at = language.find('@');
    const std::string modifier = at == std::string_view::npos ? "" : std::string(language.substr(at));
    const std::string_view base = language.substr(0, at);
    const auto underscore = base.find('_');
    const std::string lang(base.substr(0, underscore));
    std::vector<std::string> keys;
    // These locales have no translations to look for, so the empty list makes parse use the plain
    // Name.
    if (lang.empty() || lang == "C" || lang == "POSIX") return keys;
    if (underscore != std::string_view::npos) {
        if (!modifier.empty()) keys.push_back(std::string(base) + modifier);
        keys.emplace_back(base);
    }
    if (!modifier.empty()) keys.push_back(lang + modifier);
    keys.push_back(lang);
    return keys;
}

}  // namespace

DesktopEntries::DesktopEntries(std::vector<fs::path> dataFolders) : m_dataFolders(std::move(dataFolders)) {}

std::vector<fs::path> DesktopEntries::dataFolders(const char* dataHome, const char* dataDirs, const fs::path& home) {
    std::vector<fs::path> folders;
    if (dataHome && dataHome[0] == '/')
        folders.emplace_back(dataHome);
    else
        folders.push_back(home / ".local/share");
    auto system = absoluteFolders(dataDirs ? dataDirs : "");
    // A list with no absolute folder in it counts as unset.
    if (system.empty()) system = {"/usr/local/share", "/usr/share"};
    folders.insert(folders.end(), system.begin(), system.end());
    return folders;
}

std::optional<fs::path> DesktopEntries::find(std::string_view id) const {
    auto located = locate(id);
    if (!located) return std::nullopt;
    return std::move(located->file);
}

std::optional<DesktopEntries::Located> DesktopEntries::locate(std::string_view id) const {
    if (id.ends_with(".desktop")) id.remove_suffix(8);
    // Checked after the suffix is removed, so ".desktop" alone is refused as an empty id. Refusing
    // "/" also keeps the id from naming a path of its own.
    if (!isPlainName(id)) return std::nullopt;
    for (const auto& folder : m_dataFolders) {
        if (auto located = locateIn(folder.native() + "/applications", id, 0)) return located;
    }
    return std::nullopt;
}

// Plain strings and stat rather than path joins: the menu asks for every running application's
// entry each time it is built.
std::optional<DesktopEntries::Located> DesktopEntries::locateIn(const std::string& folder, std::string_view id,
                                                                int depth) {
    std::string file = folder;
    file.append("/").append(id).append(".desktop");
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder named like
    // an entry does not.
    if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return Located{fs::path(std::move(file)),
                       {status.st_mtim.tv_sec, status.st_mtim.tv_nsec, static_cast<long long>(status.st_size),
                        static_cast<unsigned long long>(status.st_ino)}};
    if (depth == maximumSubfolderDepth) return std::nullopt;
    // Each dash in turn is tried as a folder separator, and the rest of the id is searched the
    // same way inside. For "a-b-c" the order is a-b-c.desktop, a/b-c.desktop, a/b/c.desktop,
    // a-b/c.desktop.
    for (auto dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1)) {
        // A dash at either end would leave an empty folder name or an empty id.
        if (dash == 0 || dash + 1 == id.size()) continue;
        std::string subfolder = folder;
        subfolder.append("/").append(id.substr(0, dash));
        // Only a folder that exists is descended into, which prunes most combinations after one
        // stat.
        if (::stat(subfolder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
        if (auto found = locateIn(subfolder, id.substr(dash + 1), depth + 1)) return found;
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntries::entry(std::string_view id, std::string_view language) const {
    const auto file = find(id);
    if (!file) return std::nullopt;
    return read(*file, language);
}

std::vector<std::pair<std::string, DesktopEntry>> DesktopEntries::installed(std::string_view language) const {
    // An absent value still claims its id: a hidden or unreadable entry in an earlier folder must
    // keep a later folder's file of the same id from showing up. The map also gives the id order
    // of the result.
    std::map<std::string, std::optional<DesktopEntry>> found;
    for (const auto& folder : m_dataFolders) {
        const fs::path applications = folder / "applications";
        std::error_code error;
        fs::recursive_directory_iterator walk(applications, fs::directory_options::skip_permission_denied, error);
        for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
            // Files directly in "applications" have depth 0, so files up to three subfolders down
            // are taken, the same reach as locateIn.
            if (walk.depth() > maximumSubfolderDepth) {
                walk.disable_recursion_pending();
                continue;
            }
            const fs::path& file = walk->path();
            if (file.extension() != ".desktop" || !walk->is_regular_file(error)) continue;
            // The path below "applications" becomes the id: "kde/konsole.desktop" loses its
            // extension, then its slash turns into a dash, giving "kde-konsole".
            std::string id = file.lexically_relative(applications).replace_extension().generic_string();
            std::replace(id.begin(), id.end(), '/', '-');
            if (!isPlainName(id) || found.count(id)) continue;
            found.emplace(std::move(id), read(file, language));
        }
    }
    std::vector<std::pair<std::string, DesktopEntry>> entries;
    for (auto& [id, entry] : found)
        if (entry) entries.emplace_back(id, std::move(*entry));
    return entries;
}

std::optional<DesktopEntry> DesktopEntries::read(const fs::path& file, std::string_view language) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > maximumFileSize) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Reaching the end early does not set bad, so a file that shrank after its size was taken is
    // still used; the resize below cuts the text to the bytes really read.
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text, file, language);
}

std::optional<DesktopEntry> DesktopEntries::parse(std::string_view text, const fs::path& file,
                                                  std::string_view language) {
    bool inGroup = false, sawGroup = false, hidden = false;
    std::map<std::string, std::string, std::less<>> names;  // "" for Name, else the locale key
    DesktopEntry entry{file, {}, {}};
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Keys count only inside this group. Other groups, such as those of an entry's
            // actions, may have their own Name and Icon, which must not replace the application's.
            inGroup = line == "[Desktop Entry]";
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        // Trimmed before unescaping, so a space written as \s at either end of a value survives.
        const std::string value = unescaped(trimmed(line.substr(equals + 1)));
        if (key == "Icon") {
            entry.icon = value;
        } else if (key == "Hidden") {
            hidden = value == "true";
        } else if (key == "NoDisplay") {
            entry.noDisplay = value == "true";
        } else if (key == "Name") {
            names[""] = value;
        } else if (key.starts_with("Name[") && key.ends_with("]")) {
            // Strips the five characters of "Name[" and the closing bracket: "Name[de]" has 8
            // characters, so 2 are taken from position 5, "de".
            names[std::string(key.substr(5, key.size() - 6))] = value;
        }
    }
    if (!sawGroup || hidden) return std::nullopt;
    // Names are chosen only after the whole text is read, because the file may list its
    // translations in any order.
    for (const auto& key : localeKeys(language)) {
        if (const auto found = names.find(key); found != names.end()) {
            entry.name = found->second;
            return entry;
        }
    }
    if (const auto plain = names.find(""); plain != names.end()) entry.name = plain->second;
    return entry;
}

}  // namespace beamwisp
