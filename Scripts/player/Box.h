#pragma once

#include "engine/core/Behaviour.h"

/// A hiding box: the cat sits in it, out of sight, and looks out through the box's own camera.
class Box : public engine::Behaviour {
public:
    /// Index of this box's virtual camera in CameraManager's cameras.
    int boxNumber = 0;

    /// Hides the box's mesh, shows the overlay and puts the cat in the box (true), or the reverse.
    void HideInBox(bool hide);
};
