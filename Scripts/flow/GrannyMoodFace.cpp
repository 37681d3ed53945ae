/*
 * Colours the face every frame from the state the mood animator is in, so it follows the animator
 * itself and not the flag that drives it.
 */
#include "Scripts/flow/GrannyMoodFace.h"

#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

using namespace engine;

CATGAME_REGISTER_TYPE(GrannyMoodFace, engine::Behaviour) {
    type.Field("moodAnimator", &GrannyMoodFace::moodAnimator);
    type.Field("face", &GrannyMoodFace::face);
    type.Field("crossState", &GrannyMoodFace::crossState);
    type.Field("calmColor", &GrannyMoodFace::calmColor);
    type.Field("crossColor", &GrannyMoodFace::crossColor);
}

void GrannyMoodFace::LateUpdate() {
    Animator* mood = moodAnimator.Get();
    Image* image = face.Get();
    if (mood == nullptr || image == nullptr)
        return;
    // Only a state on layer 0 named crossState gives the cross colour; every other state counts as
    // calm.
    image->color = mood->GetCurrentAnimatorStateInfo(0).IsName(crossState) ? crossColor : calmColor;
}
