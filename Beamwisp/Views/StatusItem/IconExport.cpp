// Writes the program's icon into an icon theme folder ("…/hicolor"): scalable/apps/<name>.svg and
// <n>x<n>/apps/<name>.png for each size desktops ask for. Run by the build.
#include "Beamwisp/Services/SystemServices/AppIconName.hpp"
#include "Beamwisp/Views/StatusItem/AppIcon.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace beamwisp;

namespace {

// Creates the folder with any missing parents, and counts one that already exists as success; the
// save function runs only once the folder is there.
bool write(const QString& folder, const QString& file, const std::function<bool(const QString&)>& save) {
    if (!QDir().mkpath(folder)) return false;
    return save(folder + "/" + file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: beamwisp-icons THEME-FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    // The platform plugin is chosen when the application object is constructed, so this has to be
    // set first. It replaces any value from the environment and lets the program run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = appIconName;
    bool written = write(theme + "/scalable/apps", name + ".svg", [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AppIcon::svg()) >= 0;
    });
    for (const int side : AppIcon::pixelSizes) {
        const QString size = QString::number(side);
        // After the first failure the remaining sizes are skipped, though files already written
        // stay in place. Size 16 goes to 16x16/apps under the theme folder.
        written = written && write(theme + "/" + size + "x" + size + "/apps", name + ".png",
                                   [side](const QString& path) { return AppIcon::image(side).save(path, "PNG"); });
    }
    if (!written) std::fprintf(stderr, "beamwisp-icons: could not write into %s\n", argv[1]);
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
