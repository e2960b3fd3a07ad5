/*
 * Exercises the event-hook and scheduled-run settings views with synthetic keys and clicks sent to
 * an active window, then checks what reached the user defaults or the list of runs. A test first
 * fills the defaults or wires up its callbacks, then builds the model, and then loads the QML with
 * that model as an initial property. From there control runs from the window through the focused
 * item and the model to the store, which the test reads back itself. Focus changes arrive through
 * the event loop, so the tests wait for them before typing or judging the result.
 */
#include "Beamwisp/Views/EventHooks/EventHooksSectionModel.hpp"
#include "Beamwisp/Views/ScheduledRuns/ScheduledRunsSectionModel.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ItemsNamed.hpp"
#include "support/Qml/QmlWindow.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <vector>

namespace beamwisp {
namespace {

using test::itemsNamed;

// The settings sections in a real window on a real X server, typed into and clicked as a person
// would: focus, Return, Escape and clicks are the window system's.
class SettingsSectionsX11Test : public ::testing::Test {
protected:
    // The engine takes ownership of the provider, so nothing here deletes it. It is registered
    // before a test loads a view, since the views look up their symbol images through the engine
    // by this name.
    SettingsSectionsX11Test() {
        views.engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                      new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }

    // Loads one section by file name and returns it once it can take input. Null means that the
    // item was not made or that the window was not exposed and active in time, so callers assert
    // on the result before using it.
    QQuickItem* show(const QString& file, const QVariantMap& properties) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/") + file));
        QQuickItem* item = views.make(component, properties);
        if (!item) return nullptr;
        item->setWidth(560);
        views.window->resize(560, 620);
        views.window->requestActivate();
        // The X server grants exposure and activation asynchronously. An item has active focus
        // only in an active window, so without this wait the later focus checks could fail by
        // timing alone.
        if (!test::eventually([&] { return views.window->isExposed() && views.window->isActive(); })) return nullptr;
        return item;
    }
    // Sends the click to the window at the item's centre in scene coordinates, not to the item.
    // Whatever lies on top at that point receives it, so the item has to be laid out, visible and
    // uncovered.
    void click(QQuickItem* item) {
        const QPointF centre(item->width() / 2, item->height() / 2);
        QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, item->mapToScene(centre).toPoint());
    }
    // Typed key by key into the window's focus item.
    void type(const QString& text) {
        // A character outside Latin-1 becomes 0 here, so test texts have to stay within that
        // range.
        for (const QChar c : text) QTest::keyClick(views.window.get(), c.toLatin1());
    }
    // Reads the settings afresh from the defaults, so a check sees what was really stored and not
    // what the model or the field currently holds.
    EventHookAction stored(EventHookTrigger trigger) const {
        return EventHookSettings::read(*defaults).action(trigger);
    }
    // Starts from new settings and replaces the whole action map. A trigger left out of the
    // argument is therefore not carried over from an earlier call, and a test that edits twice
    // names each trigger it still needs.
    void store(std::map<EventHookTrigger, EventHookAction> actions) {
        EventHookSettings settings;
        settings.actions = std::move(actions);
        settings.write(*defaults);
    }

    // Declared before the defaults, which are created with it. Members are destroyed in reverse
    // order, so it also outlives them.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    // A fixed time, zone and locale keep the scheduled-run texts and defaults independent of the
    // machine that runs the test.
    FixedUserContext context{Date::fromUnix(1718393400), TimeZone::utc(), Locale("en_US")};
    // The list behind the scheduled-run callbacks. It stands above the model that reads it through
    // them, so it is destroyed after that model.
    std::vector<ScheduledRun> runs;
    // The models outlive the window, whose views bind to them to the end.
    std::unique_ptr<EventHooksSectionModel> events;
    std::unique_ptr<ScheduledRunsSectionModel> scheduled;
    test::QmlWindow views;
};

TEST_F(SettingsSectionsX11Test, ACommandIsStoredOnReturnAndWhenAClickGoesElsewhere) {
    // The shell kind with an empty command gives the row a visible field that starts out blank.
    store({{EventHookTrigger::agentFinished, {"shell", ""}}});
    events = std::make_unique<EventHooksSectionModel>(*defaults, EventHooksSectionModel::ListShortcuts());
    QQuickItem* section = show(QStringLiteral("EventHooksSection.qml"), {{"model", QVariant::fromValue(events.get())}});
    ASSERT_NE(section, nullptr);
    const auto fields = itemsNamed(section, QStringLiteral("field"));
    const auto pickers = itemsNamed(section, QStringLiteral("kindPicker"));
    ASSERT_EQ(fields.size(), 3);
    ASSERT_EQ(pickers.size(), 3);
    // Rows follow the triggers: 0 is sessionStarted, 1 is agentFinished and 2 is safetyPaused. The
    // index has to match the trigger that was stored above.
    QQuickItem* field = fields[1];
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->property("placeholderText").toString(), QStringLiteral("e.g. notify-send \"Agent finished\""));

    click(field);
    ASSERT_TRUE(test::eventually([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("say done"));
    EXPECT_EQ(stored(EventHookTrigger::agentFinished).value, "") << "typing alone stores nothing";
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_EQ(stored(EventHookTrigger::agentFinished), EventHookAction("shell", "say done"));

    // Return leaves the focus and the cursor in the field, so these keys are appended: "say done"
    // becomes "say done now".
    type(QStringLiteral(" now"));
    click(pickers[2]);  // another control takes the focus
    // The command is stored when the focus leaves, so the store is read only after the field has
    // lost it.
    ASSERT_TRUE(test::eventually([&] { return !field->hasActiveFocus(); }));
    EXPECT_EQ(stored(EventHookTrigger::agentFinished), EventHookAction("shell", "say done now"));
}

// In the settings form a click on its background, away from any control, stores the field too.
TEST_F(SettingsSectionsX11Test, AClickOnTheFormAroundTheControlsStoresTheCommand) {
    store({{EventHookTrigger::safetyPaused, {"shell", ""}}});
    events = std::make_unique<EventHooksSectionModel>(*defaults, EventHooksSectionModel::ListShortcuts());
    QQmlComponent component(&views.engine);
    // The section is wrapped in a form written inline, because the form's background is what takes
    // the click here. The model is a required property of the form, so it has to be among the
    // initial properties or the creation fails.
    component.setData("import Beamwisp\n"
                      "SettingsForm { required property EventHooksSectionModel hooks; "
                      "EventHooksSection { model: hooks } }",
                      QUrl());
    QQuickItem* form = views.make(component, {{"hooks", QVariant::fromValue(events.get())}});
    ASSERT_NE(form, nullptr);
    // The form fills the 560 by 600 window, so the later click at (280, 580) lands inside it, 20
    // units above its bottom edge.
    form->setSize(QSizeF(560, 600));
    views.window->resize(560, 600);
    views.window->requestActivate();
    ASSERT_TRUE(test::eventually([&] { return views.window->isExposed() && views.window->isActive(); }));
    // Unlike indexing, value(2) gives null when there are fewer than three fields, which the next
    // assertion turns into a plain failure.
    QQuickItem* field = itemsNamed(form, QStringLiteral("field")).value(2);
    ASSERT_NE(field, nullptr);
    click(field);
    ASSERT_TRUE(test::eventually([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("notify-send hot"));
    // Below the sections: nothing there takes a click but the form.
    QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, QPoint(280, 580));
    ASSERT_TRUE(test::eventually([&] { return !field->hasActiveFocus(); }));
    EXPECT_EQ(stored(EventHookTrigger::safetyPaused), EventHookAction("shell", "notify-send hot"));
}

TEST_F(SettingsSectionsX11Test, AnOutsideEditLeavesAFocusedFieldAlone) {
    store({{EventHookTrigger::sessionStarted, {"shell", ""}}, {EventHookTrigger::safetyPaused, {"shell", "old"}}});
    events = std::make_unique<EventHooksSectionModel>(*defaults, EventHooksSectionModel::ListShortcuts());
    QQuickItem* section = show(QStringLiteral("EventHooksSection.qml"), {{"model", QVariant::fromValue(events.get())}});
    ASSERT_NE(section, nullptr);
    const auto fields = itemsNamed(section, QStringLiteral("field"));
    ASSERT_EQ(fields.size(), 3);
    click(fields[0]);
    ASSERT_TRUE(test::eventually([&] { return fields[0]->hasActiveFocus(); }));
    type(QStringLiteral("typed"));

    // An import, say: the unfocused field follows, the focused one keeps what is typed.
    store({{EventHookTrigger::sessionStarted, {"shell", "imported"}},
           {EventHookTrigger::safetyPaused, {"shell", "new"}}});
    // Checked without waiting: a write to the defaults has to reach the model and the unfocused
    // field within the store call itself.
    EXPECT_EQ(fields[0]->property("text").toString(), QStringLiteral("typed"));
    EXPECT_EQ(fields[2]->property("text").toString(), QStringLiteral("new"));
    // Return stores the typed text over the outside edit, so "typed" replaces "imported": the last
    // to commit wins.
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_EQ(stored(EventHookTrigger::sessionStarted), EventHookAction("shell", "typed"));
}

TEST_F(SettingsSectionsX11Test, ReturnAddsARunAndEscapeClosesTheForm) {
    // The callbacks play the run store on top of the fixture's list. The adding one uses the
    // scheduled pointer when it is called, not when it is built, so the pointer is already set by
    // then.
    scheduled = std::make_unique<ScheduledRunsSectionModel>(
        ScheduledRunsSectionModel::Runs{[this] { return runs; }, [] { return WakeSupport::unknown; },
                                        [this](ScheduledRun run) {
                                            // The run has to be in the list before the model is
                                            // told of the change, since the model reads the list
                                            // back through the first callback.
                                            runs.push_back(std::move(run));
                                            scheduled->runsChanged();
                                            return true;
                                        },
                                        [](std::string_view) {}},
        context, [] {});
    ScheduledRunsSectionModel& section = *scheduled;
    QQuickItem* view = show(QStringLiteral("ScheduledRunsSection.qml"), {{"model", QVariant::fromValue(&section)}});
    ASSERT_NE(view, nullptr);
    QQuickItem* begin = itemsNamed(view, QStringLiteral("beginAddingButton")).value(0);
    QQuickItem* form = itemsNamed(view, QStringLiteral("addForm")).value(0);
    ASSERT_TRUE(begin && form);

    click(begin);
    ASSERT_TRUE(section.adding());
    ASSERT_TRUE(test::eventually([&] { return form->hasActiveFocus(); }));
    // Nothing was filled in, so the form's initial values alone have to make a run that can be
    // added.
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(section.adding());
    EXPECT_EQ(itemsNamed(view, QStringLiteral("summary")).size(), 1);

    // The second round starts with one run in the list. Escape has to close the form and leave
    // that count at 1.
    click(begin);
    ASSERT_TRUE(test::eventually([&] { return form->hasActiveFocus(); }));
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(section.adding());
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(begin->isVisible());
}

}  // namespace
}  // namespace beamwisp
