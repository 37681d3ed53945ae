#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace iotest {

enum class Mood { Calm, Angry, Kind };

/// An asset kind for the tests: loaded from "clips/<name>", any name but "clips/missing".
struct Clip {
    std::string name;
};

/// A component with a field of every kind a scene file can set.
class Prop : public engine::Behaviour {
public:
    int count = 7;
    float speed = 1.5f;
    bool loud = false;
    std::string label = "default";
    Mood mood = Mood::Calm;
    engine::Vector2 size{1.0f, 1.0f};
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint = engine::Color::White();
    std::vector<int> steps;
    std::vector<engine::Vector3> points;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Prop> buddy;
    std::vector<engine::Ref<engine::GameObject>> friends;
    std::shared_ptr<Clip> clip;

    // What Awake saw: the fields are all set before any handler runs.
    bool targetSetInAwake = false;
    int awakeCount = 0;
    void Awake() override {
        ++awakeCount;
        targetSetInAwake = static_cast<bool>(target);
    }
};

/// A second type, derived from Prop, to pick components by type.
class Lamp : public Prop {
public:
    float intensity = 1.0f;
};

/// Sets the preference "played" to its count when it starts, as game code does during play.
class PrefsMark : public engine::Behaviour {
public:
    int count = 1;
    void Start() override;
};

} // namespace iotest
