#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

/// The view from inside a box: an overlay image over the screen, shown while the cat hides.
class BoxEyes : public engine::Behaviour {
public:
    static inline engine::Ref<BoxEyes> Instance;

    void Awake() override;
    void Activate(bool isActivated);

private:
    engine::Ref<engine::Image> image;
};
