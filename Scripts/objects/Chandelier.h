#pragma once

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// The chandelier: the first action releases its falling part; the noise comes when that lands.
class Chandelier : public ActionObject {
public:
    // Scene data.
    /// The falling body, kinematic until the release.
    engine::Ref<engine::Rigidbody> _rigidbody;

    void ActWithObject() override;
};
