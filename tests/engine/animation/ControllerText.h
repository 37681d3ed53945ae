#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"

namespace engine::test {

/// Parses a controller written in a test; fails the test on an error.
inline std::shared_ptr<AnimatorController> ParseController(const std::string& text) {
    std::string error;
    std::shared_ptr<AnimatorController> controller =
        AnimatorController::Parse(text, "animators/test.json", error);
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

} // namespace engine::test
