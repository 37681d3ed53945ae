#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// A renderer whose mesh has blend shapes (faces, a tearing dress): weights by index, 0 to 100.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr float kMaxBlendShapeWeight = 100.0f;

    /// The larger of `blendShapeCount` and the number of weights the scene gave.
    int GetBlendShapeCount() const;
    /// 0 for an index out of range.
    float GetBlendShapeWeight(int index) const;
    /// Clamped to [0, 100]; an index out of range is reported and ignored.
    void SetBlendShapeWeight(int index, float weight);

    // Scene data.
    int blendShapeCount = 0;
    std::vector<float> blendShapeWeights;
};

} // namespace engine
