/*
 * Keeps track of the current engine and gives access to the state each engine owns. Constructing
 * an engine makes it current and remembers the one before; Step and the destructor switch to their
 * own engine while they work, so handlers that ask for Current() reach the right one. Subsystems
 * and hooks are looked up by type.
 */
#include "engine/core/Engine.h"

#include <cassert>
#include <stdexcept>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(Settings settings) : previous(current) {
    // Types come only from the explicit registration calls: without them every scene would fail
    // later on its first component, far from the cause.
    if (!TypeRegistry::HasModule("core")) {
        throw std::logic_error("no types are registered: call the Register...Types function of each library "
                               "linked (engine/Modules.h, Scripts/GameTypes.h) before the first Engine");
    }
    current = this;
    state = std::make_unique<EngineState>(std::move(settings));
}

Engine::~Engine() {
    // OnDisable and OnDestroy handlers run during teardown and must see this engine as current.
    // Objects go before subsystems so that those handlers can still use them.
    Engine* outer = current;
    current = this;
    state->shuttingDown = true;
    state->DestroyAll();
    while (!state->subsystems.empty()) {
        state->subsystems.pop_back();
        state->subsystemTypes.pop_back();
    }
    state.reset();
    // An engine destroyed while current hands over to the one before it; otherwise the engine that
    // was current stays so.
    current = outer == this ? previous : outer;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine: construct an Engine first");
    return *current;
}

Engine& Engine::RequireCurrent(const char* what) {
    if (current == nullptr)
        throw std::logic_error(std::string(what) + " belongs to an engine: construct the Engine first");
    return *current;
}

void* Engine::FindHook(std::type_index type, std::shared_ptr<void> (*make)()) {
    // A std::map reference survives insertions, so the slot stays valid even if make adds another
    // hook.
    auto& slot = state->hooks[type];
    if (!slot)
        slot = make();
    return slot.get();
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

void Engine::Step(float dt) {
    Engine* outer = current;
    current = this;
    FrameLoop::Step(*state, dt);
    current = outer;
}

Settings& Engine::GetSettings() {
    return state->settings;
}
Prefs& Engine::GetPrefs() {
    return state->prefs;
}
Random& Engine::GetRandom() {
    return state->random;
}

Subsystem* Engine::FindSubsystem(std::type_index type) {
    // The two vectors run in parallel: a type and its subsystem share an index, so they must grow
    // and shrink together.
    for (std::size_t i = 0; i < state->subsystemTypes.size(); ++i) {
        if (state->subsystemTypes[i] == type)
            return state->subsystems[i].get();
    }
    return nullptr;
}

void Engine::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
    state->subsystemTypes.push_back(type);
    state->subsystems.push_back(std::move(subsystem));
}

Subsystem::~Subsystem() = default;

} // namespace engine
