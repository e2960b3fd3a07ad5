/*
 * Checks the fills, edges and shadows that the glass surface and the group well work out from a
 * few flags, without drawing anything. Each table row names the flags and the expected look, and
 * the tests pass them to the static look() functions. Separate tests cover reduced transparency,
 * the rule for hovering and the length of the fill animation.
 */
#include "Beamwisp/Views/Style/BeamSurfaces.hpp"

#include <gtest/gtest.h>

namespace beamwisp {
namespace {

using vorlanex::SoftRGBA;

// Compares channel by channel, which allows for rounding in computed colours and names the channel
// that differs.
void expectColour(const SoftRGBA& actual, const SoftRGBA& expected) {
    EXPECT_DOUBLE_EQ(actual.red, expected.red);
    EXPECT_DOUBLE_EQ(actual.green, expected.green);
    EXPECT_DOUBLE_EQ(actual.blue, expected.blue);
    EXPECT_DOUBLE_EQ(actual.opacity, expected.opacity);
}

struct GlassEdgeCase {
    const char* name;
    bool dark;
    bool increasedContrast;
    SoftRGBA edge;
    double width;
};
// Contrast sets the width, 1 instead of 0.5, in both schemes. In the light it also turns the edge
// from white to black.
const GlassEdgeCase kGlassEdges[] = {
    {"increased contrast, dark", true, true, SoftRGBA::white(0.6), 1},
    {"increased contrast, light", false, true, SoftRGBA::black(0.3), 1},
    {"standard, dark", true, false, SoftRGBA::white(0.1), 0.5},
    // Light mode keeps a white edge: it reads as a highlight on the pale material.
    {"standard, light", false, false, SoftRGBA::white(0.6), 0.5},
};

TEST(BeamGlassSurfaceTest, ContrastChangesOnlyTheEdge) {
    for (const auto& c : kGlassEdges) {
        SCOPED_TRACE(c.name);
        const auto look = BeamGlassSurface::look(c.dark, c.increasedContrast, false);
        EXPECT_EQ(look.edge, (BeamEdge{c.edge, c.width}));
        // The same scheme without contrast serves as the reference: fill and shadow must equal it,
        // so contrast may touch the edge alone.
        const auto standard = BeamGlassSurface::look(c.dark, false, false);
        EXPECT_EQ(look.fill, standard.fill);
        EXPECT_EQ(look.shadow, standard.shadow);
    }
}

// The third argument is reduced transparency. The second call adds contrast to it and still
// expects a solid fill.
TEST(BeamGlassSurfaceTest, ReduceTransparencyFillsSolid) {
    expectColour(BeamGlassSurface::look(true, false, true).fill, {0.11, 0.11, 0.122, 1});
    expectColour(BeamGlassSurface::look(false, true, true).fill, {1, 1, 1, 1});
    // Otherwise the same colours, a little see-through, with the two shadows.
    const auto material = BeamGlassSurface::look(true, false, false);
    expectColour(material.fill, {0.11, 0.11, 0.122, BeamGlassSurface::materialOpacity});
    EXPECT_LT(material.fill.opacity, 1);
    EXPECT_EQ(material.shadow, (vorlanex::SoftShadow{{0.04, 2, 1}, {0.09, 32, 12}}));
}

struct WellCase {
    const char* name;
    bool hoverable;
    bool hovering;
    bool dark;
    bool increasedContrast;
    SoftRGBA fill;
    SoftRGBA edge;
    double edgeWidth;
};
// Each dark fill step is visible in the numbers: 0.07 at rest, 0.12 hovered, 0.18 hovered with
// contrast. The last row has the pointer over it and keeps 0.07, because the well is not
// hoverable.
const WellCase kWells[] = {
    {"resting, dark", true, false, true, false, SoftRGBA::white(0.07), SoftRGBA::white(0.09), 0.5},
    {"hovered, dark", true, true, true, false, SoftRGBA::white(0.12), SoftRGBA::white(0.09), 0.5},
    {"hovered, dark, increased contrast", true, true, true, true, SoftRGBA::white(0.18), SoftRGBA::white(0.28), 1},
    {"resting, light", true, false, false, false, SoftRGBA::black(0.05), SoftRGBA::black(0.08), 0.5},
    {"hovered, light", true, true, false, false, SoftRGBA::black(0.10), SoftRGBA::black(0.08), 0.5},
    // The recipe then has only an outer colour, which becomes the one line.
    {"resting, light, increased contrast", true, false, false, true, SoftRGBA::black(0.11), SoftRGBA::black(0.22), 1},
    {"not hoverable keeps the track fill", false, true, true, false, SoftRGBA::white(0.07), SoftRGBA::white(0.09), 0.5},
};

TEST(BeamGroupWellTest, FillAndEdge) {
    for (const auto& c : kWells) {
        SCOPED_TRACE(c.name);
        const auto look = BeamGroupWell::look(c.hoverable, c.hovering, c.dark, c.increasedContrast);
        expectColour(look.fill, c.fill);
        // Stops the row here when there is no edge, since the next lines read it.
        ASSERT_TRUE(look.edge.has_value());
        expectColour(look.edge->colour, c.edge);
        EXPECT_EQ(look.edge->width, c.edgeWidth);
    }
}

// The first argument is whether the well is hoverable, the second whether the pointer is over it;
// both must hold.
TEST(BeamGroupWellTest, OnlyAHoverableWellFollowsThePointer) {
    EXPECT_TRUE(BeamGroupWell::hovering(true, true));
    EXPECT_FALSE(BeamGroupWell::hovering(false, true));
    EXPECT_FALSE(BeamGroupWell::hovering(true, false));
}

TEST(BeamGroupWellTest, ReduceMotionTradesTheSpringForAShortCurve) {
    EXPECT_DOUBLE_EQ(BeamGroupWell::fillAnimation(true).duration, 0.15);
    // The spring of response 0.35 s runs until it settles, longer than the reduced curve.
    EXPECT_GT(BeamGroupWell::fillAnimation(false).duration, 0.35);
}

}  // namespace
}  // namespace beamwisp
