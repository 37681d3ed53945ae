#pragma once

#include <string_view>

namespace engine {

/// The bones of a humanoid rig that code can ask an animator for. Scene data names them as written
/// here ("Head", "RightFoot", ...).
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftEye,
    RightEye,
    Jaw,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    LastBone, ///< the number of bones, not a bone
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::LastBone);

/// "Head" for HumanBone::Head; "" for LastBone.
std::string_view HumanBoneName(HumanBone bone);
/// False for a name that is no bone.
bool ParseHumanBone(std::string_view name, HumanBone& out);

} // namespace engine
