#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"
#include "Beamwisp/Views/RuleEditor/RuleEditorSheet.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Beamwisp/FakeConditionEditorServices.hpp"
#include "support/Qml/Eventually.hpp"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace beamwisp {
namespace {

// The sheet on a real X server over a window standing for the settings window: modal to it, at
// its opening size; Escape is a cancel and the owner's dismissal takes it away; closing it from
// the window manager is a cancel too.
TEST(RuleEditorSheetX11Test, AWindowModalDialogThatEscapeCancels) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    QQuickWindow settings;
    settings.resize(660, 600);
    settings.show();
    ASSERT_TRUE(test::eventually([&] { return settings.isExposed(); }));

    test::FakeConditionEditorServices fake;
    RuleEditorSheet sheet([&engine]() -> QQmlEngine& { return engine; });
    int cancels = 0;
    const auto present = [&] {
        const Rule blank{UUID::random(), "", true, RuleMatch::all, {}, false};
        return sheet.present(new RuleEditorModel(
                                 true, [](Rule) {},
                                 [&] {
                                     ++cancels;
                                     sheet.dismiss();
                                 },
                                 blank, {}, fake.services()),
                             &settings);
    };
    ASSERT_TRUE(present());
    QPointer<QQuickWindow> window = sheet.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->modality(), Qt::WindowModal);
    EXPECT_EQ(window->transientParent(), &settings);
    EXPECT_EQ(window->minimumSize(), QSize(420, 380));
    EXPECT_EQ(window->size(), QSize(460, 520));
    EXPECT_EQ(window->title(), QStringLiteral("Untitled Rule"));
    ASSERT_TRUE(test::eventually([&] { return window->isActive(); }));
    // The title follows the name as it is typed, and is untitled again once it is cleared.
    auto* name = window->findChild<QQuickItem*>(QStringLiteral("ruleName"));
    ASSERT_NE(name, nullptr);
    name->forceActiveFocus();
    for (const char key : {'D', 'e', 's', 'k'}) QTest::keyClick(window.data(), key);
    EXPECT_EQ(window->title(), QStringLiteral("Desk"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(window.data(), Qt::Key_Backspace);
    EXPECT_EQ(window->title(), QStringLiteral("Untitled Rule"));

    QTest::keyClick(window.data(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(test::eventually([&] { return window.isNull(); }));
    EXPECT_EQ(sheet.window(), nullptr);

    ASSERT_TRUE(present());
    window = sheet.window();
    ASSERT_TRUE(test::eventually([&] { return window->isExposed(); }));
    window->close();
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(test::eventually([&] { return window.isNull(); }));
}

}  // namespace
}  // namespace beamwisp
