/*
 * Checks the easing functions against formulas written out independently, and checks the lookup of
 * a curve by name. A table of curve and formula pairs drives one parameterised test, whose case
 * labels come from that same name lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

// `expected` is a plain function pointer, so the formulas in the table must be lambdas without
// captures.
struct Curve {
    Ease ease;
    float (*expected)(float);
};

class EasingCurves : public testing::TestWithParam<Curve> {};

TEST_P(EasingCurves, MatchTheirFormulaAndEndExactly) {
    const Curve c = GetParam();
    // The ends are compared exactly, so a finished change lands on its target without rounding.
    // Input outside 0 to 1 is clamped.
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, t), c.expected(t), 1e-5f) << "t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EasingCurves,
    testing::Values(
        Curve{Ease::Linear, [](float x) { return x; }}, Curve{Ease::InQuad, [](float x) { return x * x; }},
        Curve{Ease::OutQuad, [](float x) { return x * (2.0f - x); }},
        Curve{Ease::InOutQuad,
              [](float x) { return x < 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x); }},
        Curve{Ease::InCubic, [](float x) { return x * x * x; }},
        Curve{Ease::OutCubic, [](float x) { return 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x); }},
        Curve{Ease::InSine, [](float x) { return 1.0f - std::cos(x * 1.5707963f); }},
        Curve{Ease::OutSine, [](float x) { return std::sin(x * 1.5707963f); }}),
    [](const testing::TestParamInfo<Curve>& curve) {
        // Finds the label by asking FromName() for each known name. A curve missing from this list
        // falls back to its index, which keeps labels unique.
        for (const char* name :
             {"Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InSine", "OutSine"}) {
            if (Easing::FromName(name) == curve.param.ease)
                return std::string(name);
        }
        return std::to_string(curve.index);
    });

TEST(Easing, DefaultIsOutQuadAndNamesRoundTrip) {
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
    EXPECT_EQ(Easing::FromName("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(Easing::FromName("Linear"), Ease::Linear);
    // Names are case-sensitive, and an unknown one gives an empty optional.
    EXPECT_EQ(Easing::FromName("outquad"), std::nullopt);
}

} // namespace
} // namespace engine
