/*
 * Loads the update module's QML views in a test window and checks what they show and do as their
 * models change. The fixture keeps one updater that is never started and one that runs over a
 * recording framework, with a settings model on each. Tests change the framework or a model, run
 * the event queue where the updater mirrors the framework, and then read properties of named child
 * items. The last test drives UpdateWindowPresenter, whose window must follow the lifetime of the
 * model it was given.
 */
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"
#include "VorlanexUpdates/Views/UpdateWindowModel.hpp"
#include "VorlanexUpdates/Views/UpdateWindowPresenter.hpp"
#include "VorlanexUpdates/Views/UpdatesSettingsModel.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/Qml/StockControls.hpp"
#include "support/ScopedUserContext.hpp"
#include "support/TestDates.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <map>

namespace vorlanex {
namespace {

// The update views made in a window under the theme store, as the settings window and the panel
// make them, over an updater that is not started and one that runs.
class UpdatesViewsTest : public ::testing::Test {
protected:
    UpdatesViewsTest() {
        // The store is shared and applied before a test can make a view, so the views start out
        // with its theme.
        VorlanexThemeStore::setShared(&store);
        store.apply();
        // Symbols come from our own provider, as in the program, from the icon themes in /usr/share.
        views.engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName),
                                      new VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }
    ~UpdatesViewsTest() override {
        // Members are destroyed only after this body has run. Left to that, the window would still
        // be there when the shared store is set to null on the next line, so it goes first.
        views.window.reset();
        // The shared store and the published theme are static and outlive the fixture, so both are
        // put back for the tests that follow.
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // The model goes in as an initial property, so the bindings in the file have it from their
    // first evaluation. Callers check the result for null.
    QQuickItem* make(const QString& file, QObject* model) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/VorlanexUpdates/") + file));
        return views.make(component, {{"model", QVariant::fromValue(model)}});
    }
    // Searches all descendants by objectName and finds hidden items as well, which the visibility
    // checks rely on. A name that isn't in the view gives null.
    static QQuickItem* child(QQuickItem* view, const char* name) {
        return view->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // Declared first, so it is in place before the other members are built and goes after they are
    // torn down.
    beamwisp::test::QtWarningsFail warnings;
    // Fixes the clock, time zone and locale, as the date text expected below depends on them.
    beamwisp::test::ScopedUserContext user{beamwisp::test::utcDate("2025-03-01T12:00:00Z"),
                                           beamwisp::test::calendarIn("America/New_York").timeZone(),
                                           beamwisp::Locale("en_US")};
    // The order of the members from here on matters: the store uses defaults and desktop, the
    // models use the updaters, and views comes last so that it is destroyed before the models its
    // items are bound to.
    std::unique_ptr<beamwisp::UserDefaults> defaults = beamwisp::UserDefaults::inMemory();
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*defaults, desktop};
    VorlanexUpdater idle{VorlanexUpdater::Environment{}};
    beamwisp::test::RecordingUpdater running;
    // Whether the panel's open action ran before the check reached the framework.
    std::vector<int> checksWhenOpened;
    UpdateAvailableModel row{running.updater, [this] { checksWhenOpened.push_back(running.framework->checks); }};
    UpdatesSettingsModel idleSettings{idle};
    UpdatesSettingsModel runningSettings{running.updater};
    UpdateWindowModel window{UpdateWindowModel::available(QStringLiteral("Beamwisp"), QStringLiteral("2.1"),
                                                          QStringLiteral("2.0"), QStringLiteral("Quieter fans.")),
                             [] {}, [] {}};
    beamwisp::test::QmlWindow views;
};

TEST_F(UpdatesViewsTest, EveryFileOfTheModuleLoads) {
    // Each QML file needs an entry here. The files are listed from the module's resources, so a
    // new file without an entry fails the test instead of going unnoticed.
    const std::map<QString, QObject*> models{
        {"UpdatesSettingsView.qml", &idleSettings},
        {"UpdateAvailableRow.qml", &row},
        {"UpdateWindow.qml", &window},
    };
    const auto files = QDir(QStringLiteral(":/qt/qml/VorlanexUpdates")).entryList({QStringLiteral("*.qml")});
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        // Stops before models.at, which would throw for a missing name.
        ASSERT_TRUE(models.count(file)) << "a QML file without a load case";
        QQuickItem* view = make(file, models.at(file));
        // Not an assertion that ends the test, so the remaining files are still loaded when one
        // fails.
        EXPECT_NE(view, nullptr);
        // Every control takes the program's look: none of the stock style's is left.
        if (view) {
            EXPECT_EQ(beamwisp::test::stockControls(view), QStringList());
        }
    }
}

TEST_F(UpdatesViewsTest, TheSectionOfAnUpdaterThatIsNotRunning) {
    QQuickItem* section = make(QStringLiteral("UpdatesSettingsView.qml"), &idleSettings);
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(child(section, "automatic")->isEnabled());
    EXPECT_FALSE(child(section, "checkNow")->isEnabled());
    EXPECT_EQ(child(section, "lastChecked")->property("text").toString(), "Last checked: never");
    QQuickItem* unavailable = child(section, "unavailable");
    EXPECT_TRUE(unavailable->isVisible());
    EXPECT_EQ(unavailable->property("text").toString(), "Updates aren't available in this build.");
    // The model keeps the updater's exact reason, while the view shows a general sentence in its
    // place.
    EXPECT_EQ(idleSettings.unavailableReason(), "Updater not started.");
}

TEST_F(UpdatesViewsTest, TheSectionOfARunningUpdater) {
    running.framework->lastCheck = beamwisp::test::utcDate("2025-03-01T22:45:00Z");
    // The updater takes over the framework's values on a turn of the event queue, so lastCheck is
    // set before this and the view is made after it.
    QCoreApplication::processEvents();
    QQuickItem* section = make(QStringLiteral("UpdatesSettingsView.qml"), &runningSettings);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(child(section, "automatic")->isEnabled());
    EXPECT_TRUE(child(section, "automatic")->property("checked").toBool());
    // 22:45 UTC is 5:45 PM in New York, which is five hours behind on March 1. The space before PM
    // is the narrow no-break space U+202F, not a plain one.
    EXPECT_EQ(child(section, "lastChecked")->property("text").toString(), "Last checked: Mar 1, 2025, 5:45\u202FPM");
    EXPECT_FALSE(child(section, "unavailable")->isVisible());

    // The change reaches the framework and the view's binding within the call; no event turn is
    // needed, unlike for the framework's own changes below.
    runningSettings.setAutomatic(false);
    EXPECT_FALSE(running.framework->automatic);
    EXPECT_FALSE(child(section, "automatic")->property("checked").toBool());
    // "Check Now" follows whether a check can start, even with an update waiting.
    running.findOnSchedule(QStringLiteral("2.1"));
    // Set before the signal, because the signal carries no value and the updater reads it when it
    // handles the event.
    running.framework->canCheck = false;
    Q_EMIT running.framework->canCheckForUpdatesChanged();
    QCoreApplication::processEvents();
    EXPECT_FALSE(child(section, "checkNow")->isEnabled());
}

TEST_F(UpdatesViewsTest, TheRowShowsOnlyWhileAnUpdateWaitsAndClosesThePanelFirst) {
    QCoreApplication::processEvents();
    QQuickItem* view = make(QStringLiteral("UpdateAvailableRow.qml"), &row);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    running.findOnSchedule(QStringLiteral(" 2.1 "));
    EXPECT_TRUE(view->isVisible());
    // The version is put in as the feed gave it: the spaces of " 2.1 " stand beside those of the
    // sentence, so there are two on each side.
    EXPECT_EQ(row.text(), "Version  2.1  is available");
    // Never disabled: it gets through while no check can start.
    running.framework->canCheck = false;
    Q_EMIT running.framework->canCheckForUpdatesChanged();
    QCoreApplication::processEvents();
    QQuickItem* update = child(view, "update");
    // The click below is invoked by name and not by a mouse event, so it would go through on a
    // disabled button too. This line is what proves that a user could press it.
    ASSERT_TRUE(update->isEnabled());
    QMetaObject::invokeMethod(update, "clicked");
    // The action stored the number of checks it saw. A single 0 means that it ran once and before
    // the check; the other order would have stored 1.
    EXPECT_EQ(checksWhenOpened, std::vector{0});
    // The check is made although canCheck is false, because an update is waiting.
    EXPECT_EQ(running.framework->checks, 1);
    EXPECT_EQ(running.activations, 1);
}

TEST_F(UpdatesViewsTest, TheWindowOffersTheDownloadUntilItIsDone) {
    QQuickItem* view = make(QStringLiteral("UpdateWindow.qml"), &window);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(child(view, "download")->isVisible());
    EXPECT_FALSE(child(view, "status")->isVisible());
    window.setDownloading();
    EXPECT_FALSE(child(view, "download")->isVisible());
    EXPECT_EQ(child(view, "status")->property("text").toString(), "Downloading\u2026");
    // A failed download brings the button back, so the user can try again from the same window.
    window.setDownloadFailed(QStringLiteral("The download's signature doesn't match, so it was deleted."));
    EXPECT_TRUE(child(view, "download")->isVisible());
}

// The program's window around the content: opened on each model the updater presents, gone with
// it, and its close button closing the model as "Close" does.
TEST_F(UpdatesViewsTest, TheUpdateWindowOpensOnEachModelAndGoesWithIt) {
    UpdateWindowPresenter presenter([this]() -> QQmlEngine& { return views.engine; });
    int closes = 0;
    // The models are made with new and deleted by the test, since the presenter doesn't own them
    // and their deletion is the event under test.
    auto* upToDate = new UpdateWindowModel(
        UpdateWindowModel::upToDate(QStringLiteral("Beamwisp"), QStringLiteral("0.1.0")), [] {},
        [&closes] { ++closes; });
    presenter.present(*upToDate);
    QQuickWindow* shown = presenter.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->title(), "Software Update");
    // The margin counts once on the left and once on the right.
    EXPECT_EQ(shown->width(), presenter.content()->width() + 2 * UpdateWindowPresenter::margin);
    EXPECT_FALSE(child(presenter.content(), "download")->isVisible());
    // Closing the window only calls the model's close action. The model lives on until its owner
    // deletes it.
    shown->close();
    EXPECT_EQ(closes, 1);
    delete upToDate;  // what the updater does on Close
    // Gone as soon as the model is, with no event turn between. The pointer in shown isn't used
    // after this; the presenter is asked again.
    EXPECT_EQ(presenter.window(), nullptr);
    EXPECT_EQ(presenter.content(), nullptr);

    // The next check's window, and the one after it in its place.
    auto* available = new UpdateWindowModel(
        UpdateWindowModel::available(QStringLiteral("Beamwisp"), QStringLiteral("2.1"), QStringLiteral("0.1.0"),
                                     QStringLiteral("Quieter fans.")),
        [] {}, [] {});
    presenter.present(*available);
    ASSERT_NE(presenter.content(), nullptr);
    EXPECT_TRUE(child(presenter.content(), "download")->isVisible());
    // Taken before the status line appears, to have a height to compare with.
    const int height = presenter.window()->height();
    available->setDownloaded(QStringLiteral("/home/tester/Downloads/beamwisp_2.1_amd64.deb"));
    // The status line fits, once the layout has placed it.
    EXPECT_TRUE(beamwisp::test::eventually([&] { return presenter.window()->height() > height; }));
    auto* failed = new UpdateWindowModel(
        UpdateWindowModel::failed(QStringLiteral("The feed could not be read.")), [] {}, [] {});
    // The old model goes before the new one is presented, so the presenter has to open a window
    // again after losing one.
    delete available;
    presenter.present(*failed);
    ASSERT_NE(presenter.window(), nullptr);
    delete failed;
    EXPECT_EQ(presenter.window(), nullptr);
}

}  // namespace
}  // namespace vorlanex
