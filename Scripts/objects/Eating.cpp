#include "Scripts/objects/Eating.h"

#include "Scripts/granny/Granny.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

using namespace engine;

void Eating::PlaySound(const std::vector<std::shared_ptr<AudioClip>>& clips, Vector3 position) {
    if (clips.empty())
        return;
    const int index = Random::Range(0, static_cast<int>(clips.size()));
    AudioSource::PlayClipAtPoint(clips[static_cast<std::size_t>(index)], position);
}

void Eating::AskGrannyToLook() {
    if (Granny* granny = Granny::Instance.Get())
        granny->ForceCheckForCat();
}
