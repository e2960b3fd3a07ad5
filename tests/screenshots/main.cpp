#include "BuildInfo.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"
#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <iostream>

Q_IMPORT_QML_PLUGIN(VorlanexPlugin)

namespace {

using namespace vorlanex;

// Makes a module's view with its initial properties; a failure is reported and gives nothing.
class Views {
public:
    explicit Views(QQmlEngine& engine) : m_engine(engine) {}

    QQuickItem* make(const QString& file, const QVariantMap& properties) {
        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/") + file));
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        for (const auto& error : component.errors()) std::cerr << error.toString().toStdString() << "\n";
        return item;
    }

private:
    QQmlEngine& m_engine;
};

int run(const QString& folder) {
    VorlanexAppIdentity::configure("beamwisp", "Beamwisp");
    auto defaults = beamwisp::UserDefaults::inMemory();
    defaults->set(VorlanexSnapshot::directoryKey, folder.toStdString());
    if (const char* only = std::getenv("VORLANEX_SNAPSHOTS_ONLY")) defaults->set(VorlanexSnapshot::onlyKey, only);

    AppearanceEnvironment desktop;
    VorlanexThemeStore store(*defaults, desktop);
    VorlanexThemeStore::setShared(&store);
    store.apply();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName), new VorlanexSymbolProvider);
    Views views(engine);
    const VorlanexSnapshot snapshot(*defaults, store,
                                    VorlanexSnapshot::debugStream(std::getenv(VorlanexSnapshot::debugVariable)));
    const QString into = QString::fromStdString(snapshot.requestedDirectory().value_or("."));

    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) -> QQuickItem* {
            auto* model = new VorlanexAboutModel(QStringLiteral("Beamwisp"), QStringLiteral("Keep Awake"),
                                                 {QString::fromUtf8(beamwisp::BuildInfo::shortVersion),
                                                  QString::fromUtf8(beamwisp::BuildInfo::build),
                                                  QString::fromUtf8(beamwisp::BuildInfo::copyright), QUrl()});
            QQuickItem* view =
                views.make(QStringLiteral("VorlanexAboutView.qml"), {{"model", QVariant::fromValue(model)}});
            if (view) model->setParent(view);
            return view;
        },
        QSize(340, 300), QStringLiteral("about"), into, QStringLiteral("About Beamwisp"));

    const auto appearanceSection = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        auto* model = new VorlanexAppearanceSettingsModel(store, drawnIn);
        QQuickItem* view =
            views.make(QStringLiteral("VorlanexAppearanceSettings.qml"), {{"model", QVariant::fromValue(model)}});
        if (view) model->setParent(view);
        return view;
    };
    snapshot.renderBoth(appearanceSection, QSize(560, 340), QStringLiteral("settings-appearance"), into,
                        QStringLiteral("Settings"));
    // A theme of one appearance, drawn in it: the picker is disabled and a note says so.
    store.setThemeID("nord");
    snapshot.renderThemed(appearanceSection, QSize(560, 360), QStringLiteral("settings-appearance-nord"), "nord", into,
                          QStringLiteral("Settings"));
    VorlanexThemeStore::setShared(nullptr);
    return 0;
}

}  // namespace

// Usage: ScreenshotHost <folder>. Runs under a display (Xvfb): scripts/screenshots starts it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ScreenshotHost <folder>\n";
        return 2;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication application(argc, argv);
    int result = 0;
    QTimer::singleShot(0, [&] {
        result = run(QString::fromLocal8Bit(argv[1]));
        VorlanexSnapshot::finish();
    });
    application.exec();
    return result;
}
