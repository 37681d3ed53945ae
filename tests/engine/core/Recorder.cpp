/*
 * Registers Recorder as a Behaviour whose Ping overloads share one name and differ by signature.
 */
#include "Recorder.h"

#include "engine/core/TypeRegistry.h"

CATGAME_REGISTER_TYPE(Recorder, engine::Behaviour) {
    type.Method<void()>("Ping", &Recorder::Ping);
    type.Method<void(int)>("Ping", &Recorder::Ping);
}
