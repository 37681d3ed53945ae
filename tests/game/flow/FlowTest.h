#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/fixtures/GameTest.h"

/// The game's flow between scenes: the real scene files, plus small scenes a test gives by name
/// (a stand-in for a scene another part of the game builds), and what the analytics services got.
class FlowTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the scene `name` now (a given one, else assets/scenes/<name>.json).
    bool Open(const std::string& name);
    /// Scenes loaded by this name are built from `json` (a scene file's text) from now on.
    void AddScene(const std::string& name, std::string json);
    /// The analytics calls so far, e.g. {"A:StartStoryScene", "B:StartStoryScene", "B:flush"}.
    std::vector<std::string> Reports();

private:
    std::map<std::string, std::string> scenes;
    std::vector<std::string> written;
};
