#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class ActionObject;
class Box;

/// The first-run tutorial of the story house: a text and a mark point at the flower pot, then at a
/// box; once the cat hides, "TutorialComplete" is saved and the tutorial's blocking object goes.
class Tutorial : public engine::Behaviour {
public:
    static constexpr const char* kTutorialComplete = "TutorialComplete";

    static inline engine::Ref<Tutorial> Instance;

    engine::Ref<engine::GameObject> hintText1;
    engine::Ref<engine::GameObject> hintText2;
    /// On an overlay canvas at scale 1, anchored bottom-left: its anchored position is in pixels.
    engine::Ref<engine::GameObject> hintMark;
    engine::Ref<ActionObject> flowerPot;
    engine::Ref<Box> box;
    /// Keeps the cat near the pot and the box until the tutorial is done.
    engine::Ref<engine::GameObject> tutorialCollider;
    bool tutorialActive = false;
    /// 0 flower pot, 1 box, 2 done.
    std::int32_t tutorialStage = 0;
    bool tutorialComplete = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceTheMark(engine::Vector3 worldPosition);
    void StartTutorial();
    engine::Routine TutorialRoutine();
};
