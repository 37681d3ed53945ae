/*
 * Makes the test components known to the engine by name, so scene files can create them and set
 * their fields. Each registered string is the key used in the JSON, tied to a member pointer.
 */
#include "TestComponents.h"

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/core/TypeRegistry.h"

using iotest::Lamp;
using iotest::Mood;
using iotest::PrefsMark;
using iotest::Prop;

// A name outside this list, such as "Furious", is an error in a scene file.
CATGAME_REGISTER_ENUM(Mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Kind", Mood::Kind}});

CATGAME_REGISTER_TYPE(Prop, engine::Behaviour) {
    type.Field("count", &Prop::count);
    type.Field("speed", &Prop::speed);
    type.Field("loud", &Prop::loud);
    type.Field("label", &Prop::label);
    type.Field("mood", &Prop::mood);
    type.Field("size", &Prop::size);
    type.Field("offset", &Prop::offset);
    type.Field("turn", &Prop::turn);
    type.Field("tint", &Prop::tint);
    type.Field("steps", &Prop::steps);
    type.Field("points", &Prop::points);
    type.Field("target", &Prop::target);
    type.Field("anchor", &Prop::anchor);
    type.Field("buddy", &Prop::buddy);
    type.Field("friends", &Prop::friends);
    type.Field("clip", &Prop::clip);
}

// Registers just its own field; label, count and the others reach Lamp through its base Prop.
CATGAME_REGISTER_TYPE(Lamp, Prop) {
    type.Field("intensity", &Lamp::intensity);
}

void iotest::PrefsMark::Start() {
    engine::Prefs::SetInt("played", count);
}

CATGAME_REGISTER_TYPE(PrefsMark, engine::Behaviour) {
    type.Field("count", &iotest::PrefsMark::count);
}

CATGAME_REGISTER_SETUP() {
    engine::Assets::RegisterLoader<iotest::Clip>(
        "clips",
        [](const std::string& name, const std::string&, std::string& error) -> std::shared_ptr<iotest::Clip> {
            // The one name that fails, so that a scene can ask for an asset that is not there; the
            // text ends up in the load's message.
            if (name == "clips/missing") {
                error = "no sound \"" + name + "\"";
                return nullptr;
            }
            return std::make_shared<iotest::Clip>(iotest::Clip{name});
        });
}
