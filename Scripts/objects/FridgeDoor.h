#pragma once

#include "Scripts/player/ActionObject.h"

/// The fridge door: every action turns it the other way, open (world yaw 170) or closed (yaw 0).
class FridgeDoor : public ActionObject {
public:
    static constexpr float kOpenYaw = 170.0f;
    static constexpr float kTurnSeconds = 0.5f;

    void ActWithObject() override;

    bool IsOpened() const { return opened; }

private:
    bool opened = false;
};
