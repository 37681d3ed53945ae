#pragma once

#include "Scripts/granny/GrannyMood.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

/// The grandmother as the rest of the game sees her: a scene holds one (the story or the sandbox
/// form), reached through Instance.
class Granny : public engine::Behaviour {
public:
    /// The last grandmother created.
    static inline engine::Ref<Granny> Instance;

    GrannyMood grannyMood = GrannyMood::Normal;

    virtual void ChasePlayerCat() = 0;
    virtual void ForceCheckForCat() = 0;
    /// A noise at `_callPoint` (world position).
    virtual void CallGranny(engine::Vector3 _callPoint) = 0;
    virtual void MakeGrannyAngry() = 0;
    virtual void MakeGrannyNormal() = 0;
    virtual void MakeGrannyKind() = 0;
    virtual void HitByCat() = 0;
    /// Whether she sees the player cat now.
    virtual bool LookForPlayerCat() = 0;
};
