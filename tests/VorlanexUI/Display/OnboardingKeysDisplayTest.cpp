/*
 * Sends real key presses through the X server and checks which ones the onboarding key monitor
 * turns into an action and which it leaves to the window. The fixture records both outcomes:
 * performed actions go into a list, passed keys into a counter that filters the window's events.
 * Each press waits until one of the two has grown, so the tests can compare a single result.
 * Window activation and focus must be settled before a press, since they decide who receives the
 * key.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingKeyMonitor.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingShellState.hpp"
#include "support/Linux/X11KeyPresser.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/DisplayTest.hpp"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <optional>

namespace vorlanex {
namespace {

using beamwisp::test::eventually;
using beamwisp::test::X11KeyPresser;
using Shell = VorlanexOnboardingShellState;

// X11 keysyms, as the X server knows the keys, not Qt's key codes.
constexpr std::uint32_t leftKey = 0xff51, rightKey = 0xff53, escapeKey = 0xff1b, returnKey = 0xff0d;

// Counts the presses of keys other than modifiers that reach a window past its key monitor. The
// modifiers and Num Lock pass too, but may arrive after the press that waits for them has seen its
// key: counting them would let a later press end on a stale one.
class PassedKeys : public QObject {
public:
    // Returns false on every path: the filter counts and never swallows, so the focused control
    // still gets its key.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_NumLock: return false;
        default: ++count; return false;
        }
    }
    int count = 0;
};

// A window with the key monitor beside a text field, a slider, a list and a modal popup, and real
// key presses through the X server.
class OnboardingKeysDisplayTest : public test::DisplayTest {
protected:
    void SetUp() override {
        test::DisplayTest::SetUp();
        // A skip in the base class only returns from the base class's SetUp, so without this check
        // the rest would run with no display.
        if (IsSkipped()) return;
        presser.emplace(test::testDisplay());
        ASSERT_TRUE(presser->isOpen());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The window comes before the QML content, so that its counting filter is installed ahead
        // of the key monitor.
        window = open(passed);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Vorlanex
            Item {
                width: 400; height: 300
                property int page: 1
                property bool escapeDismisses: true
                OnboardingKeys {
                    objectName: "keys"; page: parent.page; pageCount: 3; escapeDismisses: parent.escapeDismisses
                }
                TextField { objectName: "field"; width: 200 }
                Slider { objectName: "slider"; y: 50 }
                ListView {
                    objectName: "list"; y: 100; width: 100; height: 60; model: 3; currentIndex: 1
                    delegate: Text { required property int index; text: index }
                }
                Popup { objectName: "popup"; modal: true; closePolicy: Popup.NoAutoClose; width: 50; height: 50 }
            })",
                          QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        // Sets the visual parent only; the item is still owned by root.
        root->setParentItem(window->contentItem());
        auto* keys = root->findChild<VorlanexOnboardingKeys*>(QStringLiteral("keys"));
        ASSERT_NE(keys, nullptr);
        // The context is the keys object itself, so the connection ends when root is destroyed.
        QObject::connect(keys, &VorlanexOnboardingKeys::perform, [this](int action) { performed.push_back(action); });
        activate(*window);
    }
    void TearDown() override {
        // The items go while the window they are shown in still exists, and both go before the
        // engine, which is a member and is destroyed after TearDown.
        root.reset();
        other.reset();
        window.reset();
    }

    static std::unique_ptr<QQuickWindow> open(PassedKeys& counter) {
        auto made = std::make_unique<QQuickWindow>();
        // Qt runs the filter installed last first, which is why the order of installation matters.
        made->installEventFilter(&counter);  // before the monitor: it sees what the monitor lets pass
        made->resize(400, 300);
        made->show();
        return made;
    }
    static void activate(QQuickWindow& active) {
        active.requestActivate();
        // A failed ASSERT in a helper returns from that helper only; the calling test records the
        // failure but continues.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&active, beamwisp::test::patienceMilliseconds));
    }
    // Presses the keys and says what became of them: the action performed, or nothing when the
    // key passed on to the window.
    std::optional<int> press(std::vector<std::uint32_t> keys, PassedKeys* counter = nullptr) {
        counter = counter ? counter : &passed;
        // With one action performed and two keys passed this is (1, 2). A key the monitor handles
        // makes it (2, 2) and the new action is returned; a key that passes makes it (1, 3) and
        // the result is empty.
        const auto before = std::make_pair(performed.size(), counter->count);
        presser->press(keys);
        // Every key ends one way or the other, and the counts only grow.
        EXPECT_TRUE(eventually([&] { return std::make_pair(performed.size(), counter->count) != before; }));
        // A timeout also ends here with an empty result, but the expectation above has then
        // already failed the test.
        if (performed.size() == before.first) return std::nullopt;
        return performed.back();
    }
    void focus(const char* name) {
        auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        item->forceActiveFocus();
        // An item can have focus in its scope without having active focus, and keys go only to the
        // item with active focus.
        ASSERT_TRUE(item->hasActiveFocus());
    }

    beamwisp::test::QtWarningsFail warnings;
    std::optional<X11KeyPresser> presser;
    QQmlEngine engine;
    PassedKeys passed;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickWindow> other;
    std::unique_ptr<QQuickItem> root;
    std::vector<int> performed;
};

TEST_F(OnboardingKeysDisplayTest, ArrowsAndEscapeMoveExceptAtTheEnds) {
    // Performing an action is only recorded and doesn't turn the page, so Next and Back are both
    // tried from page 1, the middle one of three.
    EXPECT_EQ(press({rightKey}), Shell::Next);
    EXPECT_EQ(press({leftKey}), Shell::Back);
    EXPECT_EQ(press({escapeKey}), Shell::Dismiss);
    EXPECT_EQ(press({returnKey}), std::nullopt);  // the default button's
    root->setProperty("page", 0);
    EXPECT_EQ(press({leftKey}), std::nullopt);
    // With a pageCount of 3, page 2 is the last, so there is no Next.
    root->setProperty("page", 2);
    EXPECT_EQ(press({rightKey}), std::nullopt);
    root->setProperty("escapeDismisses", false);
    EXPECT_EQ(press({escapeKey}), std::nullopt);
}

TEST_F(OnboardingKeysDisplayTest, ModifiersLetTheKeysPass) {
    using beamwisp::test::altKey, beamwisp::test::controlKey, beamwisp::test::shiftKey, beamwisp::test::superKey;
    for (const std::uint32_t modifier : {shiftKey, controlKey, altKey, superKey}) {
        SCOPED_TRACE(modifier);
        // The modifier's own press isn't counted, so the empty result stands for the arrow.
        EXPECT_EQ(press({modifier, rightKey}), std::nullopt);
    }
    presser->toggleNumLock();
    EXPECT_EQ(press({rightKey}), Shell::Next);  // Num Lock doesn't count
    // Num Lock is a state of the X server and would stay on for later tests.
    presser->toggleNumLock();
}

TEST_F(OnboardingKeysDisplayTest, FocusedControlsKeepTheirKeys) {
    focus("field");
    // A text field keeps Escape as well as the arrows, while the slider and the list below keep
    // the arrows only.
    for (const std::uint32_t key : {leftKey, rightKey, escapeKey}) EXPECT_EQ(press({key}), std::nullopt);
    for (const char* control : {"slider", "list"}) {
        SCOPED_TRACE(control);
        focus(control);
        EXPECT_EQ(press({leftKey}), std::nullopt);
        EXPECT_EQ(press({rightKey}), std::nullopt);
        EXPECT_EQ(press({escapeKey}), Shell::Dismiss);
    }
}

TEST_F(OnboardingKeysDisplayTest, AnOpenModalPopupTakesTheKeys) {
    auto* popup = root->findChild<QObject*>(QStringLiteral("popup"));
    ASSERT_NE(popup, nullptr);
    QMetaObject::invokeMethod(popup, "open");
    ASSERT_TRUE(eventually([&] { return popup->property("opened").toBool(); }));
    EXPECT_EQ(press({rightKey}), std::nullopt);
    // The popup's NoAutoClose policy keeps it open after Escape, so the test has to close it
    // itself.
    EXPECT_EQ(press({escapeKey}), std::nullopt);
    QMetaObject::invokeMethod(popup, "close");
    // Waits on visible, not opened: opened is already false while an exit transition runs, but
    // visible stays true until the popup is gone.
    ASSERT_TRUE(eventually([&] { return !popup->property("visible").toBool(); }));
    EXPECT_EQ(press({rightKey}), Shell::Next);
}

TEST_F(OnboardingKeysDisplayTest, KeysForAnotherWindowPass) {
    PassedKeys elsewhere;
    other = open(elsewhere);
    other->setPosition(200, 150);
    activate(*other);
    // The press has to watch the second window's counter; the default one belongs to the first
    // window and would never change.
    EXPECT_EQ(press({rightKey}, &elsewhere), std::nullopt);
    EXPECT_EQ(press({escapeKey}, &elsewhere), std::nullopt);
    EXPECT_EQ(passed.count, 0);
    EXPECT_TRUE(performed.empty());
}

}  // namespace
}  // namespace vorlanex
