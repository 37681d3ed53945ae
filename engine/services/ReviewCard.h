#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

/// The stand-in store's review card: a small panel asking for a rating, with a close button. The
/// launch it shows for ends (without error, or with `error`) when the card is closed, or destroyed.
class ReviewCard : public Behaviour {
public:
    /// Builds the card as a persistent overlay of its own; returns its root object.
    static GameObject* Show(std::shared_ptr<AsyncOperation> launch, int error);

    /// Bound to the close button.
    void Close();
    void OnDestroy() override;

private:
    std::shared_ptr<AsyncOperation> launch;
    int error = 0;
};

} // namespace engine
