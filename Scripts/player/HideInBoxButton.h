#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
} // namespace engine

class Box;

/// The hide button over a box within reach, and the get-out button while the cat hides. Leaving
/// a box first offers the store's review prompt, until a review flow has been launched.
class HideInBoxButton : public engine::Behaviour {
public:
    /// Metres from the main camera within which a box is offered.
    static constexpr float kReach = 2.0f;
    /// Seconds that must have passed (strictly) since the last scan before the next.
    static constexpr float kScanInterval = 0.3f;

    /// Active while the cat is in a box.
    engine::Ref<engine::GameObject> getOutOfBoxButton;
    std::shared_ptr<engine::AudioClip> boxIn;
    std::shared_ptr<engine::AudioClip> boxOut;
    /// Frame clock of the last box scan.
    float lastCheckTime = 0.0f;
    /// The box the last scan found; while the cat hides, the box it is in.
    engine::Ref<Box> foundedBox;

    void Start() override;
    void Update() override;

    /// Bound to the hide button's press.
    void HideInBox();
    /// Bound to the get-out button's press.
    void GetOutOfBox();

private:
    void CheckForBox();
    void PlaceTheButton();
    /// The review gate: true when the cat may leave now.
    bool ReviewLetsOut();

    engine::Ref<engine::Image> image;
    // The review flows started during this stay in a box.
    std::vector<int> reviewRuns;
};
