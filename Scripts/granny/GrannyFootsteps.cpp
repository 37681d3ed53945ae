/*
 * Plays one randomly chosen footstep clip at the object's position on each call of
 * PlayFootstepSound. Awake seeds the generator that PlayOneOf draws from, so it has to run before
 * the first step.
 */
#include "Scripts/granny/GrannyFootsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

CATGAME_REGISTER_TYPE(GrannyFootsteps, engine::Behaviour) {
    type.Field("footstepSounds", &GrannyFootsteps::footstepSounds);
    type.Method("PlayFootstepSound", &GrannyFootsteps::PlayFootstepSound);
}

void GrannyFootsteps::Awake() {
    stepRandom = MakeStepRandom();
}

void GrannyFootsteps::PlayFootstepSound() {
    PlayOneOf(footstepSounds, GetTransform().GetPosition(), stepRandom);
}

void GrannyFootsteps::PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips, Vector3 position,
                                Random& random) {
    if (clips.empty())
        return; // a scene fault; nothing to play
    const int index = random.NextRange(0, static_cast<int>(clips.size()));
    AudioSource::PlayClipAtPoint(clips[static_cast<std::size_t>(index)], position);
}

// The same game seed repeats the same steps, while the XOR makes this generator start from another
// value than one built on the plain seed. Without a current engine the seed counts as 0.
Random GrannyFootsteps::MakeStepRandom() {
    constexpr std::uint64_t kFootstepStream = 0x466f6f7473746570ull;
    const std::uint64_t seed = Engine::HasCurrent() ? Engine::Current().GetSettings().seed : 0;
    return Random(seed ^ kFootstepStream);
}
