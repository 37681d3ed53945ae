/*
 * Gives access to the clock values in the current engine's state. Getters fall back to fixed
 * answers when there is no engine, while setters go through CurrentState().
 */
#include "engine/core/Time.h"

#include "engine/core/EngineState.h"

namespace engine {

float Time::GetTime() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? s->time : 0.0f;
}

float Time::GetDeltaTime() {
    EngineState* s = CurrentStateOrNull();
    if (s == nullptr)
        return 0.0f;
    return s->inFixedStep ? s->fixedDeltaTime : s->deltaTime;
}

float Time::GetFixedDeltaTime() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? s->fixedDeltaTime : 0.02f;
}

void Time::SetFixedDeltaTime(float seconds) {
    // A step of zero or less is ignored and the old one stays. The value is written to both the
    // running clock and the settings so they agree.
    if (seconds <= 0.0f)
        return;
    EngineState& s = CurrentState();
    s.fixedDeltaTime = seconds;
    s.settings.fixedDeltaTime = seconds;
}

int Time::GetFrameCount() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr ? s->frameCount : 0;
}

void Time::SetPaused(bool paused) {
    CurrentState().paused = paused;
}

bool Time::IsPaused() {
    EngineState* s = CurrentStateOrNull();
    return s != nullptr && s->paused;
}

void Time::SetTimeForTests(float t) {
    CurrentState().time = t;
}

} // namespace engine
