/*
 * Gives every engine object an identity, a shared life flag and the entry points for destruction.
 * The flag lives in a separate block, so it can be read after the object's memory is gone.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Ids start at 1, and the atomic counter keeps them distinct across threads.
std::atomic<std::uint64_t> nextInstanceId{1};
std::uint64_t deathCount = 0;
} // namespace

Object::Object() : block(std::make_shared<RefBlock>()), instanceId(nextInstanceId++) {}

Object::~Object() {
    // Also covers objects freed without ever being marked dead.
    block->alive = false;
}

std::uint64_t Object::GetDeathCount() {
    return deathCount;
}

void Object::MarkDead() {
    block->alive = false;
    ++deathCount;
}

void Object::SetName(std::string newName) {
    name = std::move(newName);
}

void Object::Destroy(Object* obj) {
    if (obj == nullptr || obj->IsDestroyed())
        return;
    obj->OnDestroyRequested();
}

void Object::Destroy(Object* obj, float delay) {
    if (obj == nullptr || obj->IsDestroyed())
        return;
    EngineState* state = CurrentStateOrNull();
    // With no delay, or no engine to hold the request, the object is destroyed at once. Otherwise
    // a delay of 2.5 at time 10 falls due at 12.5.
    if (delay <= 0.0f || state == nullptr) {
        Destroy(obj);
        return;
    }
    state->invoker.ScheduleDestroy(*obj, state->time + delay);
}

void Object::DontDestroyOnLoad(GameObject* root) {
    EngineState* state = CurrentStateOrNull();
    if (root == nullptr || root->IsDestroyed() || state == nullptr)
        return;
    // MoveToScene accepts only roots, so asking for a child keeps its whole tree.
    GameObject& top = root->GetTransform().GetRoot().GetGameObject();
    if (top.GetScene() == state->persistentScene.get())
        return;
    Lifecycle::MoveToScene(top, *state->persistentScene);
    // The tree now follows the persistent scene's building flag, which may change whether it is
    // active.
    Lifecycle::RefreshActivation(top);
}

} // namespace engine
