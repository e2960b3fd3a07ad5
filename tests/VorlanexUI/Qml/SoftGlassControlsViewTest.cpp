#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace vorlanex {
namespace {

// Glass controls drawn by the software renderer offscreen, in an appearance of the test's own,
// driven by synthesized pointer and key events.
class SoftGlassControlsTest : public testing::Test {
protected:
    SoftGlassControlsTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
        views.engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName), new VorlanexSymbolProvider);
    }
    ~SoftGlassControlsTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // `body` inside an item drawn in `appearance`, over a white window of 320 × 200.
    QQuickItem* show(const QString& body, const Appearance& appearance = {}) {
        environment.setDesktop(appearance);
        QQmlComponent component(&views.engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Vorlanex\n"
                                         "Item { required property var environment; "
                                         "ThemeScope.environment: environment\n%1\n}")
                              .arg(body)
                              .toUtf8(),
                          QUrl());
        QQuickItem* root = views.make(component, {{"environment", QVariant::fromValue(&environment)}});
        if (!root) return nullptr;
        views.window->resize(320, 200);
        views.window->setColor(Qt::white);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(views.window.get(), beamwisp::test::patienceMilliseconds));
        QTest::mouseMove(views.window.get(), QPoint(310, 190));
        return root;
    }
    void reset() {
        views.window.reset();
        views.window = std::make_unique<QQuickWindow>();
    }
    QColor pixel(QPoint at) { return views.window->grabWindow().pixelColor(at); }
    // The first item of that name in the window's item tree (delegates are not QObject children).
    QQuickItem* named(const char* name, QQuickItem* from = nullptr) {
        if (!from) from = views.window->contentItem();
        if (from->objectName() == QLatin1String(name)) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = named(name, child)) return found;
        return nullptr;
    }
    static QPoint centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QPoint at) { QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, at); }
    // Springs settle within half a second; the reduced curve in 0.15 s.
    static void settle() { beamwisp::test::playAnimations(std::chrono::milliseconds(600)); }

    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    AppearanceEnvironment environment;
    beamwisp::test::QmlWindow views;
};

TEST_F(SoftGlassControlsTest, IconButtonDrawsItsSymbolInItsForeground) {
    ASSERT_NE(show("SoftIconButton { objectName: \"button\"; x: 20; y: 20; symbol: \"plus\"; text: \"Attach\" }"),
              nullptr);
    settle();
    auto* glyph = named("glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->property("status").toInt(), 1) << glyph->property("source").toString().toStdString();
    const QImage image = views.window->grabWindow();
    int darkest = 255;
    for (int y = 20; y < 48; ++y)
        for (int x = 20; x < 48; ++x) darkest = std::min(darkest, image.pixelColor(x, y).red());
    EXPECT_LT(darkest, 140);  // black at 0.55 over white, where the plus covers
}

// The entrance plays once, when the view first shows: hidden and shown again it stays; a new view
// plays it again.
TEST_F(SoftGlassControlsTest, AppearPlaysOncePerView) {
    QQuickItem* root =
        show("property bool on: true\n"
             "Loader { active: parent.on; sourceComponent: Component { SoftAppear { objectName: \"appear\"; "
             "x: 20; y: 20; delay: 0.1; Rectangle { width: 40; height: 40; color: \"black\" } } } }");
    ASSERT_NE(root, nullptr);
    auto* appear = named("appear");
    ASSERT_NE(appear, nullptr);
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    EXPECT_DOUBLE_EQ(appear->scale(), 0.96);
    beamwisp::test::playAnimations(std::chrono::milliseconds(60));  // still waiting out its delay
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    settle();
    EXPECT_NEAR(appear->opacity(), 1, 1e-6);
    EXPECT_NEAR(appear->scale(), 1, 1e-6);
    EXPECT_EQ(appear->width(), 40);  // the content's size, whatever the scale

    appear->setVisible(false);
    appear->setVisible(true);
    EXPECT_DOUBLE_EQ(appear->opacity(), 1);

    root->setProperty("on", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    root->setProperty("on", true);
    appear = named("appear");
    ASSERT_NE(appear, nullptr);
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    settle();
    EXPECT_NEAR(appear->opacity(), 1, 1e-6);
}

// Each size's height and padding; the keycap sits 6 after the title.
TEST_F(SoftGlassControlsTest, CapsuleSizes) {
    ASSERT_NE(show("Column { SoftCapsuleButton { objectName: \"small\"; text: \"Go\"; size: SoftCapsuleSize.Small }\n"
                   "SoftCapsuleButton { objectName: \"regular\"; text: \"Go\" }\n"
                   "SoftCapsuleButton { objectName: \"large\"; text: \"Go\"; size: SoftCapsuleSize.Large }\n"
                   "SoftCapsuleButton { objectName: \"keyed\"; text: \"Go\"; keycap: \"⌘K\" } }"),
              nullptr);
    struct Case {
        const char* name;
        double height, padding, fontSize;
    };
    const Case cases[] = {{"small", 24, 10, 12}, {"regular", 28, 12, 13}, {"large", 33, 16, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* button = named(c.name);
        EXPECT_DOUBLE_EQ(button->height(), c.height);
        EXPECT_DOUBLE_EQ(button->property("leftPadding").toDouble(), c.padding);
        EXPECT_DOUBLE_EQ(button->property("rightPadding").toDouble(), c.padding);
        EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), c.fontSize);  // 13.5 in whole pixels
        auto* content = button->property("contentItem").value<QQuickItem*>();
        EXPECT_DOUBLE_EQ(button->width(), content->implicitWidth() + 2 * c.padding);
    }
    QQuickItem* keycap = named("keycap", named("keyed"));
    EXPECT_TRUE(keycap->isVisible());
    QQuickItem* title = keycap->parentItem()->childItems().at(0);
    EXPECT_DOUBLE_EQ(keycap->x() - (title->x() + title->width()), 6);
    EXPECT_EQ(keycap->property("font").value<QFont>().pixelSize(), 11);
    EXPECT_DOUBLE_EQ(keycap->opacity(), 0.55);
    EXPECT_FALSE(named("keycap", named("regular"))->isVisible());
}

// The whole capsule takes clicks, its corners outside the capsule and a disabled capsule none.
TEST_F(SoftGlassControlsTest, CapsuleClicksAndDisabled) {
    QQuickItem* root = show("property int clicks: 0\n"
                            "SoftCapsuleButton { objectName: \"button\"; x: 20; y: 20; width: 120; text: \"Go\"; "
                            "onClicked: parent.clicks++ }");
    ASSERT_NE(root, nullptr);
    click({24, 34});  // near the left end, on the capsule
    click({130, 34});
    click({21, 21});  // the bounding box's corner, outside the capsule
    EXPECT_EQ(root->property("clicks").toInt(), 2);
    named("button")->setEnabled(false);
    QTest::mouseMove(views.window.get(), QPoint(80, 34));
    click({80, 34});
    EXPECT_EQ(root->property("clicks").toInt(), 2);
    settle();
    EXPECT_DOUBLE_EQ(named("button")->opacity(), 0.45);
    EXPECT_FALSE(named("button")->property("look").value<QVariant>().isNull());
}

// Held down, a capsule shrinks to 0.97 (dims to 0.8 under reduce motion); an icon button
// shrinks too, but under reduce motion neither shrinks nor dims.
TEST_F(SoftGlassControlsTest, PressedScaleAndOpacity) {
    struct Case {
        const char* name;
        const char* body;
        bool reduceMotion;
        double scale, opacity;
    };
    const Case cases[] = {
        {"capsule", "SoftCapsuleButton { objectName: \"button\"; x: 20; y: 20; text: \"Go\" }", false, 0.97, 1},
        {"capsule, reduce motion", "SoftCapsuleButton { objectName: \"button\"; x: 20; y: 20; text: \"Go\" }", true, 1,
         0.8},
        {"icon", "SoftIconButton { objectName: \"button\"; x: 20; y: 20; symbol: \"plus\" }", false, 0.97, 1},
        {"icon, reduce motion", "SoftIconButton { objectName: \"button\"; x: 20; y: 20; symbol: \"plus\" }", true, 1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(show(c.body, {false, false, c.reduceMotion, false}), nullptr);
        QQuickItem* button = named("button");
        QTest::mousePress(views.window.get(), Qt::LeftButton, {}, QPoint(34, 34));
        settle();
        EXPECT_TRUE(button->property("pressed").toBool());
        EXPECT_NEAR(button->scale(), c.scale, 1e-6);
        EXPECT_NEAR(button->opacity(), c.opacity, 1e-6);
        QTest::mouseRelease(views.window.get(), Qt::LeftButton, {}, QPoint(34, 34));
        settle();
        EXPECT_NEAR(button->scale(), 1, 1e-6);
        EXPECT_NEAR(button->opacity(), 1, 1e-6);
        reset();
    }
}

// An icon button without a resting fill has no background until the pointer comes; disabled,
// it stays bare under the pointer and is drawn at 0.4.
TEST_F(SoftGlassControlsTest, IconButtonFillFollowsThePointerWhileEnabled) {
    ASSERT_NE(show("SoftIconButton { objectName: \"button\"; x: 20; y: 20; cornerRadius: 8 }"), nullptr);
    settle();
    EXPECT_EQ(pixel({22, 34}), QColor(Qt::white));
    QTest::mouseMove(views.window.get(), QPoint(34, 34));
    settle();
    EXPECT_NEAR(pixel({22, 34}).red(), 255 * 0.9, 3);  // black at 0.10
    EXPECT_EQ(pixel({20, 20}), QColor(Qt::white));     // a rounded square: its corner stays clear
    named("button")->setEnabled(false);
    QTest::mouseMove(views.window.get(), QPoint(35, 34));
    settle();
    EXPECT_EQ(pixel({22, 34}), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(named("button")->opacity(), 0.4);
}

// Space on a focused capsule clicks it; the keycap is left out of what is read aloud.
TEST_F(SoftGlassControlsTest, KeyboardAndAccessibility) {
    QQuickItem* root = show("property int clicks: 0\n"
                            "SoftCapsuleButton { objectName: \"button\"; focus: true; text: \"Drop\"; keycap: \"↩\"; "
                            "onClicked: parent.clicks++ }");
    ASSERT_NE(root, nullptr);
    named("button")->forceActiveFocus();
    QTest::keyClick(views.window.get(), Qt::Key_Space);
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    QQmlComponent check(&views.engine);
    check.setData("import QtQuick\nQtObject { required property Item button; required property Item keycap\n"
                  "readonly property int role: button.Accessible.role\n"
                  "readonly property string name: button.Accessible.name\n"
                  "readonly property bool hidden: keycap.Accessible.ignored }",
                  QUrl());
    std::unique_ptr<QObject> probe(check.createWithInitialProperties(
        {{"button", QVariant::fromValue(named("button"))}, {"keycap", QVariant::fromValue(named("keycap"))}}));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->property("role").toInt(), 0x2B);  // QAccessible::Button
    EXPECT_EQ(probe->property("name").toString(), "Drop");
    EXPECT_TRUE(probe->property("hidden").toBool());
}

class SoftSegmentedTest : public SoftGlassControlsTest {
protected:
    QQuickItem* segmented(const QString& properties, const Appearance& appearance = {}) {
        QQuickItem* root = show(
            QStringLiteral("SoftSegmented { objectName: \"control\"; x: 20; y: 20; %1 }").arg(properties), appearance);
        return root ? named("control") : nullptr;
    }
    QQuickItem* segment(int index) { return named("control")->childItems().last()->childItems().at(index); }
};

TEST_F(SoftSegmentedTest, SizeComesFromTheLabels) {
    QQuickItem* control = segmented("options: [40, 50, 60]; selection: 40\n"
                                    "label: Component { Item { implicitWidth: parent.option; implicitHeight: 14 } }");
    ASSERT_NE(control, nullptr);
    EXPECT_DOUBLE_EQ(control->width(), 232);
    EXPECT_DOUBLE_EQ(control->height(), 32);
    EXPECT_DOUBLE_EQ(segment(1)->x(), 64 + 2);
    EXPECT_DOUBLE_EQ(segment(1)->height(), 26);
    reset();
    control = segmented("options: []");
    ASSERT_NE(control, nullptr);
    EXPECT_DOUBLE_EQ(control->width(), 6);
    EXPECT_DOUBLE_EQ(control->height(), 6);
}

// The selected segment's click writes nothing; another's sets the selection and the pill slides
// there with the selection spring.
TEST_F(SoftSegmentedTest, ChoosingASegment) {
    QQuickItem* control = segmented("options: [\"Day\", \"Week\", \"Month\"]; selection: \"Day\"");
    ASSERT_NE(control, nullptr);
    QSignalSpy written(control, SIGNAL(selectionChanged()));
    QQuickItem* pill = named("pill");
    settle();
    EXPECT_TRUE(pill->isVisible());
    EXPECT_DOUBLE_EQ(pill->x(), 3);
    click(centreOf(segment(0)));
    EXPECT_EQ(written.count(), 0);
    EXPECT_EQ(control->property("selection").toString(), "Day");

    click(centreOf(segment(2)));
    EXPECT_EQ(written.count(), 1);
    EXPECT_EQ(control->property("selection").toString(), "Month");
    beamwisp::test::playAnimations(std::chrono::milliseconds(50));
    const double target = 3 + segment(2)->x();
    EXPECT_GT(pill->x(), 3);  // on its way
    EXPECT_LT(pill->x(), target);
    settle();
    EXPECT_NEAR(pill->x(), target, 1e-6);
    EXPECT_NEAR(pill->width(), segment(2)->width(), 1e-6);

    // A change from outside moves the pill at once.
    control->setProperty("selection", "Week");
    EXPECT_NEAR(pill->x(), 3 + segment(1)->x(), 1e-6);
}

// The hover wash shows under unselected segments only.
TEST_F(SoftSegmentedTest, HoverWashOnlyOnUnselectedSegments) {
    ASSERT_NE(segmented("options: [\"Day\", \"Week\"]; selection: \"Day\""), nullptr);
    QTest::mouseMove(views.window.get(), centreOf(segment(0)));
    settle();
    EXPECT_DOUBLE_EQ(named("wash", segment(0))->opacity(), 0);
    QTest::mouseMove(views.window.get(), centreOf(segment(1)));
    settle();
    EXPECT_NEAR(named("wash", segment(1))->opacity(), 1, 1e-6);
    EXPECT_DOUBLE_EQ(named("wash", segment(1))->property("radius").toDouble(), 13);
}

// A selection outside the options shows no pill and every label at its unselected opacity;
// choosing a segment then shows the pill there.
TEST_F(SoftSegmentedTest, SelectionOutsideTheOptions) {
    QQuickItem* control = segmented("options: [\"Day\", \"Week\"]; selection: \"Year\"", {false, true, false, false});
    ASSERT_NE(control, nullptr);
    settle();
    EXPECT_FALSE(named("pill")->isVisible());
    for (int i = 0; i < 2; ++i) {
        const QColor label = named("control")->property("selectedIndex").toInt() == i ? QColor()
                                                                                      : segment(i)
                                                                                            ->property("contentItem")
                                                                                            .value<QQuickItem*>()
                                                                                            ->childItems()
                                                                                            .at(0)
                                                                                            ->property("item")
                                                                                            .value<QQuickItem*>()
                                                                                            ->property("color")
                                                                                            .value<QColor>();
        EXPECT_NEAR(label.alphaF(), 0.72, 0.004);
    }
    click(centreOf(segment(1)));
    settle();
    EXPECT_EQ(control->property("selection").toString(), "Week");
    EXPECT_TRUE(named("pill")->isVisible());
    EXPECT_TRUE(named("pillBorder")->isVisible());  // increased contrast
}

// Under reduce motion the pills cross-fade in place over 0.15 s; the sliding pill stays away.
TEST_F(SoftSegmentedTest, ReduceMotionCrossFades) {
    QQuickItem* control = segmented("options: [\"Day\", \"Week\"]; selection: \"Day\"", {false, false, true, false});
    ASSERT_NE(control, nullptr);
    settle();
    EXPECT_FALSE(named("pill")->isVisible());
    QQuickItem* first = named("fadingPill", segment(0));
    QQuickItem* second = named("fadingPill", segment(1));
    EXPECT_DOUBLE_EQ(first->opacity(), 1);
    EXPECT_DOUBLE_EQ(second->opacity(), 0);
    click(centreOf(segment(1)));
    beamwisp::test::playAnimations(std::chrono::milliseconds(60));
    EXPECT_GT(first->opacity(), 0);
    EXPECT_LT(second->opacity(), 1);
    settle();
    EXPECT_DOUBLE_EQ(first->opacity(), 0);
    EXPECT_DOUBLE_EQ(second->opacity(), 1);
}

// The accessory row is 28 high with nothing in it, and its gap never under 8; Return in the
// field submits once, and typing reaches the caller.
TEST_F(SoftGlassControlsTest, InputDock) {
    QQuickItem* root = show("property int submits: 0\nproperty string note: \"\"\n"
                            "SoftInputDock { objectName: \"dock\"; width: 300; surface: SoftDockSurface.Inset\n"
                            "  SoftDockTextField { objectName: \"field\"; placeholder: \"Note\"; text: root.note; "
                            "    onTextEdited: root.note = text; onSubmit: root.submits++ } }\n"
                            "id: root");
    ASSERT_NE(root, nullptr);
    QQuickItem* row = named("accessories");
    EXPECT_DOUBLE_EQ(row->height(), 28);
    EXPECT_GE(named("gap")->width(), 8);
    QQuickItem* field = named("field");
    EXPECT_DOUBLE_EQ(field->mapToItem(named("dock"), QPointF(0, 0)).x(), 16 + 6);
    EXPECT_DOUBLE_EQ(field->width(), 300 - 2 * 16 - 2 * 6);
    field->forceActiveFocus();
    QTest::keyClick(views.window.get(), Qt::Key_H);
    QTest::keyClick(views.window.get(), Qt::Key_I);
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_EQ(root->property("note").toString(), "hi");
    EXPECT_EQ(root->property("submits").toInt(), 1);

    reset();
    ASSERT_NE(show("SoftInputDock { width: 60\n"
                   "  leading: [Rectangle { width: 40; height: 20 }]\n"
                   "  trailing: [Rectangle { width: 40; height: 20 }] }"),
              nullptr);
    EXPECT_GE(named("gap")->width(), 8);
    EXPECT_DOUBLE_EQ(named("accessories")->height(), 28);
}

// Under reduce transparency the inset well is the opaque card colour; otherwise a white wash.
TEST_F(SoftGlassControlsTest, InsetDockWell) {
    ASSERT_NE(
        show("SoftInputDock { x: 20; y: 20; width: 200; surface: SoftDockSurface.Inset }", {false, false, false, true}),
        nullptr);
    views.window->setColor(Qt::black);
    settle();
    EXPECT_EQ(pixel({120, 60}), QColor(Qt::white));
    reset();
    ASSERT_NE(show("SoftInputDock { x: 20; y: 20; width: 200; surface: SoftDockSurface.Inset }"), nullptr);
    views.window->setColor(Qt::black);
    settle();
    EXPECT_NEAR(pixel({120, 60}).red(), 255 * 0.62, 3);
}

class SoftGlassCatalogTest : public SoftGlassControlsTest {
protected:
    QQuickItem* catalog(const Appearance& appearance = {}) {
        QQuickItem* root = show("SoftGlassCatalog { objectName: \"catalog\" }", appearance);
        views.window->resize(640, 900);
        QQuickItem* sheet = root ? named("catalog") : nullptr;
        if (sheet) sheet->setSize(QSizeF(640, 900));  // room for every section
        return sheet;
    }
};

// First display: "Day", an empty note with its placeholder, the panel shown under "Hide"; the
// sheet is never under 640 × 760.
TEST_F(SoftGlassCatalogTest, FirstDisplay) {
    QQuickItem* sheet = catalog();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GE(sheet->implicitWidth(), 640);
    EXPECT_GE(sheet->implicitHeight(), 760);
    EXPECT_EQ(named("segmented")->property("selection").toString(), "Day");
    EXPECT_EQ(named("note")->property("text").toString(), "");
    EXPECT_EQ(named("note")->property("placeholderText").toString(), QString::fromUtf8("Note to Mira\u2026"));
    EXPECT_EQ(named("toggle")->property("text").toString(), "Hide");
    EXPECT_TRUE(named("popover")->isVisible());
    EXPECT_FALSE(named("disabledButton")->isEnabled());
}

// "Hide" fades the panel out and then hides it, while its section keeps its 110; "Show" brings
// it back.
TEST_F(SoftGlassCatalogTest, HideAndShowThePanel) {
    ASSERT_NE(catalog(), nullptr);
    QQuickItem* toggle = named("toggle");
    QQuickItem* popover = named("popover");
    settle();
    // Hidden only once faded out, whatever the frames a busy machine draws on the way.
    double opacityWhenHidden = -1;
    QObject::connect(popover, &QQuickItem::visibleChanged, popover, [&] {
        if (!popover->isVisible()) opacityWhenHidden = popover->opacity();
    });
    click(centreOf(toggle));
    EXPECT_DOUBLE_EQ(named("transitionDemo")->height(), 110);
    settle();
    EXPECT_FALSE(popover->isVisible());
    EXPECT_DOUBLE_EQ(opacityWhenHidden, 0);
    EXPECT_DOUBLE_EQ(named("transitionDemo")->height(), 110);
    EXPECT_EQ(toggle->property("text").toString(), "Show");
    click(centreOf(toggle));
    settle();
    EXPECT_TRUE(popover->isVisible());
    EXPECT_NEAR(popover->opacity(), 1, 1e-6);
    EXPECT_NEAR(popover->scale(), 1, 1e-6);
    EXPECT_EQ(toggle->property("text").toString(), "Hide");
}

// The sheet's grey and the status dot's green follow the scheme.
TEST_F(SoftGlassCatalogTest, SchemeChangesBackgroundAndStatusDot) {
    QQuickItem* sheet = catalog();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("color").value<QColor>(), QColor::fromRgbF(0.965f, 0.965f, 0.965f));
    EXPECT_EQ(named("statusDot")->property("color").value<QColor>(), hexColor(0x34C759));
    environment.setDesktop({true, false, false, false});
    EXPECT_EQ(sheet->property("color").value<QColor>(), QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    EXPECT_EQ(named("statusDot")->property("color").value<QColor>(), hexColor(0x30D158));
}

}  // namespace
}  // namespace vorlanex
