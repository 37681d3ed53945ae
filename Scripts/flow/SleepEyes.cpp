/*
 * Moves multiplier toward 1 while sleep is set and toward 0 otherwise, and writes it to the
 * image's material every frame. Sleep only sets the flag; the movement itself happens in Update.
 */
#include "Scripts/flow/SleepEyes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

using namespace engine;

void SleepEyes::Awake() {
    Instance = this;
}

void SleepEyes::Update() {
    // At 3 per second, a frame of 0.02 s moves the value by 0.06. The clamp keeps a long frame
    // from overshooting either end.
    const float d = 3.0f * Time::GetDeltaTime();
    multiplier = std::clamp(sleep ? multiplier + d : multiplier - d, 0.0f, 1.0f);
    Write(multiplier);
}

// The material is shared and outlives the scene: the next scene's overlay must start open.
void SleepEyes::OnDestroy() {
    Write(0.0f);
}

void SleepEyes::Sleep() {
    sleep = true;
}

void SleepEyes::Write(float value) {
    if (Image* image = GetGameObject().GetComponent<Image>())
        if (Material* material = image->GetMaterial())
            material->SetFloat("_Multiplier", value);
}

CATGAME_REGISTER_TYPE(SleepEyes, engine::Behaviour) {
    type.Field("sleep", &SleepEyes::sleep);
    type.Field("multiplier", &SleepEyes::multiplier);
    type.Method("Sleep", &SleepEyes::Sleep);
}
