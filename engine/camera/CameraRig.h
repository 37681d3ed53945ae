#pragma once

#include <cstdint>

#include "engine/core/Subsystem.h"

namespace engine {

/// Runs the camera rig after LateUpdate: every virtual camera follows and shakes, then every
/// brain places its camera.
class CameraRig : public Subsystem {
public:
    void OnPhase(Phase phase, float dt) override;
    /// A stamp for a priority change, larger than every earlier one.
    std::uint64_t NextStamp() { return ++stamps; }

private:
    std::uint64_t stamps = 0;
};

} // namespace engine
