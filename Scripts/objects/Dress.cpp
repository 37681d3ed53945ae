/*
 * Plays the ripping sound and starts a tween that raises the mesh's blend shape 0 to full. The
 * noise call and the report go out at once, without waiting for the tween.
 */
#include "Scripts/objects/Dress.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

void Dress::Start() {
    dress = GetComponent<SkinnedMeshRenderer>();
}

void Dress::ActWithObject() {
    activated = true;
    AudioSource::PlayClipAtPoint(dressRipping, GetTransform().GetPosition());
    if (SkinnedMeshRenderer* mesh = dress.Get()) {
        // Starting from the current weight lets a repeated action continue from a half-torn shape
        // instead of snapping back to zero.
        const float from = mesh->GetBlendShapeWeight(0);
        Ref<SkinnedMeshRenderer> target = mesh;
        Tweens::FloatTo([from] { return from; },
                        [target](float weight) {
                            // This runs on later frames, when the renderer may be gone, so it is
                            // looked up through the Ref at each step.
                            if (SkinnedMeshRenderer* m = target.Get())
                                m->SetBlendShapeWeight(0, weight);
                        },
                        SkinnedMeshRenderer::kMaxBlendShapeWeight, kTearDuration)
            .SetEase(Ease::InOutQuad)
            .SetTarget(mesh);
    }
    MischiefNoise::Call(GetTransform().GetPosition(), sandbox);
    MischiefNoise::Report("DressTear", "DressTear", "DressTear");
}

CATGAME_REGISTER_TYPE(Dress, ActionObject) {
    type.Field("dressRipping", &Dress::dressRipping);
}
