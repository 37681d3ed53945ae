#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

/// Finds and calls the pointer handlers of interface elements. Only components that can handle
/// now take part: enabled behaviours (or plain components) on objects active in the hierarchy.
class EventDispatch {
public:
    /// `object` itself when one of its components handles `Handler`, else the nearest ancestor
    /// that does; nullptr for none.
    template <class Handler> static GameObject* FindHandler(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->GetParentObject()) {
            if (!Handlers<Handler>(*o).empty()) {
                return o;
            }
        }
        return nullptr;
    }

    /// Calls `call(handler)` for every component of `object` that handles `Handler`, in the order
    /// added. False when there was none.
    template <class Handler, class Call> static bool Execute(GameObject* object, Call&& call) {
        if (object == nullptr || object->IsDestroyed()) {
            return false;
        }
        const std::vector<Handler*> handlers = Handlers<Handler>(*object);
        for (Handler* h : handlers) {
            // An earlier handler may have switched this one off or destroyed it.
            if (CanHandle(dynamic_cast<Component*>(h))) {
                call(*h);
            }
        }
        return !handlers.empty();
    }

    /// Executes on the handler found from `object` up; returns the object that handled, or nullptr.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call&& call) {
        GameObject* target = FindHandler<Handler>(object);
        if (target != nullptr) {
            Execute<Handler>(target, call);
        }
        return target;
    }

private:
    static bool CanHandle(const Component* c) {
        if (c == nullptr || c->IsDestroyed() || !c->GetGameObject().IsActiveInHierarchy()) {
            return false;
        }
        const auto* b = dynamic_cast<const Behaviour*>(c);
        return b == nullptr || b->IsEnabled();
    }

    template <class Handler> static std::vector<Handler*> Handlers(const GameObject& object) {
        std::vector<Handler*> out;
        if (object.IsDestroyed() || !object.IsActiveInHierarchy()) {
            return out;
        }
        for (Component* c : object.GetAllComponents()) {
            if (auto* h = dynamic_cast<Handler*>(c); h != nullptr && CanHandle(c)) {
                out.push_back(h);
            }
        }
        return out;
    }
};

} // namespace engine
