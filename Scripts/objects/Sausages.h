#pragma once

#include <vector>

#include "Scripts/player/ActionObject.h"
#include "engine/core/Ref.h"

class Sausage;

/// A string of sausages hanging at the table's edge: one pull brings it down, and then its
/// sausages can be eaten.
class Sausages : public ActionObject {
public:
    static constexpr float kPull = 3.0f;

    // Scene data.
    std::vector<engine::Ref<Sausage>> sausages;

    void ActWithObject() override;
};
