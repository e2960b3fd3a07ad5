/*
 * Loads the module's QML components in an offscreen window and checks them in steps: each file
 * builds with sample properties and holds no stock controls, then theme scopes, the appearance
 * picker and late adoption respond to changes, and last come the pixels the components draw. One
 * fixture makes its own theme store the shared one and registers the symbol provider; the pixel
 * fixture builds on it, adding placement in a black window, a reduced-motion environment and pixel
 * grabs. Components are created through the window helper, which also holds the engine. The window
 * must go before the store and environments its items read from, so both fixtures drop it first.
 */
#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingContent.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingModel.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/Qml/StockControls.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <map>
#include <memory>

namespace vorlanex {
namespace {

class QmlTest : public testing::Test {
protected:
    // The body runs once all members below are built, so the store is complete when its address is
    // shared. The engine takes ownership of the image provider, which is why nothing here deletes
    // it.
    QmlTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
        // Symbols come from our own provider, as in the program.
        engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName),
                                new VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    }
    // The order matters. The items go first, while the store they read is still shared and alive.
    // The shared pointer is then cleared before the store member dies, so it never dangles, and
    // the system theme is published so that a theme chosen in one test does not carry over to the
    // next.
    ~QmlTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // Can return null when the component does not build, so callers check the result before
    // touching it.
    QQuickItem* make(QQmlComponent& component, const QVariantMap& properties = {}) {
        return views.make(component, properties);
    }

    // Members are destroyed in reverse order, so this one, declared first, outlives the window,
    // the engine and the store, and is still there while they are torn down.
    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    // Takes the two members above it, and the settings model below takes this one. Declaration
    // order is construction order, so moving any of them would hand out an object that is not
    // built yet.
    VorlanexThemeStore store{*stored.defaults, desktop};
    VorlanexAppearanceSettingsModel model{store, store.environment()};
    VorlanexAboutModel about{"Beamwisp", "Keep Awake", {"2.1", "57", "© Vorlanex", {}}};
    beamwisp::test::QmlWindow views;
    // The same engine that the window helper uses. Components must be created on this one to find
    // the symbol provider registered in the constructor.
    QQmlEngine& engine = views.engine;
    SoftGlassBridge glass;
    // One permission is enough to give the load table a row for OnboardingPermissionRow.qml. Its
    // action is an empty lambda.
    VorlanexOnboardingModel onboarding{
        1,
        {{"notifications", "Notifications", "To tell you when a session ends.", "bell",
          VorlanexOnboardingPermissionState::notYet, "Allow", [](VorlanexOnboardingModel&) {}}}};
    // Handed to QML as a copy inside a QVariant, unlike the models, which go in as pointers and so
    // must outlive the views.
    VorlanexOnboardingContent onboardingContent{"Beamwisp",
                                                "Keeps your computer awake.",
                                                {{"bolt", "One click"}},
                                                "Beamwisp asks for little.",
                                                "You can change this later.",
                                                {},
                                                {}};
};

// The loop walks the files found in the module, not the table. A new QML file without a row in the
// table therefore fails the test, while a row whose file is gone is not noticed.
TEST_F(QmlTest, EveryFileOfTheModuleLoads) {
    // Initial properties for each file, keyed by its bare file name. A file that declares required
    // properties needs them listed here, because creation fails when one is missing.
    const std::map<QString, QVariantMap> properties{
        {"VorlanexText.qml", {{"text", "Text"}, {"textStyle", "numeral"}}},
        {"ThemeSwatch.qml",
         {{"name", "Graphite"},
          {"selected", true},
          {"cardColor", QColor(Qt::white)},
          {"chipColor", QColor(Qt::gray)},
          {"linesColor", QColor(Qt::black)},
          {"accentColor", QColor(Qt::blue)}}},
        {"VorlanexAppearanceSettings.qml", {{"model", QVariant::fromValue(&model)}}},
        {"VorlanexAboutView.qml", {{"model", QVariant::fromValue(&about)}}},
        {"VorlanexButton.qml", {{"text", "Start"}, {"prominent", true}}},
        {"VorlanexCard.qml", {}},
        {"SoftSquircle.qml", {{"radius", 8}, {"fillColor", QColor(Qt::white)}}},
        {"SoftHairlineOverlay.qml",
         {{"radius", 8},
          {"hairline", QVariant::fromValue(glass.hairline(int(SoftSurfaceKind::material), true, false))}}},
        {"SoftShadowBlurs.qml",
         {{"radius", 8}, {"shadow", QVariant::fromValue(glass.shadow(int(SoftElevation::floating), false))}}},
        {"SoftShadowOnly.qml",
         {{"radius", 8}, {"shadow", QVariant::fromValue(glass.shadow(int(SoftElevation::floating), false))}}},
        {"SoftGlassGroup.qml", {}},
        {"SoftGlassPanel.qml", {{"radius", 22}, {"tint", QColor(Qt::blue)}}},
        {"SoftGlassCard.qml", {{"fill", QColor(Qt::gray)}}},
        {"SoftHover.qml", {{"effect", 2}, {"radius", 6}}},
        {"SoftNumberAnimation.qml", {{"role", int(SoftMotionRole::pop)}}},
        {"SoftKeycap.qml", {{"symbol", "⌘K"}}},
        {"SoftCapsuleButton.qml", {{"text", "Drop"}, {"prominence", 2}, {"keycap", "↩"}}},
        {"SoftIconButton.qml", {{"text", "Settings"}, {"symbol", "gearshape"}, {"help", "Settings"}}},
        {"SoftDockTextField.qml", {{"placeholder", "Note"}}},
        {"SoftInputDock.qml", {{"surface", 1}}},
        {"SoftAppear.qml", {{"delay", 0.06}}},
        {"SoftAppearTransition.qml", {{"removal", true}}},
        {"SoftSegmented.qml", {{"options", QStringList{"Day", "Week"}}, {"selection", "Week"}}},
        {"SoftGlassCatalog.qml", {}},
        {"VorlanexSymbol.qml", {{"name", "checkmark.circle.fill"}, {"color", QColor(Qt::red)}}},
        {"VorlanexSectionHeader.qml", {{"title", "Recent"}}},
        {"VorlanexEmptyState.qml",
         {{"systemImage", "clock"}, {"title", "Nothing yet"}, {"message", "Sessions show up here."}}},
        {"VorlanexPill.qml", {{"text", "On"}, {"systemImage", "sparkles"}, {"tinted", true}}},
        {"VorlanexPulseDot.qml", {{"size", 8}}},
        {"VorlanexCheckPop.qml", {{"trigger", 3}}},
        {"VorlanexRollingNumber.qml", {{"value", 9}}},
        {"VorlanexAppear.qml", {{"index", 40}}},
        {"VorlanexShimmer.qml", {}},
        {"VorlanexBeamBackground.qml", {}},
        {"VorlanexOnboardingTheme.qml", {}},
        {"VorlanexOnboardingShell.qml", {{"pageCount", 3}, {"page", 1}, {"finishTitle", "Done"}}},
        {"VorlanexOnboardingView.qml",
         {{"model", QVariant::fromValue(&onboarding)}, {"content", QVariant::fromValue(onboardingContent)}}},
        {"OnboardingIcon.qml", {{"systemImage", "bell"}}},
        {"OnboardingSeparator.qml", {}},
        {"OnboardingButton.qml", {{"text", "Allow"}, {"primary", true}, {"help", "Allow for Notifications"}}},
        {"OnboardingPermissionRow.qml", {{"row", onboarding.rows().value(0)}}},
        {"VorlanexBusyIndicator.qml", {{"running", true}}},
        {"VorlanexComboBox.qml", {{"model", QStringList{"Lock the Screen", "Run a Shell Command"}}}},
        {"VorlanexDialog.qml", {{"title", "Reset All Settings?"}}},
        {"VorlanexDialogButtonBox.qml", {}},
        {"VorlanexFieldBackground.qml", {{"hot", true}, {"ring", true}}},
        {"VorlanexMenu.qml", {}},
        {"VorlanexMenuItem.qml", {{"text", "Remove"}, {"checkable", true}, {"checked", true}}},
        {"VorlanexMenuSeparator.qml", {}},
        {"VorlanexPopup.qml", {}},
        {"VorlanexPopupBackground.qml", {}},
        {"VorlanexScrollBar.qml", {{"policy", 2}}},
        {"VorlanexScrollView.qml", {}},
        {"VorlanexSpinBox.qml", {{"from", 1}, {"to", 120}, {"value", 10}}},
        {"VorlanexSwitch.qml", {{"text", "Automatic"}, {"checked", true}}},
        {"VorlanexTextField.qml", {{"placeholderText", "e.g. 15m, 30m, 1h"}}},
        {"VorlanexToolTip.qml", {{"text", "Ends your session."}}},
    };
    // The resource directory is listed with a ":/" path, while the engine needs the "qrc:/" form
    // of the same place, built below from each bare name.
    const auto files = QDir(QStringLiteral(":/qt/qml/Vorlanex")).entryList({QStringLiteral("*.qml")});
    // With an empty list the loop would run no checks and the test would pass for nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        // ASSERT leaves the test here, so the lookups with at() further down cannot throw. It also
        // means that the files after the missing one are not tried in that run.
        ASSERT_TRUE(properties.count(file)) << "a QML file without a load case";
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/") + file));
        // The helper can only hand back a QQuickItem, so files with another kind of root object
        // are created directly and owned by a unique_ptr. A new file of that kind has to be added
        // to this condition.
        if (file == "SoftNumberAnimation.qml" || file == "SoftAppearTransition.qml" ||
            file == "VorlanexOnboardingTheme.qml" || file == "VorlanexDialog.qml" || file == "VorlanexMenu.qml" ||
            file == "VorlanexPopup.qml" || file == "VorlanexToolTip.qml") {  // not items
            std::unique_ptr<QObject> animation(component.createWithInitialProperties(properties.at(file)));
            EXPECT_NE(animation, nullptr) << component.errorString().toStdString();
            if (animation) {
                EXPECT_EQ(beamwisp::test::stockControls(animation.get()), QStringList());
            }
            continue;
        }
        QQuickItem* view = make(component, properties.at(file));
        // EXPECT records the failure and goes on, so the other files are still tried; that is why
        // the null check below is needed.
        EXPECT_NE(view, nullptr);
        // Every control takes the program's look: none of the stock style's is left.
        if (view) {
            EXPECT_EQ(beamwisp::test::stockControls(view), QStringList());
        }
    }
    // Choosing a fixed theme redraws the section in place without warnings.
    model.chooseTheme("nord");
    // Delivers events the theme change may have queued, so that late effects happen while the test
    // is still running.
    QCoreApplication::processEvents();
}

// A scope set on an item holds for its subtree, follows later changes and leaves the rest alone.
TEST_F(QmlTest, ThemeScopeOverridesASubtree) {
    // The root copies what its inner items see into plain properties that the test can read. The
    // grandchild sits two levels below the scoped item and sets nothing itself, so its colours can
    // only come down through the tree.
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Vorlanex
        Item {
            id: root
            readonly property color outside: sibling.ThemeScope.colors.text
            readonly property color inside: grandchild.ThemeScope.colors.background
            readonly property bool insideDark: grandchild.ThemeScope.dark
            Item { id: sibling }
            Item { id: scoped; objectName: "scoped"; ThemeScope.themeID: "midnight"; Item { Item { id: grandchild } } }
        }
    )",
                      QUrl());
    QQuickItem* root = make(component);
    ASSERT_NE(root, nullptr);
    // The scope has set only a theme so far. The dark flag below still reads false although this
    // background is nearly black: it follows the appearance, not how dark the theme looks.
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x0B0E14));
    EXPECT_FALSE(root->property("insideDark").toBool());

    auto* scoped = root->findChild<QQuickItem*>(QStringLiteral("scoped"));
    // Fetches the scope that the QML above already attached to the item, so the changes below act
    // on the live subtree instead of on a new object.
    auto* scope = qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(scoped));
    AppearanceEnvironment dark(desktop, true);
    scope->setEnvironment(&dark);
    scope->setThemeID(QStringLiteral("graphite"));
    EXPECT_TRUE(root->property("insideDark").toBool());
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x1A1A1C));

    // Outside the scope: the store's theme in the store's appearance.
    store.setThemeID("paper");
    EXPECT_EQ(root->property("outside").value<QColor>(), hexColor(0x2B2722));
    // The scope names its own theme, so the store's change to "paper" stops at its edge.
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x1A1A1C));
    // The environment is a local and dies with this function, while the items live until the
    // fixture drops the window. The scope must let go of it first, so nothing between setting it
    // and this line may return early.
    scope->setEnvironment(nullptr);
}

// The Appearance section's mode picker is the glass segmented control, as the settings' other
// pickers are: it shows the store's mode, follows it when it changes elsewhere, writes a choice to
// the store, and stands disabled under a theme of one appearance. No label beside it repeats the
// section's header, which is its accessible name.
TEST_F(QmlTest, TheAppearancePickerIsTheSegmentedControl) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/VorlanexAppearanceSettings.qml")));
    QQuickItem* section = make(component, {{"model", QVariant::fromValue(&model)}});
    ASSERT_NE(section, nullptr);
    auto* picker = section->findChild<QQuickItem*>(QStringLiteral("modePicker"));
    ASSERT_NE(picker, nullptr);
    // Types defined in QML get a generated class name, the file's name followed by "_QMLTYPE" and
    // a number, so only the start can be compared.
    EXPECT_TRUE(QString::fromLatin1(picker->metaObject()->className()).startsWith("SoftSegmented_QMLTYPE"))
        << picker->metaObject()->className();
    EXPECT_EQ(picker->property("options").toStringList(), (QStringList{"System", "Light", "Dark"}));
    EXPECT_EQ(picker->property("selection").toString(), "System");

    store.setMode(VorlanexAppearanceMode::dark);
    EXPECT_EQ(picker->property("selection").toString(), "Dark");
    // The argument is an index into the options: 0 is System, 1 Light, 2 Dark. It goes in as a
    // QVariant because that is how a QML function takes an untyped parameter.
    QMetaObject::invokeMethod(picker, "choose", Q_ARG(QVariant, 1));
    EXPECT_EQ(store.mode(), VorlanexAppearanceMode::light);
    EXPECT_EQ(picker->property("selection").toString(), "Light");
    // An assignment in QML cuts the binding on the property it writes. This change after the
    // choice shows that the picker is still tied to the store.
    store.setMode(VorlanexAppearanceMode::system);
    EXPECT_EQ(picker->property("selection").toString(), "System") << "follows the store after a choice";

    EXPECT_TRUE(picker->isEnabled());
    // "nord" comes in one appearance and "system" in both; going back checks that the picker does
    // not stay disabled.
    model.chooseTheme("nord");
    EXPECT_FALSE(picker->isEnabled());
    model.chooseTheme("system");
    EXPECT_TRUE(picker->isEnabled());

    // Qt's accessibility cache owns the interface, so it is not deleted here.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(picker);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), "Appearance");
    // The section's own header is the one expected match. A label with the same text beside the
    // picker would make the count 2.
    int headers = 0;
    for (auto* text : section->findChildren<QQuickItem*>())
        if (text->inherits("QQuickText") && text->isVisible() && text->property("text") == "Appearance") ++headers;
    EXPECT_EQ(headers, 1);
}

// A library view that takes the program's theme only where the program adopted the themes decides
// so when it is built, and keeps to it.
TEST_F(QmlTest, AViewThemedIfAdoptedIsUnthemedWhenBuiltBeforeTheProgramAdopted) {
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Vorlanex
        Item {
            readonly property string theme: inner.ThemeScope.themeID
            ThemeScope.themedIfAdopted: true
            Item { id: inner }
        }
    )",
                      QUrl());
    // Set before either object exists, so "system" below cannot simply be the theme the store
    // started with.
    store.setThemeID("midnight");
    // This flag is static and outlives the fixture. It is set to true again before the first
    // ASSERT can leave the test. The same component is created once under each value, so the flag
    // is the only difference between the two objects.
    VorlanexThemeStore::adoptedByApp = false;
    std::unique_ptr<QObject> unthemed(component.create());
    VorlanexThemeStore::adoptedByApp = true;
    std::unique_ptr<QObject> themed(component.create());
    ASSERT_TRUE(unthemed && themed) << component.errorString().toStdString();
    EXPECT_EQ(unthemed->property("theme").toString(), "system");
    EXPECT_EQ(themed->property("theme").toString(), "midnight");
    // A later change reaches only the object built after adoption; the other does not look at the
    // flag again.
    store.setThemeID("paper");
    EXPECT_EQ(unthemed->property("theme").toString(), "system");
    EXPECT_EQ(themed->property("theme").toString(), "paper");
}

}  // namespace
}  // namespace vorlanex

namespace vorlanex {
namespace {

// One pixel per component state, drawn by the software renderer offscreen.
class ComponentPixelTest : public QmlTest {
protected:
    // The component is local and gone on return; the item it created does not depend on it.
    QQuickItem* place(const char* file, const QVariantMap& properties, QRectF geometry) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/") + file));
        return place(component, properties, geometry);
    }
    // A small composition of components, written in QML.
    QQuickItem* placeQml(const char* source, QRectF geometry, const QVariantMap& properties = {}) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nimport Vorlanex\n") + source, QUrl());
        return place(component, properties, geometry);
    }
    // The size is set after creation and replaces the item's implicit one. The black window
    // matters to the colour checks: anything drawn at opacity a over it shows each channel
    // multiplied by a. Waiting until the window is exposed comes last, so that later grabs and
    // pointer events meet a window on show.
    QQuickItem* place(QQmlComponent& component, const QVariantMap& properties, QRectF geometry) {
        QQuickItem* item = make(component, properties);
        if (!item) return nullptr;
        views.window->resize(200, 100);
        views.window->setColor(Qt::black);
        item->setPosition(geometry.topLeft());
        item->setSize(geometry.size());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(views.window.get(), beamwisp::test::patienceMilliseconds));
        return item;
    }
    // Draws the item's subtree with reduce motion on.
    void reduceMotion(QQuickItem* item) {
        // The third flag is reduce motion. The scope is given the address of this environment, so
        // it is a member and not a local.
        reduced.setDesktop({false, false, true, false});
        qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(item))->setEnvironment(&reduced);
    }
    // Derived members die before the base destructor runs, so the base's own reset would come too
    // late: the items would outlive the environment declared below. After this, that reset has
    // nothing left to do.
    ~ComponentPixelTest() override { views.window.reset(); }

    AppearanceEnvironment reduced;
    // Each call moves animations on by 400 ms before it grabs, so it suits settled states only. A
    // check on the first frame has to grab the window directly.
    QColor pixel(QPoint at) {
        beamwisp::test::playAnimations(std::chrono::milliseconds(400));  // let springs settle
        return views.window->grabWindow().pixelColor(at);
    }
    // Allows 3 steps of 255 per channel for rounding in blending and at edges. Alpha is not
    // compared.
    static void expectNear(const QColor& actual, const QColor& expected) {
        EXPECT_NEAR(actual.red(), expected.red(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.green(), expected.green(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.blue(), expected.blue(), 3) << actual.name().toStdString();
    }
};

TEST_F(ComponentPixelTest, QuietButtonTurnsDarkerUnderThePointer) {
    ASSERT_NE(place("VorlanexButton.qml", {{"text", "Go"}}, {20, 20, 120, 40}), nullptr);
    // The button covers x 20 to 140 and y 20 to 60, so this point lies 6 inside its left edge at
    // mid-height, away from the centred label.
    expectNear(pixel({26, 40}), hexColor(0xF4F4F5));
    QTest::mouseMove(views.window.get(), QPoint(80, 40));
    expectNear(pixel({26, 40}), hexColor(0xE4E4E7));
}

TEST_F(ComponentPixelTest, DisabledProminentButtonIsTheAccentAtReducedOpacity) {
    ASSERT_NE(place("VorlanexButton.qml", {{"text", "Go"}, {"prominent", true}, {"enabled", false}}, {20, 20, 120, 40}),
              nullptr);
    QTest::mouseMove(views.window.get(), QPoint(80, 40));  // no hover layer while disabled
    const QColor accent = VorlanexAccent::defaultValue().solid();
    // Over black, a channel of 200 at opacity 0.45 comes out as 90.
    expectNear(pixel({26, 40}), QColor::fromRgbF(accent.redF() * 0.45f, accent.greenF() * 0.45f,
                                                 accent.blueF() * 0.45f));  // over black
}

TEST_F(ComponentPixelTest, LiftingCardRisesUnderThePointer) {
    QQuickItem* card = place("VorlanexCard.qml", {}, {20, 20, 160, 60});
    ASSERT_NE(card, nullptr);
    // The card's top edge is at y 20, so this point is just above it. It shows the window while
    // the card rests, where a black shadow cannot be seen, and the card's white once it has risen.
    expectNear(pixel({100, 19}), Qt::black);
    QTest::mouseMove(views.window.get(), QPoint(100, 50));
    const QColor lifted = pixel({100, 19});
    EXPECT_TRUE(card->property("lifted").toBool());
    expectNear(lifted, Qt::white);
}

// An enabled prominent button and a card, lifted or not, stand on two black shadows, darker in the
// dark scheme; a quiet or disabled button on none.
TEST_F(ComponentPixelTest, ProminentButtonsAndCardsCastTwoShadows) {
    struct ShadowCase {
        const char* name;
        const char* file;
        QVariantMap properties;
        bool shadowed;
    };
    const ShadowCase cases[] = {
        {"an enabled prominent button", "VorlanexButton.qml", {{"text", "Go"}, {"prominent", true}}, true},
        {"a quiet button", "VorlanexButton.qml", {{"text", "Go"}}, false},
        {"a disabled prominent button",
         "VorlanexButton.qml",
         {{"text", "Go"}, {"prominent", true}, {"enabled", false}},
         false},
        {"a card that never lifts", "VorlanexCard.qml", {{"lifts", false}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Owning the item deletes it at the end of each pass, so the next case starts without the
        // last one in the window.
        std::unique_ptr<QQuickItem> item(place(c.file, c.properties, {20, 10, 160, 40}));
        ASSERT_NE(item, nullptr);
        auto* shadow = item->findChild<QQuickItem*>(QStringLiteral("shadow"));
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->isVisible(), c.shadowed);
        // Drawn under the surface, the wide shadow 12 down and blurred by 32.
        EXPECT_LT(shadow->z(), 0);
        // The values are checked for the unshadowed cases too: there the shadow is hidden, not set
        // to nothing.
        const auto drawn = shadow->property("shadow").value<SoftShadowValue>();
        EXPECT_DOUBLE_EQ(drawn.ambient.y, 12);
        EXPECT_DOUBLE_EQ(drawn.ambient.radius, 32);
        // The margin covers rounding of the stored alpha: in 8 bits, 0.09 becomes 23/255, about
        // 0.0902.
        EXPECT_NEAR(drawn.ambient.color.alphaF(), 0.09, 0.005);
        EXPECT_NEAR(drawn.contact.color.alphaF(), 0.04, 0.005);
    }
    // Each triple is opacity, blur radius and offset downwards, the contact shadow first and the
    // ambient one second.
    const SoftShadow light = VorlanexFlat::shadow(false), dark = VorlanexFlat::shadow(true);
    EXPECT_EQ(light, (SoftShadow{{0.04, 2, 1}, {0.09, 32, 12}}));
    EXPECT_EQ(dark, (SoftShadow{{0.2, 2, 1}, {0.35, 32, 12}}));
}

TEST_F(ComponentPixelTest, EmptyStateTileIsTheAccentTint) {
    QQuickItem* empty = place("VorlanexEmptyState.qml",
                              {{"systemImage", "clock"}, {"title", "Nothing"}, {"message", "Yet."}}, {0, 0, 200, 100});
    ASSERT_NE(empty, nullptr);
    // The helper leaves the window 100 high, so both window and item are made taller to give the
    // tile, title and message room.
    views.window->resize(200, 240);
    empty->setHeight(240);
    auto* tile = empty->findChild<QQuickItem*>(QStringLiteral("tile"));
    ASSERT_NE(tile, nullptr);
    // Lets the new height and running animations take effect before the tile's position is read.
    beamwisp::test::playAnimations(std::chrono::milliseconds(100));
    const QPoint edge = tile->mapToScene(QPointF(5, 32)).toPoint();  // beside the symbol
    const QColor accent = VorlanexAccent::defaultValue().solid();
    expectNear(pixel(edge), QColor::fromRgbF(accent.redF() * 0.12f, accent.greenF() * 0.12f, accent.blueF() * 0.12f));
}

// A long message wraps onto centred lines no wider than 320, or than the space inside the padding.
TEST_F(ComponentPixelTest, EmptyStateMessageWraps) {
    const QString message = QString("Sessions you start from the panel show up here. ").repeated(4);
    QQuickItem* empty = place("VorlanexEmptyState.qml",
                              {{"systemImage", "clock"}, {"title", "Nothing"}, {"message", message}}, {0, 0, 600, 400});
    ASSERT_NE(empty, nullptr);
    auto* text = empty->findChild<QQuickItem*>(QStringLiteral("message"));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->width(), 320);
    EXPECT_GT(text->property("lineCount").toInt(), 1);
    // Half of the text's 320 is 160, which must fall on the middle of the 600 wide item.
    EXPECT_DOUBLE_EQ(text->mapToItem(empty, QPointF(160, 0)).x(), 300);  // centred
    empty->setWidth(256);
    // 256 less 28 of padding on each side leaves 200, now below the cap of 320.
    EXPECT_DOUBLE_EQ(text->width(), 200);
}

TEST_F(ComponentPixelTest, TintedPillIsTheAccentOnAFaintCapsule) {
    QQuickItem* pill =
        place("VorlanexPill.qml", {{"text", "On"}, {"systemImage", "sparkles"}, {"tinted", true}}, {20, 20, 0, 0});
    ASSERT_NE(pill, nullptr);
    // The implicit size is known only once the pill exists, so it is placed with no size and given
    // one here.
    pill->setSize({pill->implicitWidth(), pill->implicitHeight()});
    const QColor accent = VorlanexAccent::defaultValue().solid();
    EXPECT_EQ(pill->property("foreground").value<QColor>(), accent);
    // Three in from the left edge at mid-height: inside the capsule's round end, and before the
    // symbol.
    expectNear(pixel({22 + 1, 20 + int(pill->height() / 2)}),
               QColor::fromRgbF(accent.redF() * 0.12f, accent.greenF() * 0.12f, accent.blueF() * 0.12f));
}

TEST_F(ComponentPixelTest, PulsingDotUnderReduceMotionIsAPlainDot) {
    QQuickItem* dot = place("VorlanexPulseDot.qml", {{"size", 20}, {"color", QColor(Qt::white)}}, {20, 20, 40, 40});
    ASSERT_NE(dot, nullptr);
    reduceMotion(dot);
    // The item is 40 wide at x 20, so its middle is at 40. The dot is 20 across and ends at x 50;
    // the second point, at 54, lies just outside it.
    expectNear(pixel({40, 40}), Qt::white);  // the dot
    // The halo rests at the dot's size, 35 % of 90 % white, hidden behind it: nothing beside it.
    expectNear(pixel({40 + 14, 40}), Qt::black);
}

TEST_F(ComponentPixelTest, CheckMarkStaysHiddenUntilTheTriggerChanges) {
    QQuickItem* pop = place("VorlanexCheckPop.qml", {{"trigger", 0}, {"color", QColor(Qt::white)}}, {20, 20, 18, 18});
    ASSERT_NE(pop, nullptr);
    reduceMotion(pop);  // shown at once, without a spring
    // The item is 18 wide at x 20, which puts the ring's middle at 29. Being created with a
    // trigger of 0 does not count as a change.
    expectNear(pixel({29, 23}), Qt::black);
    pop->setProperty("trigger", 1);
    EXPECT_TRUE(pop->property("shown").toBool());
    expectNear(pixel({29, 23}), Qt::white);  // the ring's top
}

TEST_F(ComponentPixelTest, RollingNumberShowsTheNewValueInTabularDigits) {
    QQuickItem* number = place("VorlanexRollingNumber.qml", {{"value", 9}}, {20, 20, 0, 0});
    ASSERT_NE(number, nullptr);
    auto* current = number->findChild<QQuickItem*>(QStringLiteral("current"));
    ASSERT_NE(current, nullptr);
    // Measured now because the same label shows "10" later.
    const double oneDigit = current->implicitWidth();
    number->setProperty("value", 10);
    EXPECT_EQ(number->property("direction").toInt(), 1);  // rolls up
    beamwisp::test::playAnimations(std::chrono::milliseconds(400));
    EXPECT_EQ(current->property("text").toString(), "10");
    // With proportional digits a 1 is usually narrower than a 9, and the width would not be
    // exactly double.
    EXPECT_DOUBLE_EQ(current->implicitWidth(), 2 * oneDigit);
}

TEST_F(ComponentPixelTest, AppearUnderReduceMotionShowsItsContentAtOnce) {
    // Set before the item exists, and passed in as an initial property, because reduceMotion() can
    // only act on an item already created, after its entrance may have begun. For the same reason
    // the check grabs the window directly instead of letting pixel() play 400 ms first.
    reduced.setDesktop({false, false, true, false});
    QQuickItem* appear = placeQml(R"(
        Item {
            required property AppearanceEnvironment reduced
            ThemeScope.environment: reduced
            VorlanexAppear { index: 40; Rectangle { width: 40; height: 40; color: "white" } }
        })",
                                  {20, 20, 40, 40}, {{"reduced", QVariant::fromValue(&reduced)}});
    ASSERT_NE(appear, nullptr);
    // Before its delay of 0.48 s has passed.
    expectNear(views.window->grabWindow().pixelColor(40, 40), Qt::white);
}

// A shimmer leaves its content as it is, a beam background draws nothing, and a section header's
// trailing item sits at its right end.
TEST_F(ComponentPixelTest, ShimmerBeamAndHeaderTrailing) {
    QQuickItem* sheet = placeQml(R"(
        Item {
            VorlanexBeamBackground { anchors.fill: parent }
            VorlanexShimmer { x: 0; y: 0; Rectangle { width: 20; height: 20; color: "white" } }
            VorlanexSectionHeader {
                objectName: "header"; x: 0; y: 40; width: 200; title: "recent"
                Rectangle { width: 10; height: 10; color: "white" }
            }
        })",
                                 {0, 0, 200, 100});
    ASSERT_NE(sheet, nullptr);
    // The three points are inside the shimmer's 20 × 20 square, right of it where only the beam
    // background lies, and in the header's trailing square, which fills x 190 to 200.
    expectNear(pixel({10, 10}), Qt::white);
    expectNear(pixel({60, 10}), Qt::black);
    expectNear(pixel({195, 45}), Qt::white);
    EXPECT_EQ(sheet->findChild<QQuickItem*>(QStringLiteral("header"))->property("shownTitle").toString(), "RECENT");
}

}  // namespace
}  // namespace vorlanex
