/*
 * Renders small QML views to PNG files and reads the pixels back to check filtering, theming,
 * animation timing and failure reporting. The fixture makes its theme store the shared one, gives
 * the snapshot a view factory, and collects its debug lines in a string stream. A picture passes
 * the name filter, is drawn for its theme and appearance, plays its animations for the settle
 * time, and is written only if it has more than one colour. The last test skips rendering and runs
 * the text layout check on the items themselves.
 */
#include "VorlanexUI/Snapshot/VorlanexSnapshot.hpp"

#include "VorlanexUI/Snapshot/AnimationClock.hpp"
#include "VorlanexUI/Snapshot/TextFit.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace vorlanex {
namespace {

class SnapshotTest : public testing::Test {
protected:
    SnapshotTest() {
        VorlanexThemeStore::setShared(&store);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    // The shared pointer refers to a member of this fixture. It is cleared here because the
    // destructor's body runs before the members are destroyed, so nothing is left pointing at a
    // dead store.
    ~SnapshotTest() override {
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // The snapshot already exists when tests call this, so the filter has to be read from the
    // defaults at the time of each question, not once at construction.
    void only(const char* filter) { stored.defaults->set(VorlanexSnapshot::onlyKey, filter); }
    // A view written in QML.
    VorlanexSnapshot::View view(const char* qml) {
        // The lambda keeps the bare pointer to the QML text, which is fine for string literals but
        // not for a temporary buffer. It makes a new item on each call, which the caller must own,
        // and returns null when the QML fails to load or its root is not a QQuickItem.
        return [this, qml](const AppearanceEnvironment&) {
            QQmlComponent component(&engine);
            component.setData(QByteArray("import QtQuick\nimport Vorlanex\n") + qml, QUrl());
            return qobject_cast<QQuickItem*>(component.create());
        };
    }
    // A rectangle in the scope's background colour, so the image shows the theme drawn, with a
    // mark in its text colour at the top left.
    VorlanexSnapshot::View rectangle() {
        return view("Rectangle { color: ThemeScope.colors.background\n"
                    "Rectangle { width: 4; height: 4; color: ThemeScope.colors.text } }");
    }
    QString path(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }

    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    QQmlEngine engine;
    beamwisp::test::TemporaryFolder folder;
    std::ostringstream debug;
    bool active = false;
    // The callback reads the flag through this each time it is called, so a test can change active
    // after the snapshot is built. The members above must stay declared first, because the
    // snapshot takes the defaults, the store and the stream from them.
    VorlanexSnapshot snapshot{*stored.defaults, store, *AnimationClock::installed(), &debug, [this] { return active; }};
};

TEST_F(SnapshotTest, FilterEntriesAndNames) {
    EXPECT_EQ(VorlanexSnapshot::parseFilter(" panel , settings-* ,\t, ,"),
              (std::vector<std::string>{"panel", "settings-*"}));
    EXPECT_EQ(VorlanexSnapshot::parseFilter("a\n,b"), (std::vector<std::string>{"a\n", "b"}));  // newlines stay

    EXPECT_TRUE(snapshot.wants("anything"));  // no filter
    // Nothing is left after trimming and dropping empty entries, and a filter without entries lets
    // every name through, as an unset one does.
    only(" , ,");
    EXPECT_TRUE(snapshot.wants("anything"));
    only(" panel , settings-* ,, ");
    // A plain entry is compared with the name less one -light or -dark ending: "panel-light"
    // becomes "panel" and matches. A trailing star matches by prefix, and case counts.
    const std::pair<const char*, bool> names[] = {
        {"panel-light", true}, {"panel-dark", true}, {"settings-general", true},
        {"about", false},      {"Panel", false},     {"panel-light-dark", false},  // base "panel-light"
    };
    for (const auto& [name, wanted] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(snapshot.wants(name), wanted);
    }
    only("*");
    EXPECT_TRUE(snapshot.wants("about"));
    EXPECT_EQ(snapshot.requestedDirectory(), std::nullopt);
}

TEST_F(SnapshotTest, RenderBothWritesTwoImagesOfTheWindowSize) {
    snapshot.renderBoth(rectangle(), QSize(120, 80), "panel", path(""), "Panel");
    for (const char* file : {"panel-light.png", "panel-dark.png"}) {
        SCOPED_TRACE(file);
        const QImage image(path(file));
        ASSERT_FALSE(image.isNull());
        // The image is measured in device pixels. At a ratio of 2 it would be 240 by 160, and the
        // division brings that back to the 120 by 80 asked for.
        EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(120, 80));
    }
    // The centre is well away from the 4 by 4 mark, so this compares the two backgrounds.
    EXPECT_NE(QImage(path("panel-light.png")).pixelColor(60, 40), QImage(path("panel-dark.png")).pixelColor(60, 40));
    // Offscreen there is no window server capture.
    EXPECT_EQ(debug.str(), "snapshot panel-light.png: active=false windowserver=false\n"
                           "snapshot panel-dark.png: active=false windowserver=false\n");
    debug.str("");
    active = true;
    stored.defaults->set(VorlanexSnapshot::activeKey, true);
    EXPECT_TRUE(snapshot.render(rectangle(), QSize(40, 40), path("front.png"), false, "", 0));
    EXPECT_EQ(debug.str(), "snapshot front.png: active=true windowserver=false\n");
}

TEST_F(SnapshotTest, RenderThemedUnknownIdIsTheSystemThemeInLightAndRestoresTheStoresTheme) {
    store.setThemeID("graphite");
    snapshot.renderThemed(rectangle(), QSize(60, 40), "themed", "no-such-theme", path(""), "");
    const QImage unknown(path("themed.png"));
    ASSERT_FALSE(unknown.isNull());
    // Drawing under another theme must not leave that theme in the cache, since later colour
    // lookups read it.
    EXPECT_EQ(ThemeCache::current().id, "graphite");

    snapshot.renderThemed(rectangle(), QSize(60, 40), "midnight", "midnight", path(""), "");
    EXPECT_EQ(QImage(path("midnight.png")).pixelColor(30, 20), QColor(0x0B, 0x0E, 0x14));
    EXPECT_NE(unknown.pixelColor(30, 20), QColor(0xF5, 0xF5, 0xF6));  // not graphite's own background
}

TEST_F(SnapshotTest, UncreatableFolderFailsAndLeavesNoWindow) {
    // The temporary stream closes at the end of the statement, leaving a plain file where the path
    // below needs a folder.
    std::ofstream(folder.path() / "file") << "not a folder";
    const auto windows = QGuiApplication::topLevelWindows().size();
    EXPECT_FALSE(snapshot.render(rectangle(), QSize(40, 40), path("file/inside/x.png"), false, "", 0));
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), windows);
    // A name the filter leaves out also returns false, so false means that no picture was written,
    // not that something went wrong.
    only("other");
    EXPECT_FALSE(snapshot.render(rectangle(), QSize(40, 40), path("x.png"), false, "", 0));
}

// The picture is of the view once its animations have played for the settle time, however long
// the machine takes to draw.
TEST_F(SnapshotTest, AnimationsPlayForTheSettleTimeBeforeTheCapture) {
    // The black mark keeps the picture from being a single colour once the fade has reached solid
    // red, which would otherwise count as a failure.
    const auto fading = view("Rectangle { color: \"white\"\n"
                             "Rectangle { width: 4; height: 4; color: \"black\" }\n"
                             "ColorAnimation on color { to: \"red\"; duration: 400 } }");
    EXPECT_TRUE(snapshot.render(fading, QSize(40, 40), path("played.png"), false, "", 0.4));
    EXPECT_EQ(QImage(path("played.png")).pixelColor(20, 20), QColor(Qt::red));
    // The factory makes a new item, so the fade starts from white again. Halfway through its 400
    // ms, green has fallen from 255 to about 128, while red is 255 at both ends and does not move.
    EXPECT_TRUE(snapshot.render(fading, QSize(40, 40), path("half.png"), false, "", 0.2));
    const QColor half = QImage(path("half.png")).pixelColor(20, 20);
    EXPECT_EQ(half.red(), 255);
    EXPECT_NEAR(half.green(), 128, 2);
    EXPECT_TRUE(snapshot.failedPictures().empty());
}

// A picture of one colour is no picture: it is not written, and the snapshot names it.
TEST_F(SnapshotTest, APictureOfOneColourFailsAndIsNamed) {
    EXPECT_FALSE(
        snapshot.render(view("Rectangle { color: \"black\" }"), QSize(40, 40), path("black.png"), false, "", 0));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "black.png"));
    EXPECT_TRUE(snapshot.render(rectangle(), QSize(40, 40), path("drawn.png"), false, "", 0));
    // Failures are listed by full path, and the successful picture drawn afterwards neither joins
    // the list nor clears it.
    EXPECT_EQ(snapshot.failedPictures(), std::vector<std::string>{path("black.png").toStdString()});
}

// The layout check names a text cut short without saying it may be, and one that runs past its box
// (no wrapping, no eliding: drawn under whatever sits beside it); a text that wraps into its box or
// says it elides is whole as far as the check goes.
TEST_F(SnapshotTest, TheLayoutCheckNamesTextsThatDoNotFitTheirBox) {
    struct Case {
        const char* name;
        const char* qml;
        std::vector<std::string> problems;
    };
    // The two failing cases share the same text and the same width of 20. Eliding alone decides
    // whether the text is reported as cut or as running out of its box. A hidden text is not
    // reported, however narrow it is.
    const Case cases[] = {
        {"fits", "Text { text: \"Toggle Keep Awake\" }", {}},
        {"runs past its box",
         "Text { width: 20; text: \"Toggle Keep Awake\" }",
         {"text runs out of its box: QQuickText \"Toggle Keep Awake\""}},
        {"wraps", "Text { width: 80; wrapMode: Text.WordWrap; text: \"Toggle Keep Awake\" }", {}},
        {"elides unasked",
         "Text { width: 20; elide: Text.ElideRight; text: \"Toggle Keep Awake\" }",
         {"text cut: QQuickText \"Toggle Keep Awake\""}},
        {"elides as it says", "Text { width: 20; elide: Text.ElideRight; TextFit.elides: true; text: \"Toggle\" }", {}},
        {"hidden", "Text { width: 20; visible: false; text: \"Toggle Keep Awake\" }", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view hands over a new item without a parent, so the pointer owns it. The check needs
        // no window or rendering.
        std::unique_ptr<QQuickItem> item(view(c.qml)(desktop));
        ASSERT_TRUE(item);
        EXPECT_EQ(TextFit::problems(item.get()), c.problems);
    }
}

}  // namespace
}  // namespace vorlanex
