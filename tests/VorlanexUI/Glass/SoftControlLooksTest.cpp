#include "VorlanexUI/Glass/SoftAppear.hpp"
#include "VorlanexUI/Glass/SoftGlassCatalogModel.hpp"
#include "VorlanexUI/Glass/SoftInputDockLook.hpp"
#include "VorlanexUI/Glass/SoftSegmentedLook.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace vorlanex {
namespace {

TEST(SoftSegmentedLookTest, TrackLabelsAndPill) {
    EXPECT_NEAR(SoftGlass::Segmented::track(true, false).opacity, 0.07, 1e-9);
    EXPECT_NEAR(SoftGlass::Segmented::track(false, false).opacity, 0.05, 1e-9);
    EXPECT_NEAR(SoftGlass::Segmented::track(true, true).opacity, 0.13, 1e-9);
    EXPECT_NEAR(SoftGlass::Segmented::track(false, true).opacity, 0.11, 1e-9);
    struct Case {
        const char* name;
        bool selected, dark, contrast;
        SoftRGBA label;
    };
    const Case cases[] = {
        {"selected", true, false, true, SoftRGBA::black(0.88)},
        {"unselected", false, false, false, SoftRGBA::black(0.55)},
        {"unselected, contrast", false, true, true, SoftRGBA::white(0.72)},
        {"selected, dark", true, true, false, SoftRGBA::white(0.88)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftGlass::Segmented::label(c.selected, c.dark, c.contrast), c.label);
    }
    EXPECT_EQ(SoftGlass::Segmented::pill(false, false),
              (SoftSegmentPill{SoftRGBA::white(1), {0.08, 1.5, 0.5}, std::nullopt}));
    EXPECT_EQ(SoftGlass::Segmented::pill(true, false),
              (SoftSegmentPill{SoftRGBA::white(0.16), {0.25, 1.5, 0.5}, std::nullopt}));
    EXPECT_EQ(SoftGlass::Segmented::pill(true, true).border, SoftRGBA::white(0.28));
    EXPECT_EQ(SoftGlass::Segmented::pill(false, true).border, SoftRGBA::black(0.22));
}

TEST(SoftInputDockLookTest, InsetWell) {
    EXPECT_EQ(SoftGlass::Dock::inset(false, false),
              (SoftDockInset{SoftRGBA::white(0.62), {0.05, 1, 1}, SoftSurfaceKind::material}));
    EXPECT_EQ(SoftGlass::Dock::inset(true, false),
              (SoftDockInset{SoftRGBA::white(0.15), {0.20, 1, 1}, SoftSurfaceKind::material}));
    EXPECT_EQ(SoftGlass::Dock::inset(true, true),
              (SoftDockInset{SoftRGBA::hex(0x2A2A29, 1), {0.20, 1, 1}, SoftSurfaceKind::solid}));
    EXPECT_EQ(SoftGlass::Dock::inset(false, true).fill, SoftRGBA::white(1));
    EXPECT_DOUBLE_EQ(SoftGlass::Dock::rowHeight, 28);
}

// In, a fade with a grow from 0.96; out, a fade with a shrink to 0.97; a plain fade under
// reduce motion both ways.
TEST(SoftAppearTest, EntranceAndTransition) {
    EXPECT_EQ(SoftGlass::appearLook(false, false), (SoftAppearLook{0, 0.96}));
    EXPECT_EQ(SoftGlass::appearLook(false, true), (SoftAppearLook{0, 1}));
    EXPECT_EQ(SoftGlass::appearLook(true, false), (SoftAppearLook{1, 1}));
    EXPECT_EQ(SoftGlass::appearTransition(false, false), (SoftAppearTransition{{0, 0.96}, {1, 1}}));
    EXPECT_EQ(SoftGlass::appearTransition(true, false), (SoftAppearTransition{{1, 1}, {0, 0.97}}));
    EXPECT_EQ(SoftGlass::appearTransition(false, true), (SoftAppearTransition{{0, 1}, {1, 1}}));
    EXPECT_EQ(SoftGlass::appearTransition(true, true), (SoftAppearTransition{{1, 1}, {0, 1}}));
}

TEST(SoftGlassCatalogModelTest, StartsOnDayWithAnEmptyNoteAndThePanelShown) {
    SoftGlassCatalogModel model;
    EXPECT_EQ(model.segment(), "Day");
    EXPECT_EQ(model.note(), "");
    EXPECT_TRUE(model.showsCard());
    EXPECT_EQ(model.toggleTitle(), "Hide");
    EXPECT_EQ(SoftGlassCatalogModel::segments(), (QStringList{"Day", "Week", "Month"}));
    const QStringList captions = SoftGlassCatalogModel::captions();
    ASSERT_EQ(captions.size(), 6);
    EXPECT_EQ(captions[0], QString::fromUtf8("Panel \u00B7 softGlassPanel(radius: 28, elevation: .floating) + "
                                             "SoftInputDock(surface: .inset)"));
    EXPECT_EQ(captions[5], QString::fromUtf8("Transition \u00B7 .softAppear(reduceMotion:)"));
    EXPECT_EQ(SoftGlassCatalogModel::texts().value("placeholder").toString(), QString::fromUtf8("Note to Mira\u2026"));
}

TEST(SoftGlassCatalogModelTest, ChangesNotifyOnlyWhenTheyChange) {
    SoftGlassCatalogModel model;
    QSignalSpy segment(&model, &SoftGlassCatalogModel::segmentChanged);
    QSignalSpy note(&model, &SoftGlassCatalogModel::noteChanged);
    QSignalSpy card(&model, &SoftGlassCatalogModel::showsCardChanged);
    model.setSegment("Day");
    model.setSegment("Week");
    model.setNote("");
    model.setNote("hi");
    EXPECT_EQ(segment.count(), 1);
    EXPECT_EQ(note.count(), 1);
    model.toggleCard();
    EXPECT_FALSE(model.showsCard());
    EXPECT_EQ(model.toggleTitle(), "Show");
    model.toggleCard();
    EXPECT_EQ(model.toggleTitle(), "Hide");
    EXPECT_EQ(card.count(), 2);
}

TEST(SoftGlassCatalogModelTest, BackgroundGreys) {
    EXPECT_EQ(SoftGlass::Catalog::background(true), (SoftRGBA{0.11, 0.11, 0.11, 1}));
    EXPECT_EQ(SoftGlass::Catalog::background(false), (SoftRGBA{0.965, 0.965, 0.965, 1}));
}

}  // namespace
}  // namespace vorlanex
