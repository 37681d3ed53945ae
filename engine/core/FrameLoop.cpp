#include "engine/core/FrameLoop.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineState.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

bool Runs(const Behaviour& b) {
    return b.HasStarted() && b.IsActiveAndEnabled();
}

template <class Call> void ForEachRunning(EngineState& state, Call&& call) {
    // A copy: handlers may add, destroy or move objects; destroyed ones stay allocated until the
    // end of the frame, so the pointers stay valid and the checks see what earlier handlers did.
    std::vector<Behaviour*> list = state.OrderedBehaviours();
    for (Behaviour* b : list) {
        if (Runs(*b))
            call(*b);
    }
}

// Only what the player sees and touches runs; the subsystems get the real dt, so a service's own
// countdown goes on while the game's clock does not.
void StepPaused(EngineState& state, float dt) {
    state.deltaTime = 0.0f;
    ++state.frameCount;
    state.RunPhase(Phase::Input, dt);
    state.RunPhase(Phase::Interface, dt);
    state.RunPhase(Phase::Render, dt);
    state.FreeDestroyed();
    state.inStep = false;
}

} // namespace

void FrameLoop::Step(EngineState& state, float dt) {
    assert(!state.inStep && "Step is not re-entrant");
    state.inStep = true;
    // A clock that went backwards, or a broken measurement, must not poison the frame clock.
    if (!(dt >= 0.0f) || !std::isfinite(dt))
        dt = 0.0f;

    if (state.paused) {
        StepPaused(state, dt);
        return;
    }

    // 1
    SceneManager::ApplyPendingLoad();

    // 2
    state.time += dt;
    state.deltaTime = dt;
    ++state.frameCount;
    state.RunPhase(Phase::Input, dt);

    // 3
    {
        std::vector<Behaviour*> list = state.OrderedBehaviours();
        for (Behaviour* b : list) {
            if (b->awoken && !b->started && b->IsActiveAndEnabled()) {
                b->started = true;
                b->Start();
            }
        }
    }

    // 4
    state.accumulator += dt;
    const float step = state.fixedDeltaTime;
    int steps = 0;
    while (step > 0.0f && state.accumulator >= step) {
        // A frame runs a bounded number of steps; time beyond them is dropped, as a stalled game would.
        if (++steps > kMaxFixedStepsPerFrame) {
            state.accumulator = 0.0f;
            break;
        }
        state.accumulator -= step;
        state.inFixedStep = true;
        ForEachRunning(state, [](Behaviour& b) { b.FixedUpdate(); });
        state.RunPhase(Phase::FixedStep, step);
        state.inFixedStep = false;
    }

    // 5
    state.RunPhase(Phase::Interface, dt);

    // 6
    ForEachRunning(state, [](Behaviour& b) { b.Update(); });

    // 7
    state.invoker.RunDue(state.time);
    state.routines.Tick(state.frameCount, state.time);
    state.RunPhase(Phase::Tween, dt);
    state.RunPhase(Phase::Navigation, dt);

    // 8
    state.RunPhase(Phase::Animation, dt);

    // 9
    ForEachRunning(state, [](Behaviour& b) { b.LateUpdate(); });
    state.RunPhase(Phase::Camera, dt);

    // 10
    state.RunPhase(Phase::Render, dt);
    state.FreeDestroyed();
    state.inStep = false;
}

} // namespace engine
