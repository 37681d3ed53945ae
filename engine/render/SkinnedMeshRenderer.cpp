/*
 * Stores blend shape weights by index in a list that may be shorter than the number of shapes.
 * Reads treat a missing entry as 0, and the first valid write fills the list up to the full count.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(SkinnedMeshRenderer, Renderer) {
    type.Field("blendShapeCount", &SkinnedMeshRenderer::blendShapeCount);
    type.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

int SkinnedMeshRenderer::GetBlendShapeCount() const {
    return std::max(blendShapeCount, static_cast<int>(blendShapeWeights.size()));
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) {
        return 0.0f;
    }
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const int count = GetBlendShapeCount();
    if (index < 0 || index >= count) {
        Log::Warning("SkinnedMeshRenderer on \"" + GetGameObject().GetName() + "\": no blend shape " +
                     std::to_string(index) + " (it has " + std::to_string(count) + ")");
        return;
    }
    if (blendShapeWeights.size() < static_cast<std::size_t>(count)) {
        blendShapeWeights.resize(static_cast<std::size_t>(count), 0.0f);
    }
    // NaN and infinity become 0 first, since a clamp would let NaN through. With a count of 5 and
    // two stored weights, setting index 4 to 130 grows the list to five and stores 100.
    blendShapeWeights[static_cast<std::size_t>(index)] =
        std::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, kMaxBlendShapeWeight);
}

} // namespace engine
