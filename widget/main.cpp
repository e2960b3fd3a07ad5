// The widget program: one small frameless window kept below the others and out of the task bar,
// which shows the keep-awake state the application publishes and passes the button's requests
// to it. It never changes the state itself.
#include "Beamwisp/Services/Loop/QtEventLoop.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/DBus/Bus.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"
#include "VorlanexUI/Appearance/PortalAppearanceSource.hpp"
#include "widget/WidgetHost.hpp"
#include "widget/WidgetWindow.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

// A statically linked QML plugin has to be imported by name, or the linker may drop it.
Q_IMPORT_QML_PLUGIN(BeamwispWidgetPlugin)

using namespace beamwisp;

namespace {

Date systemNow() {
    // Kept as fractional seconds, because the host times its countdown ticks from the part below
    // one second.
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date::fromUnix(std::chrono::duration<double>(since).count());
}

// The application: installed beside this program, else found on the PATH.
void openApplication() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Beamwisp"));
    // Started detached, so the application keeps running when the widget quits.
    QProcess::startDetached(QFileInfo(beside).isExecutable() ? beside : QStringLiteral("Beamwisp"), {});
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Beamwisp Widget"));
    QtEventLoop loop;
    // Declared before the host and the portal source, which use it, so that it is destroyed after
    // them. It stays empty when the session bus can't be opened.
    std::optional<Bus> bus;
    if (auto opened = Bus::openUser()) {
        bus.emplace(std::move(*opened));
        bus->attach(loop);
    } else {
        std::fprintf(stderr,
                     "No session bus (%s): the widget shows the last state it finds and cannot ask the "
                     "application to change it.\n",
                     opened.error().description().c_str());
    }

    const auto folder = UserDefaults::configFolder(std::getenv("XDG_CONFIG_HOME"), UserContext::current().homeFolder());
    // The host gets a pointer into the optional, so the bus must stay in place for as long as the
    // host lives.
    WidgetHost host({folder, bus ? &*bus : nullptr, systemNow});
    QObject::connect(&host.view(), &KeepAwakeWidgetView::opened, &application, [&host] {
        // Whether the application runs is taken from the entry on show, not checked afresh; if it
        // says so, nothing is started.
        if (!host.view().entry().snapshot.appRunning) openApplication();
    });

    vorlanex::AppearanceEnvironment appearance;
    std::optional<vorlanex::PortalAppearanceSource> portal;
    // Without a bus there is no portal to follow, and the appearance is left without this source.
    if (bus) portal.emplace(*bus, appearance);
    const auto followContrast = [&] { host.view().setIncreasedContrast(appearance.increasedContrast()); };
    QObject::connect(&appearance, &vorlanex::AppearanceEnvironment::changed, &application, followContrast);
    // Called once by hand, since the signal reports later changes only and the view needs the
    // present contrast before its window is built.
    followContrast();

    WidgetWindow widget(host.view(), loop);
    // A qrc source loads at once, so the status is already settled here; if the card failed to
    // load, the program ends without showing a window.
    if (!widget.ready()) return EXIT_FAILURE;
    widget.window().setPosition(24, 48);
    widget.window().show();
    return QGuiApplication::exec();
}
