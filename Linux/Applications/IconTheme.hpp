#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// Finds an icon's file by the freedesktop icon-theme rules: in the theme, then the themes it
// inherits from, then "hicolor", then loose in the icon folders and the pixmap folders. Within a
// theme the file whose folder's size lies nearest the asked size wins; among equally near ones an
// SVG before a PNG before an XPM, then the folders in the theme's order. Reads files only;
// callable from any thread.
class IconTheme {
public:
    // `iconFolders` hold the themes (<data folder>/icons, ~/.icons), first found first;
    // `pixmapFolders` hold loose icons (/usr/share/pixmaps).
    IconTheme(std::string theme, std::vector<std::filesystem::path> iconFolders,
              std::vector<std::filesystem::path> pixmapFolders);

    // The folders of the environment: <home>/.icons, then "icons" below each data folder; and
    // "pixmaps" below each data folder.
    static IconTheme fromDataFolders(std::string theme, const std::vector<std::filesystem::path>& dataFolders,
                                     const std::filesystem::path& home);

    // The file of the icon nearest `size` pixels: `name` is a theme icon's name (a known image
    // extension is dropped) or an absolute path of an existing file. Absent when nothing fits or
    // the name is no plain name.
    std::optional<std::filesystem::path> find(std::string_view name, int size) const;

private:
    struct Candidate;
    std::optional<std::filesystem::path> findInTheme(const std::string& theme, std::string_view name, int size,
                                                     std::vector<std::string>& visited) const;
    std::optional<std::filesystem::path> findLoose(std::string_view name) const;

    std::string m_theme;
    std::vector<std::filesystem::path> m_iconFolders;
    std::vector<std::filesystem::path> m_pixmapFolders;
};

}  // namespace beamwisp
