/*
 * Makes the noise and the report at once, then lets a two-part scale tween run before the pillow
 * bursts. The feathers and the hiding of the mesh wait in the completion callback, so the swelling
 * is seen on the intact pillow.
 */
#include "Scripts/objects/Pillow.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void Pillow::ActWithObject() {
    activated = true;
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    MischiefNoise::Report("DressTear", "DressTear", "DressTear");
    PlayBounceAnimation();
}

// Also registered by name, so it can run on its own, without the flag, noise or report of
// ActWithObject.
void Pillow::PlayBounceAnimation() {
    Transform& transform = GetTransform();
    // Saved before the tween starts, as the second half must return to exactly this scale.
    const Vector3 scale = transform.GetLocalScale();
    // With the defaults, a scale of 1 grows to 1.2 in 0.1 s and shrinks back to 1 in another 0.1
    // s.
    const float half = duration * 0.5f;
    Sequence bounce = Tweens::CreateSequence();
    bounce.Append(Tweens::ScaleTo(transform, scale * scaleMultiplier, half).SetEase(Ease::OutQuad))
        .Append(Tweens::ScaleTo(transform, scale, half).SetEase(Ease::InQuad));
    AudioSource::PlayClipAtPoint(rippingSound, transform.GetPosition());
    // The callback runs after this method has returned, so it captures a Ref and gives up if the
    // pillow no longer exists.
    Ref<Pillow> self = this;
    bounce.OnComplete([self] {
        Pillow* pillow = self.Get();
        if (pillow == nullptr)
            return;
        if (ParticleSystem* feathers = pillow->rippingParticles.Get())
            feathers->Play();
        if (MeshRenderer* mesh = pillow->rippingMesh.Get())
            mesh->SetEnabled(false);
    });
    bounce.SetTarget(this);
}

CATGAME_REGISTER_TYPE(Pillow, ActionObject) {
    type.Field("rippingSound", &Pillow::rippingSound);
    type.Field("rippingParticles", &Pillow::rippingParticles);
    type.Field("rippingMesh", &Pillow::rippingMesh);
    type.Field("scaleMultiplier", &Pillow::scaleMultiplier);
    type.Field("duration", &Pillow::duration);
    type.Method("PlayBounceAnimation", &Pillow::PlayBounceAnimation);
}
