#pragma once

#include <functional>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventBinding.h"

namespace engine {

/// An event of an interface element: listeners from scene data (EventBinding, a list in the
/// field's data) run first, in their order, then listeners added in code. Nothing is lost when a
/// listener destroys the element: the lists are copied before they run.
template <class... Args> class InterfaceEvent {
    static_assert(sizeof...(Args) <= 1, "an interface event has no argument or one");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void AddBinding(EventBinding binding) { bindings.push_back(std::move(binding)); }
    const std::vector<EventBinding>& GetBindings() const { return bindings; }
    int GetListenerCount() const { return static_cast<int>(bindings.size() + listeners.size()); }

    void Invoke(Args... args) const {
        const std::vector<EventBinding> calls = bindings;
        const std::vector<Listener> code = listeners;
        MethodArg arg;
        if constexpr (sizeof...(Args) == 1) {
            arg = MethodArg(args...);
        }
        for (const EventBinding& b : calls) {
            b.Invoke(arg);
        }
        for (const Listener& l : code) {
            l(args...);
        }
    }

    /// The argument kind a scene listener without a static argument receives.
    static constexpr ArgKind kDynamicKind = sizeof...(Args) == 0 ? ArgKind::None : ArgKind::Vector2;

private:
    std::vector<EventBinding> bindings;
    std::vector<Listener> listeners;
};

/// A press: listeners take no argument or a static one.
using ActionEvent = InterfaceEvent<>;
/// Two floats (the stick's output): listeners take them, or a static argument instead.
using Vector2Event = InterfaceEvent<Vector2>;

} // namespace engine
