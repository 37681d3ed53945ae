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

    /// A hook of this engine's own, default-made on first use: what a module or the game installs
    /// for one world (the scene builder, the audio device factory, ...). A fresh engine starts with
    /// fresh ones, so nothing set for one engine reaches the next. Wrap each hook in a struct of its
    /// own so that two hooks never share a type.
    template <class T> T& GetHook() {
        return *static_cast<T*>(
            FindHook(typeid(T), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); }));
    }
    /// The current engine's hook; throws std::logic_error naming `what` when no engine exists.
    template <class T> static T& CurrentHook(const char* what) { return RequireCurrent(what).GetHook<T>(); }

    Settings& GetSettings();
    Prefs& GetPrefs();
    Random& GetRandom();

    /// Engine code only.
    EngineState& GetState() { return *state; }

private:
    static Engine& RequireCurrent(const char* what);
    void* FindHook(std::type_index type, std::shared_ptr<void> (*make)());
    Subsystem* FindSubsystem(std::type_index type);
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);

    std::unique_ptr<EngineState> state;
    Engine* previous = nullptr;
};

} // namespace engine
