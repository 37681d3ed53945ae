/*
 * Converts between bone values and their scene data names through one table indexed by the enum.
 */
#include "engine/animation/HumanBone.h"

#include <array>

namespace engine {

namespace {

// The order must match HumanBone entry for entry: a missing name would still compile, shift the
// later ones and leave an empty one at the end.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",          "Spine",         "Chest",         "UpperChest",    "Neck",
    "Head",          "LeftEye",       "RightEye",      "Jaw",           "LeftShoulder",
    "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",
    "LeftToes",      "RightUpperLeg", "RightLowerLeg", "RightFoot",     "RightToes",
};

} // namespace

std::string_view HumanBoneName(HumanBone bone) {
    const int index = static_cast<int>(bone);
    return index >= 0 && index < kHumanBoneCount ? kNames[static_cast<std::size_t>(index)]
                                                 : std::string_view();
}

// The match is exact and case-sensitive; out is left untouched when the name is unknown.
bool ParseHumanBone(std::string_view name, HumanBone& out) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) {
            out = static_cast<HumanBone>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
