/*
 * Steps a layered state machine over a shared, read-only controller and reports the animation
 * events crossed on the way. Reset builds parameters_ and layers_ in the controller's order, so
 * one index serves both the runtime vectors and the controller's. Step takes the layers in turn:
 * Advance moves the playing states and collects events, then a layer outside a transition looks
 * for one through ExitTimeReached and ConditionsHold, and StartTransition begins it. The per-layer
 * getters go through Runtime or Layer, which turn a missing controller or bad layer index into
 * empty, false or zero results.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// A clip far shorter than a frame would otherwise fire an event thousands of times in one step.
constexpr int kMaxCrossingsPerStep = 64;

} // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void AnimatorStateMachine::Reset() {
    // nextPlayId_ is left running, so an id handed out before a reset does not match a playing
    // begun after it.
    parameters_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters) {
        ParameterValue value;
        value.boolValue = parameter.type == AnimatorParameterType::Bool && parameter.defaultBool;
        value.floatValue = parameter.defaultFloat;
        value.intValue = parameter.defaultInt;
        parameters_.push_back(value);
    }
    for (const AnimatorLayerData& layer : controller_->layers) {
        LayerRuntime runtime;
        runtime.current = Begin(layer.defaultState);
        layers_.push_back(runtime);
    }
}

int AnimatorStateMachine::FindParameter(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}

AnimatorParameterType AnimatorStateMachine::GetParameterType(int index) const {
    assert(controller_ && index >= 0 && static_cast<std::size_t>(index) < controller_->parameters.size());
    return controller_->parameters[static_cast<std::size_t>(index)].type;
}

// The reference points into parameters_, which Reset clears and refills: don't hold it across a
// Reset or SetController.
AnimatorStateMachine::ParameterValue& AnimatorStateMachine::GetParameter(int index) {
    assert(index >= 0 && static_cast<std::size_t>(index) < parameters_.size());
    return parameters_[static_cast<std::size_t>(index)];
}

const AnimatorStateMachine::ParameterValue& AnimatorStateMachine::GetParameter(int index) const {
    assert(index >= 0 && static_cast<std::size_t>(index) < parameters_.size());
    return parameters_[static_cast<std::size_t>(index)];
}

AnimatorStateMachine::Playback AnimatorStateMachine::Begin(int state) {
    Playback playback;
    playback.state = state;
    // Ids count up from 1, which leaves 0 free to mean no such layer in GetCurrentPlayId.
    playback.playId = nextPlayId_++;
    return playback;
}

void AnimatorStateMachine::Step(float dt, std::vector<FiredEvent>& events) {
    if (!controller_) {
        return;
    }
    // A negative dt counts as 0. A zero step still runs in full: a fresh state reports an event at
    // time 0, and transitions are tried.
    const double step = std::max(0.0, static_cast<double>(dt));
    const std::size_t firstEvent = events.size();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayerData& layer = controller_->layers[i];
        LayerRuntime& runtime = layers_[i];
        const int layerIndex = static_cast<int>(i);
        Advance(layer, layerIndex, runtime.current, step, events);
        if (runtime.inTransition) {
            Advance(layer, layerIndex, runtime.next, step, events);
            runtime.transitionTime += step;
            const auto& transition = layer.transitions[static_cast<std::size_t>(runtime.transition)];
            if (runtime.transitionTime >= static_cast<double>(transition.duration)) {
                // The destination keeps its time and playId as it becomes current. Setting
                // previousTime to time makes the previous and current normalised times equal for
                // this step, so what it covered as the destination isn't counted as movement of
                // the current state.
                runtime.current = runtime.next;
                runtime.current.previousTime = runtime.current.time;
                runtime.current.firstAdvance = false;
                runtime.next = Playback{};
                runtime.inTransition = false;
                runtime.transition = -1;
            }
            // Also skips the search in the step that ends a transition: the next one can start a
            // step later at the earliest.
            continue;
        }
        // No interruptions: a layer in transition tries no other transition until it has finished.
        for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
            const AnimatorTransitionData& transition = layer.transitions[t];
            const bool fromAny = transition.from == AnimatorTransitionData::kAnyState;
            if (!fromAny && transition.from != runtime.current.state) {
                continue;
            }
            if (fromAny && !transition.canTransitionToSelf && transition.to == runtime.current.state) {
                continue;
            }
            const AnimatorStateData& state = layer.states[static_cast<std::size_t>(runtime.current.state)];
            if (transition.hasExitTime && !ExitTimeReached(transition, state, runtime.current)) {
                continue;
            }
            // Testing consumes nothing, so a trigger set while the exit time is still ahead stays
            // latched; within a step only StartTransition clears it. As layers run in order, a
            // trigger taken by layer 0 is already false for layer 1 in the same step.
            if (!ConditionsHold(transition)) {
                continue;
            }
            StartTransition(layer, runtime, static_cast<int>(t));
            break;
        }
    }
    // Only this step's events are sorted; entries the caller already had keep their place. The
    // stable sort leaves simultaneous events in layer order, the source state before the
    // destination.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(firstEvent), events.end(),
                     [](const FiredEvent& a, const FiredEvent& b) { return a.when < b.when; });
}

// Moves one playback by dt times the state's speed and collects the events passed. Example: a
// looping clip of 2 s with an event at 0.5 goes from 2.4 to 2.6. k starts at floor(1.9 / 2) + 1 =
// 1, the crossing is 2.5 and when is 0.1 / 0.2 = 0.5. The next crossing, 4.5, lies beyond 2.6 and
// ends the loop.
void AnimatorStateMachine::Advance(const AnimatorLayerData& layer, int layerIndex, Playback& playback,
                                   double dt, std::vector<FiredEvent>& events) const {
    const AnimatorStateData& state = layer.states[static_cast<std::size_t>(playback.state)];
    const double from = playback.time;
    const double to = from + dt * static_cast<double>(state.speed);
    const bool fresh = playback.fresh;
    playback.previousTime = from;
    playback.time = to;
    playback.firstAdvance = fresh;
    playback.fresh = false;

    const double length = static_cast<double>(state.length);
    for (const AnimationEventData& event : state.events) {
        const double at = static_cast<double>(event.time);
        // Crossings happen at at + k * length (k = 0 only for a clip that does not loop); each is
        // reported once: in the step whose interval (from, to] holds it, or [0, to] for a new state.
        double k = 0.0;
        if (state.loop && from > at) {
            k = fresh ? std::ceil((from - at) / length) : std::floor((from - at) / length) + 1.0;
        }
        // Crossings past the cap are dropped, not carried over, since the next step begins where
        // this one ended.
        for (int n = 0; n < kMaxCrossingsPerStep; ++n, k += 1.0) {
            if (!state.loop && k > 0.0) {
                break;
            }
            const double crossing = at + k * length;
            if (crossing > to) {
                break;
            }
            // An event exactly on the border of two steps fires in the earlier one only. A fresh
            // state has no earlier step, so its starting point counts.
            if (crossing < from || (crossing == from && !fresh)) {
                continue;
            }
            const double when = to > from ? (crossing - from) / (to - from) : 0.0;
            // The pointer refers to data inside the controller, so it is good only while that
            // controller is alive.
            events.push_back({&event, layerIndex, static_cast<float>(when)});
        }
    }
}

// All conditions must hold. An empty list holds too, so such a transition depends on its exit time
// alone or, without one, can start at the first try.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransitionData& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = GetParameter(condition.parameter);
        const AnimatorParameterType type = GetParameterType(condition.parameter);
        const float number =
            type == AnimatorParameterType::Int ? static_cast<float>(value.intValue) : value.floatValue;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.boolValue;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = number == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = number != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool AnimatorStateMachine::ExitTimeReached(const AnimatorTransitionData& transition,
                                           const AnimatorStateData& state, const Playback& playback) {
    const double length = static_cast<double>(state.length);
    const double from = playback.previousTime / length;
    const double to = playback.time / length;
    const double exit = static_cast<double>(transition.exitTime);
    if (!state.loop) {
        // A finished clip holds its last pose: the exit time stays reached.
        return to >= exit;
    }
    // A looping state offers an exit time below 1 once per loop, at the moment it is crossed; a later
    // one only once.
    double crossing = exit;
    // Moves the crossing to the first loop that is not before from: with exit 0.75, from 1.6 and
    // to 1.8, ceil(0.85) = 1 gives 1.75, which lies in the interval, so the exit is open.
    if (exit < 1.0 && crossing < from) {
        crossing += std::ceil(from - exit);
    }
    // A crossing exactly at from was already offered by the previous step, whose interval included
    // its end. With exit 0.5 and from 0.5 the next one is 1.5. On a state's first advance there
    // was no previous step, so exit 0 counts.
    if (crossing == from && !playback.firstAdvance) {
        if (exit >= 1.0) {
            return false;
        }
        crossing += 1.0;
    }
    return crossing >= from && crossing <= to;
}

void AnimatorStateMachine::StartTransition(const AnimatorLayerData& layer, LayerRuntime& runtime,
                                           int transitionIndex) {
    const AnimatorTransitionData& transition = layer.transitions[static_cast<std::size_t>(transitionIndex)];
    // Clears the triggers this transition tested, so that setting one once doesn't start
    // transition after transition; Bool parameters stay as they are.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (GetParameterType(condition.parameter) == AnimatorParameterType::Trigger) {
            GetParameter(condition.parameter).boolValue = false;
        }
    }
    Playback destination = Begin(transition.to);
    // A duration of 0 cuts straight to the destination. Returning here also keeps zero out of the
    // divisions by duration in the clip info getters, which run only while inTransition is set.
    if (transition.duration <= 0.0f) {
        runtime.current = destination;
        return;
    }
    runtime.next = destination;
    runtime.inTransition = true;
    runtime.transition = transitionIndex;
    runtime.transitionTime = 0.0;
    // Starting a transition begins a new playing of the source as far as target matching is concerned.
    runtime.current.playId = nextPlayId_++;
}

int AnimatorStateMachine::GetLayerCount() const {
    return static_cast<int>(layers_.size());
}

const AnimatorLayerData* AnimatorStateMachine::Layer(int layer) const {
    if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        return nullptr;
    }
    return &controller_->layers[static_cast<std::size_t>(layer)];
}

// A non-null result guarantees that Layer gives non-null for the same index, which is why the
// getters below use Layer's result unchecked.
const AnimatorStateMachine::LayerRuntime* AnimatorStateMachine::Runtime(int layer) const {
    return Layer(layer) != nullptr ? &layers_[static_cast<std::size_t>(layer)] : nullptr;
}

AnimatorStateInfo AnimatorStateMachine::Info(int layer, const Playback& playback) const {
    AnimatorStateInfo info;
    const AnimatorLayerData* data = Layer(layer);
    if (data == nullptr || playback.state < 0) {
        return info;
    }
    const AnimatorStateData& state = data->states[static_cast<std::size_t>(playback.state)];
    info.name = state.name;
    info.layerName = data->name;
    info.tag = state.tag;
    info.normalizedTime = static_cast<float>(playback.time / static_cast<double>(state.length));
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime != nullptr ? Info(layer, runtime->current) : AnimatorStateInfo{};
}

AnimatorStateInfo AnimatorStateMachine::GetNextStateInfo(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime != nullptr && runtime->inTransition ? Info(layer, runtime->next) : AnimatorStateInfo{};
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime != nullptr && runtime->inTransition;
}

std::vector<AnimatorClipInfo> AnimatorStateMachine::GetCurrentClipInfo(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    if (runtime == nullptr) {
        return {};
    }
    const AnimatorStateData& state = Layer(layer)->states[static_cast<std::size_t>(runtime->current.state)];
    if (state.clip.empty()) {
        return {};
    }
    float weight = 1.0f;
    if (runtime->inTransition) {
        const auto& transition = Layer(layer)->transitions[static_cast<std::size_t>(runtime->transition)];
        // Fades out linearly as GetNextClipInfo fades in: 0.1 s into a 0.4 s transition this is
        // 0.75 and the destination 0.25, adding up to 1.
        weight =
            1.0f - static_cast<float>(runtime->transitionTime / static_cast<double>(transition.duration));
    }
    return {AnimatorClipInfo{state.clip, std::clamp(weight, 0.0f, 1.0f)}};
}

std::vector<AnimatorClipInfo> AnimatorStateMachine::GetNextClipInfo(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    if (runtime == nullptr || !runtime->inTransition) {
        return {};
    }
    const AnimatorStateData& state = Layer(layer)->states[static_cast<std::size_t>(runtime->next.state)];
    if (state.clip.empty()) {
        return {};
    }
    const auto& transition = Layer(layer)->transitions[static_cast<std::size_t>(runtime->transition)];
    const float weight =
        static_cast<float>(runtime->transitionTime / static_cast<double>(transition.duration));
    return {AnimatorClipInfo{state.clip, std::clamp(weight, 0.0f, 1.0f)}};
}

std::uint64_t AnimatorStateMachine::GetCurrentPlayId(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime != nullptr ? runtime->current.playId : 0;
}

float AnimatorStateMachine::GetPreviousNormalizedTime(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    if (runtime == nullptr) {
        return 0.0f;
    }
    const AnimatorStateData& state = Layer(layer)->states[static_cast<std::size_t>(runtime->current.state)];
    return static_cast<float>(runtime->current.previousTime / static_cast<double>(state.length));
}

float AnimatorStateMachine::GetCurrentNormalizedTime(int layer) const {
    return GetCurrentStateInfo(layer).normalizedTime;
}

bool AnimatorStateMachine::IsCurrentStateLooping(int layer) const {
    const LayerRuntime* runtime = Runtime(layer);
    return runtime != nullptr && Layer(layer)->states[static_cast<std::size_t>(runtime->current.state)].loop;
}

} // namespace engine
