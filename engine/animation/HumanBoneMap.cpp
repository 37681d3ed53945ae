/*
 * Stores one transform reference per humanoid bone and registers how the map is read from and
 * written to scene data. Reading goes through ParseHumanBone and Set, writing through Get and
 * HumanBoneName, so both directions share the same bone names.
 */
#include "engine/animation/HumanBoneMap.h"

#include <string>

#include "engine/core/ReadContext.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/core/ValueReader.h"
#include "engine/core/ValueWriter.h"

namespace engine {

Transform* HumanBoneMap::Get(HumanBone bone) const {
    const int index = static_cast<int>(bone);
    // LastBone equals kHumanBoneCount and so falls outside the range: it yields nullptr here and
    // is ignored by Set.
    return index >= 0 && index < kHumanBoneCount ? bones[static_cast<std::size_t>(index)].Get() : nullptr;
}

void HumanBoneMap::Set(HumanBone bone, Transform* transform) {
    const int index = static_cast<int>(bone);
    if (index >= 0 && index < kHumanBoneCount) {
        bones[static_cast<std::size_t>(index)] = Ref<Transform>(transform);
    }
}

namespace {

bool ReadHumanBoneMap(const Value& value, HumanBoneMap& out, ReadContext& ctx) {
    if (!value.IsObject()) {
        return ctx.Fail(value, std::string("expected an object of bone names and object paths, found ") +
                                   value.KindName());
    }
    // Filled aside and copied to out only at the end, so a bad bone name or path leaves out as it
    // was.
    HumanBoneMap map;
    for (const auto& [name, path] : value.Members()) {
        HumanBone bone = HumanBone::LastBone;
        if (!ParseHumanBone(name, bone)) {
            return ctx.Fail(path, "unknown bone \"" + name + "\"");
        }
        Ref<Transform> transform;
        if (!ReadValue(path, transform, ctx)) {
            return false;
        }
        map.Set(bone, transform.Get());
    }
    out = map;
    return true;
}

} // namespace

CATGAME_REGISTER_SETUP() {
    registry.ValueKind<HumanBoneMap>(ReadHumanBoneMap, [](const HumanBoneMap& map) -> std::optional<Value> {
        Value v = Value::Object();
        for (int i = 0; i < kHumanBoneCount; ++i) {
            const auto bone = static_cast<HumanBone>(i);
            // Bones without a transform are left out of the object rather than written as empty.
            if (Transform* transform = map.Get(bone))
                v.Set(std::string(HumanBoneName(bone)), *WriteValue(Ref<Transform>(transform)));
        }
        return v;
    });
}

} // namespace engine
