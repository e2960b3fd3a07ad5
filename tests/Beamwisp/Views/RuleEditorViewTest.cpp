#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Beamwisp/RuleEditorViews.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace beamwisp {
namespace {

// The rule editor's sheet in a window, as the program themes it.
class RuleEditorViewTest : public ::testing::Test {
protected:
    RuleEditorViewTest() {
        views.engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                      new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
        AppIconCache::setShared(&icons);
    }
    ~RuleEditorViewTest() override {
        views.window.reset();
        AppIconCache::setShared(nullptr);
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }

    QQuickItem* sheet(RuleEditorModel& model) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/RuleEditor.qml")));
        QQuickItem* made = views.make(component, {{"model", QVariant::fromValue(&model)}});
        if (made) {
            views.window->resize(460, 520);
            made->setSize(QSizeF(460, 520));
            made->forceActiveFocus();
        }
        return made;
    }
    // A click at the middle of the item, as the window system sends it.
    void click(const QQuickItem& item) {
        QTest::mouseClick(views.window.get(), Qt::LeftButton, {},
                          item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint());
    }
    // The sheet's "Add Condition" menu, opened by a click on its button; nullptr when it did not open.
    QObject* openAddMenu(QQuickItem* root) {
        QQuickItem* add = named(root, QStringLiteral("addCondition"));
        auto* menu = root->findChild<QObject*>(QStringLiteral("addMenu"));
        if (!add || !menu) return nullptr;
        click(*add);
        return test::eventually([&] { return menu->property("opened").toBool(); }) ? menu : nullptr;
    }
    // Where the item is drawn, in the window.
    static QRectF frameOf(const QQuickItem& item) {
        return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    }
    // The items below `item` in the scene with the object name (repeaters and loaders place theirs
    // there, not among the QObject children).
    static QList<QQuickItem*> allNamed(QQuickItem* item, const QString& name) {
        QList<QQuickItem*> found;
        for (auto* child : item->childItems()) {
            if (child->objectName() == name) found.append(child);
            found.append(allNamed(child, name));
        }
        return found;
    }
    static QQuickItem* named(QQuickItem* root, const QString& name) {
        const auto found = allNamed(root, name);
        return found.isEmpty() ? nullptr : found.front();
    }

    test::QtWarningsFail warnings;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    AppIconCache icons{
        {[](const std::string&) { return std::nullopt; }, [](const std::filesystem::path&) { return QImage(); }}};
    test::QmlWindow views;
};

TEST_F(RuleEditorViewTest, ANewRuleWaitsForANameAndACompleteCondition) {
    test::FakeConditionEditorServices fake;
    std::vector<Rule> saved;
    int cancels = 0;
    const Rule blank{UUID::random(), "", true, RuleMatch::all, {}, false};
    RuleEditorModel model(
        true, [&](Rule rule) { saved.push_back(std::move(rule)); }, [&] { ++cancels; }, blank, {}, fake.services());
    QQuickItem* root = sheet(model);
    ASSERT_NE(root, nullptr);
    QQuickItem* confirm = named(root, QStringLiteral("confirmButton"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text"), "Add Rule");
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(named(root, QStringLiteral("matchRow"))->isVisible());

    // Return does nothing while the rule cannot be saved.
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_TRUE(saved.empty());

    model.setName("Desk");
    model.addCondition(ConditionKind(ConditionKind::onACPower));
    EXPECT_TRUE(confirm->isEnabled());
    model.addCondition(ConditionKind(ConditionKind::externalDisplay));
    EXPECT_TRUE(named(root, QStringLiteral("matchRow"))->isVisible());

    QTest::keyClick(views.window.get(), Qt::Key_Return);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().conditions.size(), 2u);
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    delete root;  // before its model
}

// Return in the network field adds the network and does not confirm the sheet.
TEST_F(RuleEditorViewTest, ReturnInTheNetworkFieldAddsTheNetworkOnly) {
    test::RuleEditorViews editing;
    QQuickItem* root = sheet(*editing.editor);
    ASSERT_NE(root, nullptr);
    QQuickItem* field = named(root, QStringLiteral("networkField"));
    ASSERT_NE(field, nullptr);
    // The saved networks arrive after the editor shows: the "Known" menu comes in beside the field.
    editing.fake.answerNetworks();
    QQuickItem* known = nullptr;
    const bool placed = test::eventually([&] {
        known = named(root, QStringLiteral("knownMenu"));
        return known && known->isVisible() && known->x() > field->x();
    });
    ASSERT_TRUE(placed);
    EXPECT_GE(known->x(), field->x() + field->width());
    const QQuickItem* add = named(root, QStringLiteral("addNetwork"));
    ASSERT_NE(add, nullptr);
    EXPECT_GE(add->x(), known->x() + known->width()) << "Add makes room for it";
    field->forceActiveFocus();
    for (const char key : std::string("Cafe")) QTest::keyClick(views.window.get(), key);
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_TRUE(editing.saved.empty());
    const auto* wifi = editing.editor->conditions()[2].value.as<Condition::Wifi>();
    ASSERT_NE(wifi, nullptr);
    EXPECT_EQ(wifi->ssids, std::vector<std::string>{"Cafe"});
    EXPECT_EQ(field->property("text"), "");
    delete root;  // before its model
}

// Escape cancels however a menu of the sheet was used: a menu that closes leaves the keyboard
// focus outside the sheet. While the menu is open, Escape closes only the menu.
TEST_F(RuleEditorViewTest, EscapeCancelsAfterTheAddMenuWasUsed) {
    test::RuleEditorViews editing({ConditionKind(ConditionKind::onACPower)});
    QQuickItem* root = sheet(*editing.editor);
    ASSERT_NE(root, nullptr);
    QObject* menu = openAddMenu(root);
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(test::eventually([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(editing.cancels, 0);
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_EQ(editing.cancels, 1);

    // A kind chosen from the menu with the keyboard.
    ASSERT_EQ(openAddMenu(root), menu);
    QTest::keyClick(views.window.get(), Qt::Key_Down);
    QTest::keyClick(views.window.get(), Qt::Key_Return);
    EXPECT_TRUE(test::eventually([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(editing.editor->conditions().size(), 2u);
    QTest::keyClick(views.window.get(), Qt::Key_Escape);
    EXPECT_EQ(editing.cancels, 2);
    delete root;  // before its model
}

// "More" shows that it opens a menu, and opens its kinds beside its own item, both menus inside the
// sheet's window.
TEST_F(RuleEditorViewTest, TheMoreMenuOpensBesideItsItem) {
    test::RuleEditorViews editing({ConditionKind(ConditionKind::onACPower)});
    QQuickItem* root = sheet(*editing.editor);
    ASSERT_NE(root, nullptr);
    auto* more = root->findChild<QObject*>(QStringLiteral("moreMenu"));
    QObject* menu = openAddMenu(root);
    ASSERT_TRUE(menu && more);
    QQuickItem* moreItem = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, moreItem),
                              Q_ARG(int, menu->property("count").toInt() - 1));
    ASSERT_NE(moreItem, nullptr);
    ASSERT_EQ(moreItem->property("text").toString(), "More");
    // An arrow after its title says that it opens more; the items without a menu have none.
    const auto* arrow = moreItem->property("arrow").value<QQuickItem*>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    const QQuickItem* title = moreItem->property("contentItem").value<QQuickItem*>();
    EXPECT_GE(arrow->x(), title->x() + title->property("implicitWidth").toDouble());
    EXPECT_LE(arrow->x() + arrow->width(), moreItem->width());
    QQuickItem* firstItem = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, firstItem), Q_ARG(int, 0));
    ASSERT_NE(firstItem, nullptr);
    EXPECT_FALSE(firstItem->property("arrow").value<QQuickItem*>()->isVisible());
    click(*moreItem);
    ASSERT_TRUE(test::eventually([&] { return more->property("opened").toBool(); }));
    views.window->grabWindow();

    const QRectF window(QPointF(0, 0), views.window->size());
    const QRectF parentFrame = frameOf(*menu->property("background").value<QQuickItem*>());
    const QRectF moreFrame = frameOf(*more->property("background").value<QQuickItem*>());
    const QRectF itemFrame = frameOf(*moreItem);
    EXPECT_TRUE(window.contains(parentFrame)) << parentFrame.left() << " " << parentFrame.right();
    EXPECT_TRUE(window.contains(moreFrame)) << moreFrame.left() << " " << moreFrame.right();
    // Beside: at most the menus' one point of overlap.
    EXPECT_FALSE(moreFrame.intersects(itemFrame.adjusted(1, 0, -1, 0)))
        << moreFrame.left() << "-" << moreFrame.right() << " over " << itemFrame.left() << "-" << itemFrame.right();
    EXPECT_LT(moreFrame.top(), itemFrame.bottom());
    EXPECT_GT(moreFrame.bottom(), itemFrame.top());
    delete root;  // before its model
}

// Where the end time goes under the start time, "to" stands before it and the two times line up;
// with room for both, they share one row.
TEST_F(RuleEditorViewTest, TheScheduleTimesLineUp) {
    test::RuleEditorViews editing({ConditionKind(ConditionKind::schedule)});
    QQuickItem* root = sheet(*editing.editor);
    ASSERT_NE(root, nullptr);
    QQuickItem* start = named(named(root, QStringLiteral("startTime")), QStringLiteral("hour"));
    QQuickItem* end = named(named(root, QStringLiteral("endTime")), QStringLiteral("hour"));
    ASSERT_TRUE(start && end);
    for (const int width : {460, 760}) {
        SCOPED_TRACE(width);
        views.window->resize(width, 520);
        root->setWidth(width);
        views.window->grabWindow();
        const QRectF startFrame = frameOf(*start);
        const QRectF endFrame = frameOf(*end);
        if (width == 460) {
            EXPECT_GT(endFrame.top(), startFrame.bottom());
            EXPECT_EQ(endFrame.left(), startFrame.left());
        } else {
            EXPECT_EQ(endFrame.center().y(), startFrame.center().y());
            EXPECT_GT(endFrame.left(), startFrame.right());
        }
    }
    delete root;  // before its model
}

TEST_F(RuleEditorViewTest, EveryKindsRowLoadsInEveryAppearance) {
    for (const bool dark : {false, true}) {
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", increased contrast" : ""));
            desktop.setDesktop({.dark = dark, .increasedContrast = contrast});
            test::RuleEditorViews editing;
            QQuickItem* root = sheet(*editing.editor);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(allNamed(root, QStringLiteral("removeCondition")).size(), 14);
            delete root;
        }
    }
}

}  // namespace
}  // namespace beamwisp
