/*
 * Turns requests on a component into handler calls or into work for the current engine's invoker
 * and routines. SetEnabled keeps OnEnable and OnDisable paired through `enableCalled`, while
 * Invoke and StartRoutine check the request and pass it to the engine state, which holds the
 * pending work. Both turn a destroyed component away before its object is touched.
 */
#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && GetGameObject().IsActiveInHierarchy();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    // Before Awake or on an inactive object just the flag changes and no handler runs.
    if (IsDestroyed() || !awoken || !GetGameObject().IsActiveInHierarchy())
        return;
    if (value && !enableCalled) {
        // Set before the call, so an OnEnable that switches the component off again still gets its
        // OnDisable.
        enableCalled = true;
        OnEnable();
    } else if (!value && enableCalled) {
        enableCalled = false;
        OnDisable();
    }
}

void Behaviour::Invoke(std::string_view method, float delay) {
    if (IsDestroyed())
        return;
    const TypeInfo* type = TypeRegistry::FindFor(*this);
    if (type == nullptr || type->FindMethod(method, ArgKind::None) == nullptr) {
        Log::Error("Delayed call of \"" + std::string(method) + "\" on \"" + GetGameObject().GetName() +
                   "\": " + (type != nullptr ? type->GetName() : std::string("its component type")) +
                   " has no registered method of that name without arguments");
        return;
    }
    EngineState& state = CurrentState();
    // A negative delay counts as 0: at time 5, a delay of 1.5 is due at 6.5 and one of -1 at 5.
    state.invoker.Schedule(*this, std::string(method), state.time + (delay > 0.0f ? delay : 0.0f));
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (IsDestroyed())
        return {};
    // Tests the object, not `enabled`, so a disabled component can still start a routine.
    if (!GetGameObject().IsActiveInHierarchy()) {
        Log::Error("A routine cannot start on \"" + GetGameObject().GetName() + "\": the object is inactive");
        return {};
    }
    return CurrentState().routines.Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (EngineState* state = CurrentStateOrNull())
        state->routines.Stop(handle.id);
}

void Behaviour::StopAllRoutines() {
    if (EngineState* state = CurrentStateOrNull())
        state->routines.StopOwner(*this);
}

CATGAME_REGISTER_TYPE(Behaviour, Component) {
    // Scene data may switch a component off; during a build this only sets the flag.
    FieldInfo enabledField;
    enabledField.name = "enabled";
    enabledField.type = typeid(bool);
    enabledField.read = [](void* self, const Value& v, ReadContext& ctx) {
        bool value = true;
        if (!ReadValue(v, value, ctx))
            return false;
        // Goes through SetEnabled, so data read into an awake component on an active object also
        // runs its handlers.
        static_cast<Behaviour*>(self)->SetEnabled(value);
        return true;
    };
    enabledField.write = [](const void* self) -> std::optional<Value> {
        return Value(static_cast<const Behaviour*>(self)->IsEnabled());
    };
    type.Info().AddField(std::move(enabledField));
}

} // namespace engine
