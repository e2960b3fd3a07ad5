#include "VorlanexUI/OnboardingShell/VorlanexOnboardingContent.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingModel.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPresenter.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

namespace vorlanex {
namespace {

// Shells and onboarding views in an active offscreen window, driven by synthesized keys.
class OnboardingViewTest : public testing::Test {
protected:
    // The store is shared and applied, and the provider registered, before any QML loads, because
    // views look for both while they are created. The engine takes ownership of the provider.
    OnboardingViewTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
        views.engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName),
                                      new VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }
    // The window goes first, while its items can still reach the shared store. The shared pointer
    // is cleared next, before the store it points to is destroyed with the members.
    ~OnboardingViewTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
    }

    // Puts the imports in front of the QML and shows the item in the window. Returns null if the
    // item can't be made, which callers check with ASSERT_NE before they use it.
    QQuickItem* place(const QByteArray& qml, const QVariantMap& properties = {}) {
        QQmlComponent component(&views.engine);
        component.setData("import QtQuick\nimport Vorlanex\n" + qml, QUrl());
        QQuickItem* item = views.make(component, properties);
        if (!item) return nullptr;
        item->setSize({640, 480});
        views.window->resize(640, 480);
        views.window->requestActivate();
        // Synthesized keys need an active window, and activation arrives through the event loop,
        // so this waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(views.window.get(), beamwisp::test::patienceMilliseconds));
        return item;
    }
    // Handlers count finishes and dismisses in properties that the tests read back. Each page is a
    // rectangle named after its index, "page0" and so on, which shows what page the shell has
    // really built. `extra` is filled in last, so the earlier replacements do not touch its text.
    QQuickItem* shell(int pageCount, int page, bool hasDismiss = false, const QByteArray& extra = {}) {
        return place(QByteArray(R"(
            VorlanexOnboardingShell {
                property int finishes: 0
                property int dismisses: 0
                pageCount: %1; page: %2; hasDismiss: %3; finishTitle: "Done"
                onFinish: finishes++
                onDismiss: dismisses++
                content: Component { Rectangle { required property int page; objectName: "page" + page } }
                %4
            })")
                         .replace("%1", QByteArray::number(pageCount))
                         .replace("%2", QByteArray::number(page))
                         .replace("%3", hasDismiss ? "true" : "false")
                         .replace("%4", extra));
    }
    // Events that the key press leaves queued are processed as well, so callers can check the
    // result right away.
    void key(Qt::Key key) {
        QTest::keyClick(views.window.get(), key);
        QCoreApplication::processEvents();
    }
    // Items by name in the visual tree, which holds what repeaters make as well.
    static std::vector<QQuickItem*> all(QQuickItem* item, const char* name) {
        // Walks depth first and lists an item before its descendants. The search goes on below a
        // match, so nested items of the same name are found too.
        std::vector<QQuickItem*> found;
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == QLatin1String(name)) found.push_back(child);
            for (QQuickItem* below : all(child, name)) found.push_back(below);
        }
        return found;
    }
    // The first match in that order, or null if there is none.
    static QQuickItem* child(QQuickItem* item, const char* name) {
        const auto found = all(item, name);
        return found.empty() ? nullptr : found.front();
    }
    // isVisible() is also false if an ancestor is hidden, so this tells what can be seen. An item
    // that was never made counts as not shown.
    static bool shows(QQuickItem* item, const char* name) {
        auto* found = child(item, name);
        return found && found->isVisible();
    }

    // Members are destroyed in reverse order: the window and engine first, then the store, then
    // the defaults and environment it was built on. `warnings` comes first so that it also covers
    // the creation and teardown of the others.
    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    beamwisp::test::QmlWindow views;
};

// A lone page is the first and the last at once, so there is neither Back nor Continue, and both
// arrow keys are switched off.
TEST_F(OnboardingViewTest, OnePageOffersOnlyFinishAndEscapeStillFinishes) {
    QQuickItem* one = shell(1, 0);
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(shows(one, "back"));
    EXPECT_TRUE(shows(one, "finish"));
    EXPECT_EQ(child(one, "continue"), nullptr);
    EXPECT_FALSE(one->findChild<QObject*>("leftKey")->property("enabled").toBool());
    EXPECT_FALSE(one->findChild<QObject*>("rightKey")->property("enabled").toBool());
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(one->property("finishes").toInt(), 0);
    // hasDismiss is false here, so Escape counts as finishing.
    key(Qt::Key_Escape);
    EXPECT_EQ(one->property("finishes").toInt(), 1);
}

TEST_F(OnboardingViewTest, PagesOutOfRangeShowTheNearestOne) {
    QQuickItem* late = shell(3, 5);
    ASSERT_NE(late, nullptr);
    EXPECT_NE(child(late, "page2"), nullptr);
    EXPECT_TRUE(shows(late, "finish"));
    key(Qt::Key_Right);  // nothing past the last page
    // The shell shows page 2 but does not write the clamped value back, so the property keeps the
    // 5 it was given.
    EXPECT_EQ(late->property("page").toInt(), 5);
    key(Qt::Key_Return);  // the finish button: finishes without moving
    EXPECT_EQ(late->property("finishes").toInt(), 1);
    EXPECT_EQ(late->property("page").toInt(), 5);
    key(Qt::Key_Left);
    // The step starts from the page shown, not from the number in the property: 2 - 1 = 1, not 5 -
    // 1 = 4.
    EXPECT_EQ(late->property("page").toInt(), 1);

    // The old window goes before the next shell is made, so only the new shell is there to take
    // keys.
    views.window.reset();
    views.window = std::make_unique<QQuickWindow>();
    QQuickItem* early = shell(3, -3);
    ASSERT_NE(early, nullptr);
    EXPECT_NE(child(early, "page0"), nullptr);
    EXPECT_FALSE(shows(early, "back"));
    EXPECT_TRUE(shows(early, "continue"));
}

TEST_F(OnboardingViewTest, ArrowsAndButtonsMoveTheBoundPage) {
    QQuickItem* three = shell(3, 0);
    ASSERT_NE(three, nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(three->property("page").toInt(), 1);
    // The outgoing page stays in the tree while it fades. The animations have to run to their end
    // before its absence can be checked.
    beamwisp::test::playAnimations(std::chrono::milliseconds(500));
    EXPECT_NE(child(three, "page1"), nullptr);
    EXPECT_EQ(child(three, "page0"), nullptr);  // the outgoing page is gone once faded
    EXPECT_TRUE(shows(three, "back"));
    key(Qt::Key_Return);  // Continue
    EXPECT_EQ(three->property("page").toInt(), 2);
    key(Qt::Key_Left);
    EXPECT_EQ(three->property("page").toInt(), 1);
    EXPECT_EQ(three->property("shellState").value<QObject*>()->property("direction").toInt(), 1);  // backward
    EXPECT_EQ(three->property("shellState").value<QObject*>()->property("positionText").toString(), "Page 2 of 3");
}

// The same key as in the one-page test, but with hasDismiss set it raises dismiss and leaves the
// finish count at 0.
TEST_F(OnboardingViewTest, EscapeDismissesWhenTheShellCan) {
    QQuickItem* dismissable = shell(3, 1, true);
    ASSERT_NE(dismissable, nullptr);
    key(Qt::Key_Escape);
    EXPECT_EQ(dismissable->property("dismisses").toInt(), 1);
    EXPECT_EQ(dismissable->property("finishes").toInt(), 0);
}

// The style component wraps a button by making itself the button's parent, and gets 8 more than
// the button's size to leave 4 on each side. It names itself after the `primary` value it was
// given, so the name shows how the shell ranked the button.
TEST_F(OnboardingViewTest, ThemeRestylesEveryFooterButtonAndDrawsItsSeparator) {
    QQuickItem* themed = shell(3, 1, false, R"(
        theme: VorlanexOnboardingTheme {
            separator: "red"; hairline: 3
            styleButton: Component {
                Rectangle {
                    required property Item button
                    required property bool primary
                    objectName: primary ? "styledPrimary" : "styledPlain"
                    implicitWidth: button.implicitWidth + 8; implicitHeight: button.implicitHeight + 8
                    color: "transparent"; border.width: 1
                    Component.onCompleted: { button.parent = this; button.x = 4; button.y = 4 }
                }
            }
        })");
    ASSERT_NE(themed, nullptr);
    auto* back = child(themed, "back");
    auto* forward = child(themed, "continue");
    ASSERT_TRUE(back && forward);
    // `shown` is the item that stands in the footer for the button, here the wrapper. Back is
    // plain and Continue is primary.
    EXPECT_EQ(back->property("shown").value<QQuickItem*>()->objectName(), "styledPlain");
    EXPECT_EQ(forward->property("shown").value<QQuickItem*>()->objectName(), "styledPrimary");
    // The height of 3 comes from the theme's hairline.
    EXPECT_DOUBLE_EQ(child(themed, "separator")->height(), 3);
    key(Qt::Key_Right);  // the last page: the finish button is styled as the primary one
    auto* finish = child(themed, "finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->property("shown").value<QQuickItem*>()->objectName(), "styledPrimary");
}

// The standard onboarding over a model with three rows to grant.
class OnboardingPagesTest : public OnboardingViewTest {
protected:
    // `model` belongs to this class and is destroyed before the base destructor runs, so the
    // window reset there would come too late.
    ~OnboardingPagesTest() override { views.window.reset(); }  // before the model goes

    // The view gets a bare pointer to the model and a copy of the content, so the caller has to
    // keep the model alive as long as the window.
    QQuickItem* onboarding(VorlanexOnboardingModel& model, const VorlanexOnboardingContent& content) {
        return place(R"(
            VorlanexOnboardingView {
                property int finishes: 0
                onFinish: finishes++
            })",
                     {{"model", QVariant::fromValue(&model)}, {"content", QVariant::fromValue(content)}});
    }
    // The action is there in each row, so only the state and the title decide whether a grant
    // button appears.
    static VorlanexOnboardingPermission row(QString id, VorlanexOnboardingPermissionState state,
                                            std::optional<QString> title) {
        return {id, id, "Why", "bell", state, std::move(title), [](VorlanexOnboardingModel&) {}};
    }
    // Counts only the buttons that can be seen, since a button may stay in the tree while hidden.
    // Each true adds 1.
    int visibleGrants(QQuickItem* view) {
        int shown = 0;
        for (auto* grant : all(view, "grant")) shown += grant->isVisible();
        return shown;
    }
    std::unique_ptr<VorlanexOnboardingModel> model;
    VorlanexOnboardingContent content() {
        VorlanexOnboardingContent content;
        content.appName = "Beamwisp";
        content.tagline = "Keeps your computer awake.";
        content.permissionsIntro = "Beamwisp asks for little.";
        return content;
    }
};

TEST_F(OnboardingPagesTest, GrantButtonsHoldContinueBackUntilGranted) {
    auto state = VorlanexOnboardingPermissionState::notYet;
    // The probe reads `state` by reference, so changing the variable and calling refresh() plays
    // the user granting all three at once.
    model = std::make_unique<VorlanexOnboardingModel>([&] {
        return std::vector{row("a", state, "Allow"), row("b", state, "Allow"), row("c", state, "Allow")};
    });
    model->setPage(1);
    QQuickItem* view = onboarding(*model, content());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(child(view, "permissionsPage"), nullptr);
    EXPECT_EQ(visibleGrants(view), 3);
    EXPECT_FALSE(child(view, "continue")->property("primary").toBool());
    state = VorlanexOnboardingPermissionState::granted;
    // The view is not rebuilt: the model's change alone has to hide the buttons and make Continue
    // primary.
    model->refresh();
    EXPECT_EQ(visibleGrants(view), 0);
    EXPECT_TRUE(child(view, "continue")->property("primary").toBool());
}

// The row is not granted, yet without a title there is no button to press. It must not count as
// pending, or Continue would stay plain with nothing the user could do about it.
TEST_F(OnboardingPagesTest, RowWithoutActionTitleShowsItsStateOnly) {
    model = std::make_unique<VorlanexOnboardingModel>(
        1, std::vector{row("a", VorlanexOnboardingPermissionState::notYet, std::nullopt)});
    QQuickItem* view = onboarding(*model, content());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(visibleGrants(view), 0);
    EXPECT_EQ(child(view, "stateText")->property("text").toString(), "Not yet");
    EXPECT_TRUE(child(view, "continue")->property("primary").toBool());
    EXPECT_FALSE(shows(view, "tip"));
}

TEST_F(OnboardingPagesTest, LastPageFinishesAndEscapeFinishesAnywhere) {
    model = std::make_unique<VorlanexOnboardingModel>(0, std::vector<VorlanexOnboardingPermission>{});
    QQuickItem* view = onboarding(*model, content());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shows(view, "appIcon"));  // no illustration
    EXPECT_DOUBLE_EQ(child(view, "appIcon")->width(), 96);
    EXPECT_EQ(child(view, "highlights")->property("visibleChildren").toList().size(), 0);
    // The standard view also finishes on Escape, here from its first page.
    key(Qt::Key_Escape);
    EXPECT_EQ(view->property("finishes").toInt(), 1);
    // The model clamps 4 to 2, the last page, and the bound view follows. The animations then have
    // to play before the final page is checked.
    model->setPage(4);
    beamwisp::test::playAnimations(std::chrono::milliseconds(500));
    EXPECT_TRUE(shows(view, "finalPage"));
    EXPECT_EQ(child(view, "finish")->property("text").toString(), "Start Using Beamwisp");
    key(Qt::Key_Return);
    EXPECT_EQ(view->property("finishes").toInt(), 2);
    // Finishing raises the signal and leaves the page where it is.
    EXPECT_EQ(model->page(), 2);
}

// Highlight rows line up on the icon's middle with a tile, on the text's first baseline without.
TEST_F(OnboardingPagesTest, HighlightRowsAlignByTheIconTile) {
    model = std::make_unique<VorlanexOnboardingModel>(0, std::vector<VorlanexOnboardingPermission>{});
    auto withHighlight = content();
    withHighlight.highlights = {{"clock", "Timers end sessions for you."}};
    for (const bool tiled : {false, true}) {
        SCOPED_TRACE(tiled);
        // Each pass gets a new window, which drops the view of the pass before. Both passes use
        // the same model and differ only in the theme.
        views.window = std::make_unique<QQuickWindow>();
        // The theme has to be written into the QML, so onboarding() can't be used here. A null
        // iconTile means no tile.
        QQuickItem* view =
            place(QByteArray("VorlanexOnboardingView { theme: VorlanexOnboardingTheme { iconTile: ") +
                      (tiled ? "\"#dddddd\"" : "null") + " } }",
                  {{"model", QVariant::fromValue(model.get())}, {"content", QVariant::fromValue(withHighlight)}});
        ASSERT_NE(view, nullptr);
        QQuickItem* icon = child(view, "highlightIcon");
        QQuickItem* text = child(view, "highlightText");
        ASSERT_TRUE(icon && text);
        EXPECT_EQ(child(icon, "tile")->isVisible(), tiled);
        if (tiled)
            EXPECT_NEAR(icon->y() + icon->height() / 2, text->y() + text->height() / 2, 0.5);
        else
            EXPECT_NEAR(icon->y() + icon->baselineOffset(), text->y() + text->baselineOffset(), 0.5);
    }
}

// The presenter with a counting view maker, on the offscreen platform.
class OnboardingPresenterTest : public testing::Test {
protected:
    test::SpyDefaults stored;
    QQmlEngine engine;
    std::function<void()> close;
    int made = 0;
    bool flagWhenMade = false;
    VorlanexOnboardingPresenter presenter{*stored.defaults,
                                          "beamwisp.onboardingShown",
                                          "Welcome",
                                          QSize(640, 480),
                                          [this]() -> QQmlEngine& { return engine; },
                                          [this](QQmlEngine&, std::function<void()> close) {
                                              // The parameter hides the member of the same name,
                                              // hence `this->`.
                                              this->close = std::move(close);
                                              ++made;
                                              flagWhenMade = stored.defaults->boolValue("beamwisp.onboardingShown");
                                              return new QQuickItem;
                                          }};
};

// Runs the events until a timer of `milliseconds` started now has fired: every timer started
// before it for no longer has fired by then.
void passTimers(int milliseconds) {
    // The timer is bound to this object, so if the wait fails and the function returns early, the
    // timer is cancelled and can't write to `fired` any more.
    const QObject context;
    bool fired = false;
    QTimer::singleShot(milliseconds, &context, [&fired] { fired = true; });
    ASSERT_TRUE(beamwisp::test::eventually([&fired] { return fired; }));
}

TEST_F(OnboardingPresenterTest, ShowsOnceAfterItsDelayAndKeepsOneWindow) {
    presenter.showOnFirstLaunch(0.05);
    EXPECT_EQ(presenter.window(), nullptr);
    presenter.show();  // during the delay
    // The flag is stored before the view is built, so a view can already rely on it while it is
    // being made.
    EXPECT_TRUE(flagWhenMade);
    // Lets the first-launch timer run out after show() has already opened the window. One view
    // made in all means that it built no second one.
    passTimers(100);
    EXPECT_EQ(made, 1);
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_EQ(presenter.window()->title(), "Welcome");
    EXPECT_EQ(presenter.window()->size(), QSize(640, 480));
    // A maximum equal to the size keeps the window from being enlarged.
    EXPECT_EQ(presenter.window()->maximumSize(), QSize(640, 480));
    presenter.show();
    EXPECT_EQ(made, 1);
}

TEST_F(OnboardingPresenterTest, OnlyTheFirstLaunchShowsItself) {
    stored.defaults->set("beamwisp.onboardingShown", true);
    presenter.showOnFirstLaunch(0);
    // Even with no delay the window would come through a timer. This waits for a later one, so a
    // window that is still missing was not merely late.
    passTimers(0);
    EXPECT_EQ(presenter.window(), nullptr);
}

TEST_F(OnboardingPresenterTest, ClosingDropsTheWindowAndTheNextShowBuildsAFreshOne) {
    presenter.showOnFirstLaunch(0);
    passTimers(0);
    ASSERT_NE(presenter.window(), nullptr);
    // A QPointer turns null when its object is deleted, which lets the test watch the root item
    // go.
    QPointer<QQuickItem> root = presenter.window()->rootObject();
    ASSERT_TRUE(root);
    close();  // as the close button does
    EXPECT_EQ(presenter.window(), nullptr);
    // window() is null at once, but the item itself may be deleted later from the event loop, so
    // this waits.
    EXPECT_TRUE(beamwisp::test::eventually([&] { return root.isNull(); }));
    close();  // once the window is gone: nothing
    presenter.show();
    // The first-launch flag does not hold back an explicit show(), which calls the view maker a
    // second time.
    EXPECT_EQ(made, 2);
    EXPECT_NE(presenter.window()->rootObject(), root.data());
}

}  // namespace
}  // namespace vorlanex
