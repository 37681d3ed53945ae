/*
 * Answers name and tag queries on a copied state, refusing both for an empty one.
 */
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) {
        return false;
    }
    if (stateName == name) {
        return true;
    }
    // Comparing sizes first keeps the dot's index in range: "Base.Run" is 4 + 1 + 3 characters.
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

bool AnimatorStateInfo::IsTag(std::string_view stateTag) const {
    return !name.empty() && stateTag == tag;
}

} // namespace engine
