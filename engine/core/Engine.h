#pragma once

#include <memory>
#include <typeindex>

#include "engine/core/Settings.h"

namespace engine {

class EngineState;
class Prefs;
class Random;
class Subsystem;

/// The one engine context: objects, scenes, clock, subsystems, preferences, random numbers.
/// Constructing it makes it current (tests: a fresh `Engine engine;` per test). Preferences are
/// loaded from Settings::dataDir here.
class Engine {
public:
    explicit Engine(Settings settings = {});
    /// Destroys every object (OnDisable, OnDestroy), then every subsystem (newest first).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// One frame, in the order of the frame loop (see FrameLoop.h).
    void Step(float dt);

    /// Created on first use (T default-constructible) and kept.
    template <class T> T& GetSubsystem() {
        if (T* found = FindSubsystem<T>())
            return *found;
        auto created = std::make_unique<T>();
        T& ref = *created;
        AddSubsystem(typeid(T), std::move(created));
        return ref;
    }
    /// nullptr when not created.
    template <class T> T* FindSubsystem() {
        return static_cast<T*>(FindSubsystem(std::type_index(typeid(T))));
    }

    Settings& GetSettings();
    Prefs& GetPrefs();
    Random& GetRandom();

    /// Engine code only.
    EngineState& GetState() { return *state; }

private:
    Subsystem* FindSubsystem(std::type_index type);
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);

    std::unique_ptr<EngineState> state;
    Engine* previous = nullptr;
};

} // namespace engine
