#pragma once

#include "engine/core/Behaviour.h"

/// Shows the advertising service's standard banner when its scene starts.
class BannerActivator : public engine::Behaviour {
public:
    void Start() override;
};
