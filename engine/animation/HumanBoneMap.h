#pragma once

#include <array>

#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

/// Which transform of a rig is which humanoid bone. Scene data gives it as an object of bone names
/// and object paths: {"Head": "Granny/Rig/Hips/Spine/Neck/Head", "RightFoot": "..."}.
class HumanBoneMap {
public:
    /// nullptr for a bone the map does not name (or whose transform was destroyed).
    [[nodiscard]] Transform* Get(HumanBone bone) const;
    void Set(HumanBone bone, Transform* transform);

private:
    std::array<Ref<Transform>, kHumanBoneCount> bones;
};

} // namespace engine
