/*
 * Converts interface events to and from scene data as a list of listener bindings, with one pair
 * of templates serving both event types. Reading adds the bindings in order and stops at the first
 * bad one. Writing goes through the bindings alone, so listeners added in code are not saved.
 */
#include "engine/ui/InterfaceEvent.h"

#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

namespace {

template <class Event> bool ReadEvent(const Value& v, Event& out, ReadContext& ctx) {
    // Starting from an empty event makes null data mean no listeners, whatever the field held
    // before.
    out = Event();
    if (v.IsNull()) {
        return true;
    }
    if (!v.IsArray()) {
        return ctx.Fail(v, std::string("expected a list of listeners, found ") + v.KindName());
    }
    for (std::size_t i = 0; i < v.Size(); ++i) {
        EventBinding binding;
        if (!EventBinding::Read(v[i], Event::kDynamicKind, binding, ctx)) {
            return false;
        }
        out.AddBinding(std::move(binding));
    }
    return true;
}

template <class Event> std::optional<Value> WriteEvent(const Event& event) {
    Value v = Value::Array();
    for (const EventBinding& binding : event.GetBindings()) {
        if (std::optional<Value> listener = binding.Write())
            v.Append(std::move(*listener));
    }
    return v;
}

} // namespace

CATGAME_REGISTER_SETUP() {
    registry.ValueKind<ActionEvent>(ReadEvent<ActionEvent>, WriteEvent<ActionEvent>);
    registry.ValueKind<Vector2Event>(ReadEvent<Vector2Event>, WriteEvent<Vector2Event>);
}

} // namespace engine
