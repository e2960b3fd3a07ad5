/*
 * Checks that the settings model turns a chosen theme or mode into the stored preference and into
 * what the section shows: footer, picker state, swatches and selection. Choices go in through the
 * model, are read back from the store and its defaults, and come out again through the model's
 * getters. All the tests share one fixture, which builds a new store and model for each of them.
 */
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"

#include "VorlanexUI/Theme/SystemPalette.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <QVariantMap>

namespace vorlanex {
namespace {

class AppearanceSettingsTest : public testing::Test {
protected:
    // ThemeCache is static and outlives the fixture, so the system theme is put back for whichever
    // test runs next.
    ~AppearanceSettingsTest() override { ThemeCache::publish(VorlanexTheme::system()); }

    // A missing id is recorded as a failure without stopping the test. The empty map returned then
    // gives invalid colours, so the caller's comparison has nothing real to match.
    QVariantMap swatch(const QString& id) const {
        for (const auto& entry : model.swatches())
            if (entry.toMap().value("id") == id) return entry.toMap();
        ADD_FAILURE() << "no swatch " << id.toStdString();
        return {};
    }
    QStringList selected() const {
        QStringList ids;
        for (const auto& entry : model.swatches())
            if (entry.toMap().value("selected").toBool()) ids << entry.toMap().value("id").toString();
        return ids;
    }

    // Members are built in this order and destroyed in reverse: the store needs the defaults and
    // the environment, and the model needs the store.
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    VorlanexAppearanceSettingsModel model{store, store.environment()};
};

struct FooterCase {
    const char* theme;
    const char* footer;
    bool pickerEnabled;
};
const FooterCase kFooters[] = {
    {"nord", "Nord is a dark-only theme.", false},
    {"solarized-light", "Solarized Light is a light-only theme.", false},
    {"graphite", "", true},
    {"no-such-theme", "", true},
};

TEST_F(AppearanceSettingsTest, FooterAndPickerFollowTheTheme) {
    for (const auto& c : kFooters) {
        SCOPED_TRACE(c.theme);
        // One model runs through all the rows, so the graphite row also shows that the footer left
        // by solarized-light is emptied again.
        model.chooseTheme(QString::fromLatin1(c.theme));
        EXPECT_EQ(model.footer(), QString::fromUtf8(c.footer));
        EXPECT_EQ(model.pickerEnabled(), c.pickerEnabled);
    }
}

TEST_F(AppearanceSettingsTest, SectionTextsAndModes) {
    EXPECT_EQ(model.header(), "Appearance");
    EXPECT_EQ(model.modeTitles(), (QStringList{"System", "Light", "Dark"}));
    QSignalSpy changes(&model, &VorlanexAppearanceSettingsModel::changed);
    model.chooseMode(2);
    EXPECT_EQ(store.mode(), VorlanexAppearanceMode::dark);
    EXPECT_EQ(model.modeIndex(), 2);
    // Only indexes 0 to 2 have a title, so 7 must leave the mode chosen before it in place.
    model.chooseMode(7);  // no such segment
    EXPECT_EQ(store.mode(), VorlanexAppearanceMode::dark);
    EXPECT_GE(changes.count(), 1);
}

TEST_F(AppearanceSettingsTest, SelectionIsTheExactStoredId) {
    EXPECT_EQ(selected(), QStringList{"system"});
    model.chooseTheme("rose-pine");
    EXPECT_EQ(selected(), QStringList{"rose-pine"});
    EXPECT_EQ(stored.defaults->string(VorlanexThemeStore::themeKey), "rose-pine");
    // Ids are compared with their case. "Rose-Pine" matches no swatch, so none is selected, while
    // all eight are still listed.
    model.chooseTheme("Rose-Pine");
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(model.swatches().size(), 8);
}

// With a dark-only theme chosen the section draws dark, so the two-palette themes show their dark
// palettes and light-only themes their only one; the default theme shows the system's colours of
// the palette's own appearance.
TEST_F(AppearanceSettingsTest, SwatchesShowThePaletteOfTheDrawnAppearance) {
    const QPalette light = systemPalette(false);
    EXPECT_EQ(swatch("system").value("background").value<QColor>(), light.color(QPalette::Window));
    EXPECT_EQ(swatch("system").value("accent").value<QColor>(), systemAccent(false));

    model.chooseTheme("nord");
    EXPECT_EQ(swatch("graphite").value("background").value<QColor>(), hexColor(0x1A1A1C));
    EXPECT_EQ(swatch("paper").value("surface").value<QColor>(), hexColor(0xFFFDF8));
    EXPECT_EQ(swatch("nord").value("lines").value<QColor>(), hexColor(0xECEFF4));
    EXPECT_EQ(swatch("system").value("background").value<QColor>(), systemPalette(true).color(QPalette::Window));
}

}  // namespace
}  // namespace vorlanex
