/*
 * Drives one state machine per animator and carries its results to the object. Evaluate fixes the
 * order of a frame: step the machine, move the object for target matching, send the fired events,
 * then run the IK pass. Events and IK callbacks run foreign code that may disable, destroy or
 * restart this animator, so the restarts counter is compared after each callback and the rest of
 * the frame is dropped if it changed. Since the controller field is public, the parameter and
 * state methods call SyncController before they touch the machine.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CATGAME_REGISTER_TYPE(Animator, Behaviour) {
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Field("bones", &Animator::bones);
}

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Picks the one value the event's argument kind selects. The empty result for None is not passed
// on, as DispatchEvents then calls the method without an argument.
MethodArg ArgumentOf(const AnimationEventData& event) {
    switch (event.argument) {
    case AnimationEventArgument::None:
        return {};
    case AnimationEventArgument::Bool:
        return event.boolValue;
    case AnimationEventArgument::Int:
        return event.intValue;
    case AnimationEventArgument::Float:
        return event.floatValue;
    case AnimationEventArgument::String:
        return event.stringValue;
    }
    return {};
}

} // namespace

void Animator::OnAttached() {
    if (Engine::HasCurrent()) {
        // Called only for its effect of bringing the system into being; the result is not needed.
        Engine::Current().GetSubsystem<AnimationSystem>();
    }
}

void Animator::OnHierarchyActivated() {
    // Shown again: start over from the default states with the parameters' defaults.
    SyncController();
    // SyncController restarts the machine only for a changed controller, so the same one needs
    // this reset. After a change, restarts goes up twice, which does no harm because it is only
    // compared for equality.
    machine.Reset();
    matching.Cancel();
    ++restarts;
}

// Syncs at once instead of waiting for the next access. Passing the controller already in use
// restarts nothing.
void Animator::SetController(std::shared_ptr<AnimatorController> value) {
    controller = std::move(value);
    SyncController();
}

// Compares pointers, so changes made inside the same controller object do not restart the machine.
// On a real change the pending match is cancelled, as its times belong to the old states, and the
// raised counter stops an Evaluate that is under way.
void Animator::SyncController() {
    if (machine.GetController() != controller) {
        machine.SetController(controller);
        matching.Cancel();
        ++restarts;
    }
}

// The key, not the message, decides what counts as a repeat, so messages that share a key are
// reported once between them for this animator.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) {
        return;
    }
    warned.push_back(key);
    Log::Warning(Describe() + ": " + message);
}

// Walks up to the root, putting each parent's name in front: an object Body under Cat under House
// gives Animator on "House/Cat/Body", followed by the controller's name in brackets if it has one.
std::string Animator::Describe() const {
    std::string path = GetGameObject().GetName();
    for (Transform* parent = GetTransform().GetParent(); parent != nullptr; parent = parent->GetParent()) {
        path = parent->GetGameObject().GetName() + "/" + path;
    }
    std::string text = "Animator on \"" + path + "\"";
    if (controller && !controller->name.empty()) {
        text += " (" + controller->name + ")";
    }
    return text;
}

// Returns -1 on any failure, and callers must test for it before using the index. The index
// belongs to the controller synced here, so it is used at once and not stored.
int Animator::Parameter(std::string_view parameter, AnimatorParameterType type) {
    SyncController();
    if (!machine.GetController()) {
        WarnOnce("no controller", "has no controller");
        return -1;
    }
    const int index = machine.FindParameter(parameter);
    if (index < 0) {
        WarnOnce("parameter " + std::string(parameter),
                 "parameter \"" + std::string(parameter) + "\" does not exist");
        return -1;
    }
    if (machine.GetParameterType(index) != type) {
        // Shares its key with the missing-parameter warning, so a name is reported for one of the
        // two reasons only.
        WarnOnce("parameter " + std::string(parameter), "parameter \"" + std::string(parameter) + "\" is a " +
                                                            TypeName(machine.GetParameterType(index)) +
                                                            ", not a " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view parameter) {
    if (const int index = Parameter(parameter, AnimatorParameterType::Trigger); index >= 0) {
        // Triggers live in boolValue just as bools do; the type check in Parameter is what keeps
        // SetBool from setting one.
        machine.GetParameter(index).boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (const int index = Parameter(parameter, AnimatorParameterType::Trigger); index >= 0) {
        machine.GetParameter(index).boolValue = false;
    }
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (const int index = Parameter(parameter, AnimatorParameterType::Bool); index >= 0) {
        machine.GetParameter(index).boolValue = value;
    }
}

bool Animator::GetBool(std::string_view parameter) {
    const int index = Parameter(parameter, AnimatorParameterType::Bool);
    // The index is tested first so that -1 never reaches GetParameter.
    return index >= 0 && machine.GetParameter(index).boolValue;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (const int index = Parameter(parameter, AnimatorParameterType::Float); index >= 0) {
        machine.GetParameter(index).floatValue = value;
    }
}

float Animator::GetFloat(std::string_view parameter) {
    const int index = Parameter(parameter, AnimatorParameterType::Float);
    return index >= 0 ? machine.GetParameter(index).floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (const int index = Parameter(parameter, AnimatorParameterType::Int); index >= 0) {
        machine.GetParameter(index).intValue = value;
    }
}

int Animator::GetInteger(std::string_view parameter) {
    const int index = Parameter(parameter, AnimatorParameterType::Int);
    return index >= 0 ? machine.GetParameter(index).intValue : 0;
}

int Animator::GetLayerCount() {
    SyncController();
    // Synced first, so a controller just assigned to the field is already the one described.
    return machine.GetLayerCount();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    SyncController();
    return machine.GetCurrentStateInfo(layer);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    SyncController();
    return machine.GetNextStateInfo(layer);
}

bool Animator::IsInTransition(int layer) {
    SyncController();
    return machine.IsInTransition(layer);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) {
    SyncController();
    return machine.GetCurrentClipInfo(layer);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) {
    SyncController();
    return machine.GetNextClipInfo(layer);
}

void Animator::SetLookAtWeight(float weight, float /*bodyWeight*/, float headWeight, float /*eyesWeight*/,
                               float clampWeight) {
    // Both look-at setters share this key, so only the first misuse of either is reported.
    if (!insideIkPass) {
        WarnOnce("look-at outside", "SetLookAtWeight is only valid inside OnAnimatorIK");
        return;
    }
    // Only recorded here. RunIkPass applies the request once both a weight and a position have
    // been given, in either order, and later calls overwrite earlier ones.
    lookAtRequest.set = true;
    lookAtRequest.weight = weight;
    lookAtRequest.headWeight = headWeight;
    lookAtRequest.clampWeight = clampWeight;
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (!insideIkPass) {
        WarnOnce("look-at outside", "SetLookAtPosition is only valid inside OnAnimatorIK");
        return;
    }
    lookAtRequest.hasPosition = true;
    lookAtRequest.position = position;
}

void Animator::MatchTarget(Vector3 position, Quaternion rotation, HumanBone bone, Vector3 positionWeights,
                           float rotationWeight, float startNormalizedTime, float endNormalizedTime) {
    SyncController();
    // The layer count is tested before layer 0 is read, here and in the Begin call below.
    if (!IsActiveAndEnabled() || machine.GetLayerCount() == 0 || machine.IsInTransition(0)) {
        return;
    }
    if (GetBoneTransform(bone) == nullptr) {
        WarnOnce("no bone " + std::string(HumanBoneName(bone)),
                 "cannot match a target: its bone map has no " + std::string(HumanBoneName(bone)));
        return;
    }
    TargetMatching::Request request;
    request.position = position;
    request.rotation = rotation;
    request.bone = bone;
    request.positionWeights = positionWeights;
    request.rotationWeight = rotationWeight;
    request.start = startNormalizedTime;
    request.end = endNormalizedTime;
    // Records where layer 0 stands now; ApplyTargetMatching later hands Advance the play id of
    // that moment along with the times.
    matching.Begin(request, machine.GetCurrentNormalizedTime(0), machine.IsCurrentStateLooping(0),
                   machine.GetCurrentPlayId(0));
}

// The counter catches what the flags cannot: an object hidden and shown again within one callback
// is active once more, but its machine has started over.
bool Animator::StillRunning(std::uint64_t restartsBefore) const {
    return !IsDestroyed() && IsActiveAndEnabled() && restarts == restartsBefore;
}

void Animator::Evaluate(float dt) {
    if (IsDestroyed() || !IsActiveAndEnabled()) {
        return;
    }
    SyncController();
    if (!machine.GetController()) {
        return;
    }
    // Events and the IK pass may restart or replace the machine; the data they point into stays alive.
    const std::shared_ptr<const AnimatorController> keep = machine.GetController();
    // Read after SyncController, so a restart made there is not mistaken for one caused by a
    // callback.
    const std::uint64_t restartsBefore = restarts;
    // Comes before target matching reads the bones; the new look-at is applied at the very end of
    // the frame.
    lookAt.Undo();
    std::vector<AnimatorStateMachine::FiredEvent> events;
    // Speed 2 turns a dt of 0.02 into a step of 0.04. A negative speed gives a step of 0, and the
    // rest of the evaluation still runs.
    machine.Step(dt * std::max(0.0f, speed), events);
    // Done before the events, so receivers see the object where this frame's matching has put it.
    ApplyTargetMatching();
    DispatchEvents(events, restartsBefore);
    if (StillRunning(restartsBefore)) {
        RunIkPass(restartsBefore);
    }
}

// Moves the root, not the bone, by a share of the gap that is still left, measured anew each
// frame. With 2 units left on an axis of weight 1, a share of 0.25 moves the root 0.5 along it; a
// share of 1 closes the gap.
void Animator::ApplyTargetMatching() {
    if (machine.GetLayerCount() == 0) {
        return;
    }
    // Runs before the bone is checked, so the request is still advanced if its bone has been
    // unmapped since.
    const float share = matching.Advance(machine.GetPreviousNormalizedTime(0),
                                         machine.GetCurrentNormalizedTime(0), machine.GetCurrentPlayId(0));
    Transform* bone = GetBoneTransform(matching.GetRequest().bone);
    if (share <= 0.0f || bone == nullptr) {
        return;
    }
    const TargetMatching::Request& request = matching.GetRequest();
    Transform& root = GetTransform();
    if (request.rotationWeight > 0.0f) {
        // The turn that would take the bone from its present rotation to the requested one.
        // Applied on the left of the root's rotation, it carries the bone below along.
        const Quaternion remaining = request.rotation * Quaternion::Inverse(bone->GetRotation());
        const Quaternion turn =
            Quaternion::Slerp(Quaternion::Identity(), remaining, request.rotationWeight * share);
        // Normalised so that rounding errors do not build up over many frames.
        root.SetRotation((turn * root.GetRotation()).Normalized());
    }
    // Measured after the turn, because turning the root swings the bone to a new place; a gap
    // taken earlier would miss the target.
    const Vector3 remaining = Vector3::Scale(request.position - bone->GetPosition(), request.positionWeights);
    root.SetPosition(root.GetPosition() + remaining * share);
}

void Animator::DispatchEvents(const std::vector<AnimatorStateMachine::FiredEvent>& events,
                              std::uint64_t restartsBefore) {
    // A receiver may hide this object, disable or destroy this animator, or restart it: the rest
    // of the step's events are then dropped.
    for (const AnimatorStateMachine::FiredEvent& firedEvent : events) {
        const AnimationEventData& event = *firedEvent.event;
        const MethodArg argument = ArgumentOf(event);
        bool received = false;
        for (Component* component : GetGameObject().GetAllComponents()) {
            // An earlier receiver may have destroyed this component. Disabled components are not
            // skipped here, unlike in the IK pass.
            if (component->IsDestroyed()) {
                continue;
            }
            // An event with an argument first tries the method with it and, if that fails, without
            // it. The second call is made only when the first returns false.
            const bool called = event.argument == AnimationEventArgument::None
                                    ? TypeRegistry::InvokeMethod(*component, event.method)
                                    : TypeRegistry::InvokeMethod(*component, event.method, argument) ||
                                          TypeRegistry::InvokeMethod(*component, event.method);
            received = received || called;
            // Checked after each component, not just after each event, so no further receiver is
            // called once the animator has stopped or restarted.
            if (!StillRunning(restartsBefore)) {
                return;
            }
        }
        if (!received) {
            WarnOnce("event " + event.method, "animation event \"" + event.method + "\" has no receiver");
        }
    }
}

// Needs a controller, which Evaluate has checked. All layers write to one request, so a later
// layer's callbacks can override an earlier one's, and the head is turned once at the end. An
// interrupted pass applies nothing.
void Animator::RunIkPass(std::uint64_t restartsBefore) {
    const AnimatorController& data = *machine.GetController();
    lookAtRequest = LookAtRequest{};
    for (std::size_t layer = 0; layer < data.layers.size(); ++layer) {
        if (!data.layers[layer].ikPass) {
            continue;
        }
        insideIkPass = true;
        for (Component* component : GetGameObject().GetAllComponents()) {
            // Only behaviours have OnAnimatorIK; for other components the cast gives null and they
            // are passed over.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour == nullptr || behaviour->IsDestroyed() || !behaviour->IsActiveAndEnabled()) {
                continue;
            }
            behaviour->OnAnimatorIK(static_cast<int>(layer));
            if (!StillRunning(restartsBefore)) {
                // Must be cleared on this way out too, or the look-at setters would go on
                // accepting calls outside the pass.
                insideIkPass = false;
                return;
            }
        }
        insideIkPass = false;
    }
    // A weight without a position, or the reverse, leaves the head and neck alone.
    if (lookAtRequest.set && lookAtRequest.hasPosition) {
        lookAt.Apply(GetBoneTransform(HumanBone::Head), GetBoneTransform(HumanBone::Neck),
                     lookAtRequest.position, lookAtRequest.weight, lookAtRequest.headWeight,
                     lookAtRequest.clampWeight);
    }
}

} // namespace engine
