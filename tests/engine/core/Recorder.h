#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Settings.h"
#include "engine/core/Subsystem.h"

// Settings whose fixed step is longer than the short frames of a test, keeping FixedUpdate out of
// the recorded events.
inline engine::Settings RareFixedSteps() {
    engine::Settings s;
    s.fixedDeltaTime = 10.0f;
    return s;
}

// Writes "<object>.<Handler>" for every handler into one shared list, so a test can assert on the
// exact order of a frame.
struct EventList {
    static std::vector<std::string>& Get() {
        static std::vector<std::string> events;
        return events;
    }
    static void Add(std::string e) { Get().push_back(std::move(e)); }
    static void Clear() { Get().clear(); }
};

class Recorder : public engine::Behaviour {
public:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Ping() { Add("Ping"); }
    void Ping(int) { Add("Ping(int)"); }

private:
    void Add(const char* what) { EventList::Add(GetGameObject().GetName() + "." + what); }
};

// Records the phases it sees.
class PhaseRecorder : public engine::Subsystem {
public:
    void OnPhase(engine::Phase phase, float) override { EventList::Add(std::string("phase.") + Name(phase)); }
    void OnSceneUnloaded(engine::Scene&) override { EventList::Add("scene.unloaded"); }
    void OnSceneLoaded(engine::Scene&) override { EventList::Add("scene.loaded"); }
    static const char* Name(engine::Phase p) {
        switch (p) {
        case engine::Phase::Input:
            return "Input";
        case engine::Phase::FixedStep:
            return "FixedStep";
        case engine::Phase::Interface:
            return "Interface";
        case engine::Phase::Tween:
            return "Tween";
        case engine::Phase::Navigation:
            return "Navigation";
        case engine::Phase::Animation:
            return "Animation";
        case engine::Phase::Camera:
            return "Camera";
        case engine::Phase::Render:
            return "Render";
        }
        return "?";
    }
};
