/*
 * Plays a randomly picked clip on contact, through the audio source that Start finds on the same
 * object.
 */
#include "Scripts/objects/BookItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void BookItem::Start() {
    audioSource = GetComponent<AudioSource>();
}

void BookItem::OnCollisionEnter(const Collision& /*collision*/) {
    AudioSource* source = audioSource.Get();
    if (source == nullptr || bookSound.empty())
        return;
    // Relies on Range leaving out its upper end: three clips give index 0, 1 or 2. The empty test
    // above guarantees at least one choice.
    source->SetClip(
        bookSound[static_cast<std::size_t>(Random::Range(0, static_cast<int>(bookSound.size())))]);
    source->Play();
}

CATGAME_REGISTER_TYPE(BookItem, engine::Behaviour) {
    type.Field("bookSound", &BookItem::bookSound);
}
