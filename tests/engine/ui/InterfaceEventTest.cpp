/*
 * Checks how listener lists written as scene JSON are bound to the events of a component and then
 * called. The fixture makes a Player with a Receiver, which logs its calls, and a Stick with two
 * events. Read finds an event through the type registry and feeds it JSON, as scene data would;
 * Invoke then runs the bound listeners. Binding looks up the target, its component and the method
 * at read time, so mistakes show up as a failed Read with a reason, before an event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/InterfaceEvent.h"

namespace engine::testing {
namespace {

/// A stick's output event, as a game component declares it.
class Stick : public Behaviour {
public:
    // The event carries one Vector2, yet scene listeners receive it as two floats, x and y; code
    // listeners get the Vector2 itself.
    Vector2Event output;
    ActionEvent pressed;
};

// Registration is what lets Read find the fields by name; an event left out here could not be
// bound from JSON.
CATGAME_REGISTER_TYPE(Stick, Behaviour) {
    type.Field("output", &Stick::output);
    type.Field("pressed", &Stick::pressed);
}

class InterfaceEvents : public ::testing::Test {
protected:
    // The objects are made in the constructor's body because the engine member has to exist before
    // them.
    InterfaceEvents() {
        receiver = GameObject::Create("Player")->AddComponent<Receiver>();
        stick = GameObject::Create("Stick")->AddComponent<Stick>();
    }

    // Returns whether the field accepted the JSON and leaves the reason in error. A fresh
    // PathContext for each call keeps one case's message out of the next.
    bool Read(const char* field, const std::string& json) {
        error.clear();
        PathContext ctx;
        const bool ok = TypeRegistry::FindFor(*stick)->FindField(field)->Read(*stick, ParseValue(json), ctx);
        error = ctx.GetError();
        return ok;
    }

    Engine engine;
    Receiver* receiver = nullptr;
    Stick* stick = nullptr;
    std::string error;
};

TEST_F(InterfaceEvents, SceneListenersTakeTheTwoFloatsOrAStaticArgumentInOrderThenCodeListeners) {
    // The first entry has no argument and gets the event's own values. The others carry a fixed
    // argument, a number for one float and a pair for two. Where type is left out, the component
    // is found by the method's name and its argument.
    ASSERT_TRUE(Read("output", R"([
        {"target": "Player", "type": "Receiver", "method": "Move"},
        {"target": "Player", "method": "Scale", "argument": 0.5},
        {"target": "Player", "method": "Move", "argument": [3, 4]}
    ])"))
        << error;
    std::vector<Vector2> seen;
    stick->output.AddListener([&](Vector2 v) { seen.push_back(v); });
    stick->output.Invoke({0.25f, -1.5f});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Move 0.250000 -1.500000", "Scale 0.500000",
                                                         "Move 3.000000 4.000000"}));
    EXPECT_EQ(seen, std::vector<Vector2>{Vector2(0.25f, -1.5f)});
    // Three listeners from the scene data and one from code.
    EXPECT_EQ(stick->output.GetListenerCount(), 4);
}

TEST_F(InterfaceEvents, ListenersOfDestroyedComponentsAreSkipped) {
    ASSERT_TRUE(Read("pressed", R"([{"target": "Player", "method": "Hit"}])")) << error;
    stick->pressed.Invoke();
    Object::Destroy(receiver);
    stick->pressed.Invoke(); // the receiver is dead at once, though freed only at the frame's end
    // The log can still be read through the pointer because no frame has ended since Destroy; a
    // frame run before this line would free the receiver.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Hit"});
}

TEST_F(InterfaceEvents, BadListenersAreRefusedWithTheirReason) {
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    };
    // The field matters as well as the JSON: pressed passes nothing and output passes two floats,
    // so the same Hit binding is good for one and refused by the other. With a type given, the
    // error names that component; without one, it speaks of the target's components.
    const Case cases[] = {
        {"pressed", R"({"target": "Player", "method": "Hit"})", "expected a list of listeners, found object"},
        {"pressed", R"([3])", "a listener must be an object"},
        {"pressed", R"([{"method": "Hit"}])", "a listener needs \"target\""},
        {"pressed", R"([{"target": "Player"}])", "a listener needs \"method\""},
        {"pressed", R"([{"target": "Nobody", "method": "Hit"}])", "no object \"Nobody\""},
        {"pressed", R"([{"target": "Player", "type": "Ghost", "method": "Hit"}])",
         "unknown component type \"Ghost\""},
        {"pressed", R"([{"target": "Stick", "type": "Receiver", "method": "Hit"}])",
         "\"Stick\" has no Receiver component"},
        {"pressed", R"([{"target": "Player", "type": "Receiver", "method": "Jump"}])",
         "Receiver has no method \"Jump\" taking no argument"},
        {"pressed", R"([{"target": "Player", "method": "Hit", "argument": true}])",
         "no component of \"Player\" has a method \"Hit\" taking a bool"},
        {"pressed", R"([{"target": "Player", "method": "Hit", "when": 3}])", "unknown listener field 'when'"},
        {"output", R"([{"target": "Player", "method": "Hit"}])",
         "no component of \"Player\" has a method \"Hit\" taking two floats"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.field, c.json)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\nerror: " << error;
    }
}

} // namespace
} // namespace engine::testing
