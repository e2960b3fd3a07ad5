#include "Beamwisp/Activity/ActivityLogModel.hpp"
#include "Beamwisp/ActivitySettings/ActivitySettingsTabModel.hpp"
#include "Beamwisp/AgentViews/AgentHooksSectionModel.hpp"
#include "Beamwisp/AgentViews/AwayRecapCardModel.hpp"
#include "Beamwisp/Agents/AgentHookConnections.hpp"
#include "Beamwisp/Agents/AwayWatch.hpp"
#include "Beamwisp/Agents/FileManagerActions.hpp"
#include "Beamwisp/AppIcons/AppIconCache.hpp"
#include "Beamwisp/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/AwakeExplainer/ExplainerRowModel.hpp"
#include "Beamwisp/AwakeExplainer/ExplainerSectionModel.hpp"
#include "Beamwisp/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "Beamwisp/HUD/HUDWindow.hpp"
#include "Beamwisp/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/HotKeys/HotKeyRecorderModel.hpp"
#include "Beamwisp/NotificationSettings/NotificationSettingsModel.hpp"
#include "Beamwisp/Panel/CustomEditorModel.hpp"
#include "Beamwisp/Panel/UntilEditorModel.hpp"
#include "Beamwisp/Settings/StoredSetting.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"
#include "support/Beamwisp/ListedAwakeSources.hpp"
#include "support/Beamwisp/ManualWallClock.hpp"
#include "support/Beamwisp/QueueGate.hpp"
#include "support/Linux/RecordingSystemServices.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtMath>

#include <future>
#include <map>
#include <utility>
#include <vector>

namespace beamwisp {
namespace {

// The items below `item` (in the scene, as repeaters place theirs) with the object name.
QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    for (auto* child : item->childItems()) {
        if (child->objectName() == name) found.append(child);
        found.append(itemsNamed(child, name));
    }
    return found;
}

// A workspace with one installed application, whose icon is a red square.
AppIconCache::Workspace oneApplication(std::string installed) {
    return {[installed](const std::string& id) -> std::optional<std::filesystem::path> {
                if (id == installed) return "/usr/share/applications/" + id + ".desktop";
                return std::nullopt;
            },
            [](const std::filesystem::path&) {
                QImage image(48, 48, QImage::Format_ARGB32);
                image.fill(Qt::red);
                return image;
            }};
}

class RecordingFiles final : public FileManagerActions {
public:
    void showItem(const std::filesystem::path& file) override { shown.push_back(file); }
    void openFolder(const std::filesystem::path&) override {}
    std::vector<std::filesystem::path> shown;
};

// Every file of the module made in a window, with the theme store the program sets up first.
class ViewsLoadTest : public ::testing::Test {
protected:
    ViewsLoadTest() {
        views.engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                      new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
        AppIconCache::setShared(&icons);
    }
    ~ViewsLoadTest() override {
        views.window.reset();
        AppIconCache::setShared(nullptr);
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }

    QQuickItem* make(const QString& file, const QVariantMap& properties) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/") + file));
        return views.make(component, properties);
    }

    test::QtWarningsFail warnings;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    HotKeyCenter hotKeys{std::make_unique<UnavailableKeyGrabs>()};
    HotKeyRecorderModel toggleRecorder{HotKeyTarget::toggle, true, *defaults, hotKeys, [] {}};
    // The explainer's section over listed owners.
    PollLoop loop;
    ManualMainQueue mainQueue;
    SerialQueue queue{"test.explainer"};
    AppIconCache icons{
        {[](const std::string&) { return std::nullopt; }, [](const std::filesystem::path&) { return QImage(); }}};
    std::shared_ptr<test::ListedAwakeSources> sources = std::make_shared<test::ListedAwakeSources>();
    AwakeExplainer explainer{{loop, mainQueue, [] { return Date{700'000'000}; }, queue, sources, icons, 1}};
    RecordingFiles files;
    ExplainerSectionModel section{explainer, 5, files};
    ExplainerRowModel row{100, explainer, files};
    // The agent views over hook connections in an empty home and an away watch without events.
    test::TemporaryFolder home;
    test::ManualWallClock clock{Date{700'000'000}};
    AgentHookConnections hooks{
        AgentHookConnections::installer(home.path(), home.path() / "data", "/usr/bin/beamwisp", TimeZone::utc()),
        {clock, mainQueue, files}};
    AgentHooksSectionModel hooksSection{hooks};
    test::RecordingAwayEvents awayEvents;
    AwayWatch away{{clock, awayEvents}};
    AwayRecapCardModel recapCard{away};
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
    std::vector<long long> customStarts;
    CustomEditorModel custom{[this](long long minutes) { customStarts.push_back(minutes); }};
    std::vector<Date> untilStarts;
    UntilEditorModel until{context, [this](Date end) { untilStarts.push_back(end); }};

    // The update row, with an update waiting and without.
    test::RecordingUpdater updating;
    std::vector<int> checksWhenClosed;
    vorlanex::UpdateAvailableModel waitingUpdate{updating.updater,
                                                 [this] { checksWhenClosed.push_back(updating.framework->checks); }};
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
    const QVariantMap weekSeries{
        {"name", "Sessions"}, {"color", QColor(90, 95, 196)}, {"hours", QVariantList{0, 1.5, 0, 0, 2, 0, 0.25}}};
    // Settings rows over two stored settings.
    StoredSetting flagSetting{*defaults, "test.flag", false};
    StoredSetting minutesSetting{*defaults, "test.minutes", 10LL};

    test::QmlWindow views;
};

TEST_F(ViewsLoadTest, EveryFileOfTheModuleLoads) {
    const std::map<QString, QVariantMap> properties{
        {"HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}}},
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
        {"NotificationSettingsSections.qml", {{"model", QVariant::fromValue(&notificationSections)}}},
        {"ClosedLidSettingsSection.qml", {{"model", QVariant::fromValue(&closedLid)}}},
        {"ActivitySettingsTab.qml", {{"model", QVariant::fromValue(&history)}}},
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
    };
    const auto files = QDir(QStringLiteral(":/qt/qml/Beamwisp")).entryList({QStringLiteral("*.qml")});
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(properties.count(file)) << "a QML file without a load case";
        EXPECT_NE(make(file, properties.at(file)), nullptr);
    }
}

TEST_F(ViewsLoadTest, TheCustomEditorFollowsWhatIsTyped) {
    QQuickItem* editor = make("CustomEditor.qml", {{"model", QVariant::fromValue(&custom)}});
    ASSERT_NE(editor, nullptr);
    auto* field = editor->findChild<QQuickItem*>(QStringLiteral("field"));
    auto* start = editor->findChild<QQuickItem*>(QStringLiteral("start"));
    auto* warning = editor->findChild<QQuickItem*>(QStringLiteral("warning"));
    ASSERT_TRUE(field && start && warning);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(start->isEnabled());
    custom.setText(QStringLiteral("abc"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    custom.setText(QStringLiteral("90"));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(warning->isVisible());
    QMetaObject::invokeMethod(start, "clicked");
    EXPECT_EQ(customStarts, std::vector<long long>{90});
    EXPECT_EQ(field->property("text").toString(), QString());
}

TEST_F(ViewsLoadTest, ABoundSettingsRowFollowsItsKeyAndWritesIt) {
    QQuickItem* toggle = make("SettingsToggleRow.qml", {{"setting", QVariant::fromValue(&flagSetting)}});
    QQuickItem* stepper =
        make("SettingsStepperRow.qml", {{"from", 1}, {"to", 120}, {"setting", QVariant::fromValue(&minutesSetting)}});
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
    EXPECT_TRUE(control->property("checked").toBool());
    EXPECT_EQ(spin->property("value").toInt(), 42);
    // Toggled here: the key is written at once.
    QMetaObject::invokeMethod(control, "toggle");
    QMetaObject::invokeMethod(control, "toggled");
    EXPECT_EQ(defaults->object("test.flag"), PropertyListValue(false));
    QMetaObject::invokeMethod(spin, "increase");
    QMetaObject::invokeMethod(spin, "valueModified");
    EXPECT_EQ(defaults->object("test.minutes"), PropertyListValue(43LL));
    defaults->removeObject("test.minutes");
    EXPECT_EQ(spin->property("value").toInt(), 10);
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
    EXPECT_FALSE(loader->property("active").toBool());
    EXPECT_EQ(chevron->rotation(), 0);
    row->setProperty("isOpen", true);
    EXPECT_TRUE(loader->property("active").toBool());
    EXPECT_EQ(chevron->rotation(), 90);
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
    const int checksBefore = updating.framework->checks;
    QMetaObject::invokeMethod(button, "clicked");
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
    EXPECT_EQ(record->property("text").toString(), "Press Keys…");
    toggleRecorder.stopRecording();
    toggleRecorder.useSuggestion();
    EXPECT_EQ(record->property("text").toString(), "Ctrl+Alt+Super+A");
    // Unavailable here: the bound shortcut failed, and the row says why.
    hotKeys.apply(HotKeyMap::fromStoredString(defaults->string(BeamwispDefaults::hotKeys)));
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
    const auto settle = [&](bool hasImage) {
        for (int turn = 0; turn < 200 && drawn->property("hasImage").toBool() != hasImage; ++turn) {
            known.drain();
            QCoreApplication::processEvents();
        }
    };
    settle(true);
    EXPECT_EQ(drawn->property("bundleID").toString(), "firefox-esr");
    EXPECT_TRUE(drawn->property("hasImage").toBool());
    EXPECT_FALSE(symbol->isVisible());

    // An application without an icon, and a holder that is no application: the kind symbol.
    icon->setProperty("appID", "org.example.NotInstalled");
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
void recordAlert(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert) return;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(event->object());
    alerts.emplace_back(event->type(), element ? element->text(QAccessible::Name) : QString());
}

TEST_F(ViewsLoadTest, TheHeadsUpWindowAnnouncesAndNeverTakesInput) {
    alerts.clear();
    // Qt hands events to update handlers only while a screen reader listens, which the offscreen
    // platform never has: the handler takes the events directly.
    HUDWindow hud([this]() -> QQmlEngine& { return views.engine; }, recordAlert);
    hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
    hud.show({"", "Awake", ""}, std::nullopt);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].second, "Keeping Awake, While make runs");
    EXPECT_EQ(alerts[1].second, "Awake");

    QQuickWindow* window = hud.window();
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
        const QRectF drawn = text->mapRectToItem(hud.root(), QRectF(0, 0, text->implicitWidth(), text->height()));
        EXPECT_LE(drawn.right() + 16 + 32, window->width());
        auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(text));
        ASSERT_NE(scope, nullptr);
        EXPECT_TRUE(scope->dark());
    }
    EXPECT_FALSE(store.environment().dark());

    // A fade-out that a show interrupts never reports; one that ends does.
    int faded = 0;
    hud.fadeOut([&faded] { ++faded; });
    hud.show({"", "Awake", ""}, std::nullopt);
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    EXPECT_EQ(faded, 0);
    hud.fadeOut([&faded] { ++faded; });
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    EXPECT_EQ(faded, 1);
}

TEST_F(ViewsLoadTest, TheExplainerSectionShowsFiveRowsTheRestAndTheTraps) {
    std::vector<test::ListedAwakeSources::Owner> owners;
    for (int i = 0; i < 7; ++i) owners.push_back({100 + i, "tool" + std::to_string(i), std::nullopt});
    owners[0].location = "/usr/bin/tool0";
    sources->set(owners, true);
    explainer.setIsLaptop(true);
    explainer.refresh();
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
    resolved.get_future().wait();

    QQmlComponent component(&views.engine);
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
    EXPECT_EQ(icon->implicitWidth(), 16);

    icon->setProperty("bundleID", "org.example.NotInstalled");
    for (int turn = 0; turn < 200 && icon->property("hasImage").toBool(); ++turn) {
        known.drain();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(icon->property("hasImage").toBool());
    EXPECT_TRUE(placeholder->isVisible());
}

}  // namespace
}  // namespace beamwisp
