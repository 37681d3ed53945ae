/*
 * Checks that blend shape weights are kept between 0 and 100, that bad indices change nothing, and
 * that weights given as a list define shapes by themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

TEST(SkinnedMeshRenderer, BlendShapeWeightsByIndexFrom0To100) {
    Engine engine;
    auto* face = GameObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    face->blendShapeCount = 2;
    EXPECT_EQ(face->GetBlendShapeCount(), 2);
    EXPECT_EQ(face->GetBlendShapeWeight(1), 0.0f);
    face->SetBlendShapeWeight(1, 40.0f);
    EXPECT_EQ(face->GetBlendShapeWeight(1), 40.0f);
    // Out-of-range weights are clamped, not refused: 250 becomes 100 and -5 becomes 0.
    face->SetBlendShapeWeight(0, 250.0f);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 100.0f);
    face->SetBlendShapeWeight(0, -5.0f);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0.0f);

    Log::Capture log;
    // With two shapes the valid indices are 0 and 1. Setting 2 or -1 logs one warning each and
    // does not add a shape.
    face->SetBlendShapeWeight(2, 10.0f);
    face->SetBlendShapeWeight(-1, 10.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(face->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(face->GetBlendShapeCount(), 2);
}

TEST(SkinnedMeshRenderer, SceneWeightsCountAsShapes) {
    Engine engine;
    auto* dress = GameObject::Create("Dress")->AddComponent<SkinnedMeshRenderer>();
    // No count is set here; the single weight in the list makes it 1.
    dress->blendShapeWeights = {25.0f};
    EXPECT_EQ(dress->GetBlendShapeCount(), 1);
    EXPECT_EQ(dress->GetBlendShapeWeight(0), 25.0f);
}

} // namespace
} // namespace engine
