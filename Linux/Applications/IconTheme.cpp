/*
 * Finds the image file for an icon name and a wanted size. find searches the chosen theme, then
 * hicolor, then loose files outside themes. For each theme, findInTheme reads the index, ranks the
 * listed folders by how far their size is from the wanted one, and turns to the inherited themes
 * only when the theme has no file for the name. The list of visited themes is shared by the whole
 * lookup, so no theme is searched twice. Nothing is cached: each lookup reads the index files
 * again.
 */
#include "Linux/Applications/IconTheme.hpp"

#include "Linux/Applications/KeyFileText.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;
using KeyFileText::isPlainName;
using KeyFileText::trimmed;

// Best first.
constexpr std::array<std::string_view, 3> extensions = {".svg", ".png", ".xpm"};
// A theme's index is read up to this size, and inheritance followed this deep.
constexpr std::uintmax_t maximumIndexSize = 1 << 20;
constexpr std::size_t maximumThemes = 16;

struct ThemeFolder {
    std::string path;
    int size = 0, minSize = 0, maxSize = 0, threshold = 2, scale = 1;
    std::string type = "Threshold";

    // How many pixels the wanted size lies outside what the folder serves; 0 is a match. With
    // Threshold, size 48 and threshold 2 serve 46 to 50, so 52 gives 52 - 48 - 2 = 2. With
    // Scalable, a range of 16 to 256 gives 44 for 300. An unknown type is treated as Threshold.
    int distance(int wanted) const {
        if (type == "Fixed") return std::abs(size - wanted);
        if (type == "Scalable") {
            if (wanted < minSize) return minSize - wanted;
            if (wanted > maxSize) return wanted - maxSize;
            return 0;
        }
        if (wanted < size - threshold) return size - threshold - wanted;
        if (wanted > size + threshold) return wanted - size - threshold;
        return 0;
    }
};

struct ThemeIndex {
    std::vector<std::string> inherits;
    std::vector<ThemeFolder> folders;
};

std::vector<std::string> commaList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto item = trimmed(list.substr(0, comma));
        if (!item.empty()) items.emplace_back(item);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return items;
}

// Takes whole decimal numbers from 0 to 65536. Empty text, trailing characters as in "48px" and
// values too large for long all give the fallback.
int number(std::string_view text, int fallback) {
    const std::string digits(text);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str() || *end != '\0' || value < 0 || value > 65536) return fallback;
    return static_cast<int>(value);
}

// Collects every group first and interprets them afterwards, since the folder list may name groups
// that come later in the file. Absent means the file could not be opened or is too large; a file
// without the main group gives an index with no folders.
std::optional<ThemeIndex> readIndex(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > maximumIndexSize) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    ThemeIndex index;
    std::vector<std::string> listed;
    std::map<std::string, std::map<std::string, std::string>> groups;
    // Points into the map, whose elements stay in place when further groups are added.
    std::map<std::string, std::string>* group = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#') continue;
        if (text.front() == '[' && text.back() == ']') {
            group = &groups[std::string(text.substr(1, text.size() - 2))];
            continue;
        }
        const auto equals = text.find('=');
        // Lines before the first group header belong to nothing and are dropped.
        if (!group || equals == std::string_view::npos) continue;
        (*group)[std::string(trimmed(text.substr(0, equals)))] = std::string(trimmed(text.substr(equals + 1)));
    }
    const auto& theme = groups["Icon Theme"];
    if (const auto found = theme.find("Inherits"); found != theme.end()) index.inherits = commaList(found->second);
    if (const auto found = theme.find("Directories"); found != theme.end()) listed = commaList(found->second);
    for (const auto& name : listed) {
        const auto keys = groups.find(name);
        // A folder that is listed but not described has no size to rank by, so it is left out.
        if (keys == groups.end()) continue;
        const auto value = [&](const char* key) -> std::string_view {
            const auto found = keys->second.find(key);
            return found == keys->second.end() ? std::string_view() : found->second;
        };
        ThemeFolder folder;
        folder.path = name;
        folder.size = number(value("Size"), -1);
        // The fallback of -1 marks a missing or malformed Size, which the other values cannot make
        // up for.
        if (folder.size < 0) continue;
        folder.minSize = number(value("MinSize"), folder.size);
        folder.maxSize = number(value("MaxSize"), folder.size);
        folder.threshold = number(value("Threshold"), 2);
        folder.scale = number(value("Scale"), 1);
        if (!value("Type").empty()) folder.type = std::string(value("Type"));
        // Sizes are compared without regard to scale, so only folders made for scale 1 take part.
        if (folder.scale == 1) index.folders.push_back(std::move(folder));
    }
    return index;
}

}  // namespace

// A file found so far, ranked by distance first and then by its index in extensions, lower being
// better in both.
struct IconTheme::Candidate {
    int distance;
    std::size_t extension;
    fs::path file;
};

IconTheme::IconTheme(std::string theme, std::vector<fs::path> iconFolders, std::vector<fs::path> pixmapFolders)
    : m_theme(std::move(theme)),
      m_iconFolders(std::move(iconFolders)),
      m_pixmapFolders(std::move(pixmapFolders)) {}

IconTheme IconTheme::fromDataFolders(std::string theme, const std::vector<fs::path>& dataFolders,
                                     const fs::path& home) {
    // The home folder's own icons come first and so win over those of the data folders, which keep
    // their order.
    std::vector<fs::path> icons{home / ".icons"};
    std::vector<fs::path> pixmaps;
    for (const auto& folder : dataFolders) {
        icons.push_back(folder / "icons");
        pixmaps.push_back(folder / "pixmaps");
    }
    return IconTheme(std::move(theme), std::move(icons), std::move(pixmaps));
}

std::optional<fs::path> IconTheme::find(std::string_view name, int size) const {
    std::error_code error;
    if (!name.empty() && name.front() == '/') {
        if (fs::is_regular_file(fs::path(name), error)) return fs::path(name);
        return std::nullopt;
    }
    for (const auto extension : extensions) {
        // Some entries name the icon with its extension; "folder.png" is looked up as "folder", so
        // an .svg of it can be found too. A name that is nothing but an extension is left alone.
        if (name.size() > extension.size() && name.ends_with(extension)) name.remove_suffix(extension.size());
    }
    if (!isPlainName(name)) return std::nullopt;
    std::vector<std::string> visited;
    if (auto file = findInTheme(m_theme.empty() ? "hicolor" : m_theme, name, size, visited)) return file;
    // Returns at once when hicolor was already reached above, as the chosen theme or through
    // inheritance.
    if (auto file = findInTheme("hicolor", name, size, visited)) return file;
    return findLoose(name);
}

std::optional<fs::path> IconTheme::findInTheme(const std::string& theme, std::string_view name, int size,
                                               std::vector<std::string>& visited) const {
    // The visited list ends cycles, such as two themes inheriting each other. The limit counts all
    // themes tried in this lookup, not the length of one chain.
    if (!isPlainName(theme) || visited.size() >= maximumThemes ||
        std::find(visited.begin(), visited.end(), theme) != visited.end())
        return std::nullopt;
    visited.push_back(theme);
    std::optional<ThemeIndex> index;
    for (const auto& folder : m_iconFolders) {
        // The first readable index describes the theme, but its files are looked for below every
        // icon folder, so a user's folder can add icons to a system theme without an index of its
        // own.
        if ((index = readIndex(folder / theme / "index.theme"))) break;
    }
    if (!index) return std::nullopt;

    std::optional<Candidate> best;
    std::error_code error;
    for (const auto& folder : index->folders) {
        const int distance = folder.distance(size);
        for (const auto& base : m_iconFolders) {
            for (std::size_t e = 0; e < extensions.size(); ++e) {
                // Skips the file check when the candidate could not beat the best one. A closer
                // size wins over a better format: an .xpm at distance 0 beats an .svg at distance
                // 4. On a full tie the first one found stays.
                if (best && (best->distance < distance || (best->distance == distance && best->extension <= e)))
                    continue;
                fs::path file = base / theme / folder.path / (std::string(name) + std::string(extensions[e]));
                if (fs::is_regular_file(file, error)) best = Candidate{distance, e, std::move(file)};
            }
        }
    }
    if (best) return best->file;
    // Reached only when this theme has the icon at no size at all; a poor fit here still goes
    // before an exact size in a parent. Parents are searched depth first, in the order listed.
    for (const auto& parent : index->inherits) {
        if (auto file = findInTheme(parent, name, size, visited)) return file;
    }
    return std::nullopt;
}

std::optional<fs::path> IconTheme::findLoose(std::string_view name) const {
    std::error_code error;
    // Files lying directly in the icon folders go before the pixmap folders. Nothing tells their
    // size, so the first match is taken, with the extensions tried best first in each folder.
    for (const auto* folders : {&m_iconFolders, &m_pixmapFolders}) {
        for (const auto& folder : *folders) {
            for (const auto extension : extensions) {
                fs::path file = folder / (std::string(name) + std::string(extension));
                if (fs::is_regular_file(file, error)) return file;
            }
        }
    }
    return std::nullopt;
}

}  // namespace beamwisp
