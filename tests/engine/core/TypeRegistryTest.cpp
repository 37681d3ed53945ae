/*
 * Checks the registry through which types are found by name, their methods called and their fields
 * read from and written to JSON. The types below are registered with their fields and methods; the
 * fixture then adds an asset loader, a custom value kind and a small scene for references to point
 * into. Most field tests go through Read, which looks up a field of Thing, parses the text and
 * lets the field convert it, using a context that resolves paths and builds error messages. Values
 * written back are compared as JSON.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

enum class Mood { Normal, Angry, Kind };

struct Waypoint {
    Vector3 point;
    float wait = 0.0f;
};

struct Clip {
    std::string name;
};

// A value kind of the test's own. SetUp gives the registry a reader for it but no writer, and the
// dump test relies on that.
struct Binding {
    std::string target;
};

// The middle of the chain from Behaviour to Thing, used to show that inherited fields and methods
// are found through the derived type.
class Base : public Behaviour {
public:
    int baseValue = 1;
    // Calls are appended, so one string shows both which methods ran and in what order.
    std::string said;
    void Hello() { said += "hello;"; }
    void Set(bool b) { said += b ? "true;" : "false;"; }
};

// Has a field for each kind of value the registry is tested with. The defaults differ from the
// values the tests read in, so a read that does nothing is noticed.
class Thing : public Base {
public:
    float speed = 2.0f;
    bool flag = false;
    std::string label = "default";
    Mood mood = Mood::Normal;
    Vector2 v2;
    Vector3 v3;
    Quaternion rot;
    Color color;
    std::vector<int> counts;
    std::vector<Waypoint> route;
    Ref<GameObject> object;
    Ref<Transform> holder;
    Ref<Thing> other;
    // The declared type is a base class, so the tests name the component type in the JSON along
    // with the path.
    Ref<Behaviour> anyBehaviour;
    std::shared_ptr<Clip> clip;
    Binding binding;
    int calls = 0;
    float lastFloat = 0;
    void Act() { ++calls; }
    // Shares its counter with the overload above: one plain call gives 1, and a call with 5 then
    // gives 6, which tells the two apart.
    void Act(int n) { calls += n; }
    void SetSpeed(float f) { lastFloat = f; }
    void Name(const std::string& s) { label = s; }
    void Move(Vector2 m) { v2 = m; }
};

// Adds nothing of its own; it serves to test creation by type and the direction of IsInstance.
class Derived : public Thing {};

// Resolves paths among the active scene's roots by name ("A" or "A/B").
class SceneContext : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view path) override {
        std::size_t slash = path.find('/');
        // "House/Kitchen" splits at index 5 into "House" and "Kitchen". Without a slash, substr
        // takes the whole path.
        GameObject* root = GameObject::Find(path.substr(0, slash));
        // The check for npos has to come before the next substr: npos + 1 wraps to 0, and the full
        // path would be searched for below its own root.
        if (root == nullptr || slash == std::string_view::npos)
            return root;
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // Returns null for a missing object, an unknown type name and an object without such a
    // component alike.
    Component* ResolveComponent(std::string_view path, std::string_view typeName) override {
        GameObject* o = ResolveObject(path);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (o == nullptr || type == nullptr)
            return nullptr;
        for (Component* c : o->GetAllComponents()) {
            // Tests by type rather than by exact name, so a Derived also answers to "Thing". The
            // first match in component order wins.
            if (type->IsInstance(*c))
                return c;
        }
        return nullptr;
    }
};

// A parse error fails the test but still returns an empty Value, so the caller never reads an
// empty optional.
Value Parse(const char* json) {
    std::string error;
    auto v = Value::Parse(json, &error);
    EXPECT_TRUE(v.has_value()) << error;
    return v ? *v : Value();
}

} // namespace

// The order here is the order in which the error for an unknown name lists the choices.
CATGAME_REGISTER_ENUM(Mood, {{"Normal", Mood::Normal}, {"Angry", Mood::Angry}, {"Kind", Mood::Kind}});
// Registered as a struct and not as a component; this lets lists such as route read it field by
// field.
CATGAME_REGISTER_STRUCT(Waypoint) {
    type.Field("point", &Waypoint::point).Field("wait", &Waypoint::wait);
}
CATGAME_REGISTER_TYPE(Base, Behaviour) {
    type.Field("baseValue", &Base::baseValue);
    type.Method("Hello", &Base::Hello);
    type.Method("Set", &Base::Set);
}
CATGAME_REGISTER_TYPE(Thing, Base) {
    type.Field("speed", &Thing::speed)
        .Field("flag", &Thing::flag)
        .Field("label", &Thing::label)
        .Field("mood", &Thing::mood)
        .Field("v2", &Thing::v2)
        .Field("v3", &Thing::v3)
        .Field("rot", &Thing::rot)
        .Field("color", &Thing::color)
        .Field("counts", &Thing::counts)
        .Field("route", &Thing::route)
        .Field("object", &Thing::object)
        .Field("holder", &Thing::holder)
        .Field("other", &Thing::other)
        .Field("anyBehaviour", &Thing::anyBehaviour)
        .Field("clip", &Thing::clip)
        .Field("binding", &Thing::binding);
    // Act is overloaded, so its address alone is ambiguous and the signature has to be spelled
    // out. The methods below have one form each and need none.
    type.Method<void()>("Act", &Thing::Act);
    type.Method<void(int)>("Act", &Thing::Act);
    type.Method("SetSpeed", &Thing::SetSpeed);
    type.Method("Name", &Thing::Name);
    type.Method("Move", &Thing::Move);
}
// The empty body is enough: fields such as baseValue are reached through the bases.
CATGAME_REGISTER_TYPE(Derived, Thing) {}

class TypeRegistryTest : public ::testing::Test {
protected:
    // Runs for each test on a new engine. The names chosen here, such as "House/Kitchen" and
    // "Subject", are the ones that the paths and error texts in the tests refer to.
    void SetUp() override {
        Assets::RegisterLoader<Clip>(
            "sounds",
            [](const std::string& name, const std::string&, std::string& error) -> std::shared_ptr<Clip> {
                // One name that fails on purpose, to show that the loader's own text reaches the
                // reader's error.
                if (name == "sounds/missing") {
                    error = "sounds/missing.json: no such file";
                    return nullptr;
                }
                // Counts real loads only, so a test can tell a cached clip from one loaded again.
                // As a static member, it needs no capture.
                ++loads;
                auto c = std::make_shared<Clip>();
                c->name = name;
                return c;
            });
        // The "bound:" prefix proves that this reader ran and not a plain string read.
        TypeRegistry::ValueKind<Binding>([](const Value& v, Binding& out, ReadContext& context) {
            if (!v.IsString())
                return context.Fail(v, "expected a binding");
            out.target = "bound:" + v.AsString();
            return true;
        });
        GameObject* house = GameObject::Create("House");
        GameObject* kitchen = GameObject::Create("Kitchen", &house->GetTransform());
        // Kitchen gets a Thing and House does not, so the same reference can succeed on one and
        // fail on the other.
        kitchen->AddComponent<Thing>();
        thing = GameObject::Create("Subject")->AddComponent<Thing>();
        // File, object and component open each error message; Read adds the field name.
        ctx.SetFile("scene.json");
        ctx.SetObjectPath("Subject");
        ctx.SetComponentName("Thing");
    }
    // Reads JSON text into one field of thing and returns whether the field took it. The error of
    // an earlier read is cleared first, so what the context holds afterwards belongs to this read.
    bool Read(const char* field, const char* json) {
        ctx.ClearError();
        ctx.SetFieldName(field);
        const FieldInfo* f = TypeRegistry::Find("Thing")->FindField(field);
        EXPECT_NE(f, nullptr) << field;
        // The failed expectation above does not stop the test, so a null field must be caught here
        // as well.
        return f != nullptr && f->Read(*thing, Parse(json), ctx);
    }
    // Static, so it keeps counting from one test to the next. Compare it with an earlier reading,
    // never with a fixed number.
    static inline int loads = 0;
    Engine engine;
    SceneContext ctx;
    Thing* thing = nullptr;
};

TEST_F(TypeRegistryTest, TypesKnowTheirNamesBasesAndInstances) {
    const TypeInfo* thingType = TypeRegistry::Find("Thing");
    ASSERT_NE(thingType, nullptr);
    EXPECT_EQ(thingType, TypeRegistry::Get<Thing>());
    EXPECT_TRUE(thingType->IsA("Base"));
    EXPECT_TRUE(thingType->IsA("Behaviour"));
    EXPECT_TRUE(thingType->IsA("Component"));
    EXPECT_TRUE(thingType->IsComponent());
    EXPECT_FALSE(TypeRegistry::Find("Waypoint")->IsComponent());
    EXPECT_FALSE(TypeRegistry::Find("Base")->IsA("Thing"));
    EXPECT_NE(TypeRegistry::Find("Transform"), nullptr);
    // GameObject is not among the registered types, although Transform is.
    EXPECT_EQ(TypeRegistry::Find("GameObject"), nullptr);
    // The type found for an instance is the very same object as the one found by name, so
    // comparing pointers is enough.
    EXPECT_EQ(TypeRegistry::FindFor(*thing), thingType);

    GameObject* o = GameObject::Create("Made");
    Component* made = o->AddComponent(*TypeRegistry::Find("Derived"));
    // AddComponent returns a plain Component here, so the cast checks that the class named at run
    // time was really created.
    ASSERT_NE(dynamic_cast<Derived*>(made), nullptr);
    EXPECT_TRUE(thingType->IsInstance(*made));
    // The relation runs one way: a Derived is a Thing, but a Thing is no Derived.
    EXPECT_FALSE(TypeRegistry::Find("Derived")->IsInstance(*thing));
    EXPECT_NE(TypeRegistry::Find("Derived")->FindField("baseValue"), nullptr) << "fields of bases are found";
}

TEST_F(TypeRegistryTest, MethodsByNameAndArgumentKind) {
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Act"));
    EXPECT_EQ(thing->calls, 1) << "the overload without arguments";
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Act", 5));
    EXPECT_EQ(thing->calls, 6);
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "SetSpeed", 2.5f));
    EXPECT_EQ(thing->lastFloat, 2.5f);
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "SetSpeed", 3)) << "an int reaches a float method";
    EXPECT_EQ(thing->lastFloat, 3.0f);
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Name", std::string("Tom")));
    EXPECT_EQ(thing->label, "Tom");
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Move", Vector2(1, 2)));
    EXPECT_EQ(thing->v2, Vector2(1, 2));
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Hello")) << "a base's method";
    EXPECT_TRUE(TypeRegistry::InvokeMethod(*thing, "Set", false));
    EXPECT_EQ(thing->said, "hello;false;");
    EXPECT_FALSE(TypeRegistry::InvokeMethod(*thing, "SetSpeed")) << "no overload without arguments";
    EXPECT_FALSE(TypeRegistry::InvokeMethod(*thing, "Nope"));
    EXPECT_TRUE(TypeRegistry::Find("Thing")->HasMethod("SetSpeed"));
    // Once the component has been given to Destroy, a call is refused even under a name that
    // worked above.
    Object::Destroy(thing);
    EXPECT_FALSE(TypeRegistry::InvokeMethod(*thing, "Act"));
}

TEST_F(TypeRegistryTest, FieldsReadEveryValueKind) {
    EXPECT_TRUE(Read("speed", "4.5"));
    EXPECT_TRUE(Read("flag", "true"));
    // Text outside ASCII must come through unchanged.
    EXPECT_TRUE(Read("label", "\"кот\""));
    EXPECT_TRUE(Read("mood", "\"Angry\""));
    EXPECT_TRUE(Read("v2", "[1, 2]"));
    // Vectors are accepted as an object with named parts as well as in the array form used above.
    EXPECT_TRUE(Read("v3", "{\"x\": 1, \"y\": 2, \"z\": 3}"));
    // Three numbers are Euler angles in degrees. The dump test uses the form with four numbers,
    // which are the quaternion's own components.
    EXPECT_TRUE(Read("rot", "[0, 90, 0]"));
    // The last pair of hex digits is alpha: 80 is 128, so 128 / 255, or about 0.5.
    EXPECT_TRUE(Read("color", "\"#FF000080\""));
    EXPECT_TRUE(Read("counts", "[1, 2, 3]"));
    // The second waypoint leaves out wait; a missing struct field is no error.
    EXPECT_TRUE(Read("route", "[{\"point\": [1, 0, 0], \"wait\": 2}, {\"point\": [0, 0, 1]}]"));
    EXPECT_TRUE(Read("baseValue", "7"));
    EXPECT_TRUE(Read("binding", "\"x\""));
    EXPECT_EQ(thing->speed, 4.5f);
    EXPECT_TRUE(thing->flag);
    EXPECT_EQ(thing->label, "кот");
    EXPECT_EQ(thing->mood, Mood::Angry);
    EXPECT_EQ(thing->v2, Vector2(1, 2));
    EXPECT_EQ(thing->v3, Vector3(1, 2, 3));
    // Compared by angle, because going through Euler angles leaves rounding in the components.
    EXPECT_LT(Quaternion::Angle(thing->rot, Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(thing->color, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(thing->counts, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(thing->route.size(), 2u);
    EXPECT_EQ(thing->route[0].wait, 2.0f);
    EXPECT_EQ(thing->route[1].point, Vector3(0, 0, 1));
    EXPECT_EQ(thing->baseValue, 7);
    EXPECT_EQ(thing->binding.target, "bound:x") << "a module's own value kind";
}

TEST_F(TypeRegistryTest, ReferencesAndAssets) {
    EXPECT_TRUE(Read("object", "\"House/Kitchen\""));
    EXPECT_TRUE(Read("holder", "\"House\""));
    // A path is enough here, since the field's own type says to look for a Thing on that object.
    EXPECT_TRUE(Read("other", "\"House/Kitchen\""));
    EXPECT_TRUE(Read("anyBehaviour", "{\"path\": \"House/Kitchen\", \"type\": \"Thing\"}"));
    EXPECT_EQ(thing->object->GetName(), "Kitchen");
    // Given an object's path, a Transform reference takes the transform of that object.
    EXPECT_EQ(thing->holder.Get(), &GameObject::Find("House")->GetTransform());
    EXPECT_EQ(thing->other.Get(), thing->object->GetComponent<Thing>());
    EXPECT_EQ(thing->anyBehaviour.Get(), thing->other.Get());
    // An explicit null empties a reference that was set before, and the read counts as a success.
    EXPECT_TRUE(Read("other", "null"));
    EXPECT_FALSE(thing->other);

    EXPECT_TRUE(Read("clip", "\"sounds/boxIn\""));
    ASSERT_TRUE(thing->clip);
    EXPECT_EQ(thing->clip->name, "sounds/boxIn");
    int before = loads;
    EXPECT_TRUE(Read("clip", "\"boxIn\"")) << "the folder may be left out";
    // "boxIn" is completed to "sounds/boxIn", which was loaded a moment ago, so the loader must
    // not run again.
    EXPECT_EQ(loads, before) << "cached";
    EXPECT_FALSE(Read("clip", "\"sounds/missing\""));
    EXPECT_NE(ctx.GetError().find("sounds/missing.json: no such file"), std::string::npos);
}

TEST_F(TypeRegistryTest, FieldsWriteWhatTheyReadBack) {
    // field, a value in the form a dump writes it (which reads back to itself)
    const std::pair<const char*, const char*> cases[] = {
        {"speed", "0.1"},
        {"flag", "true"},
        {"label", "\"кот\""},
        {"mood", "\"Kind\""},
        {"v2", "[1.5, -2]"},
        {"v3", "[1, 2, 3]"},
        {"rot", "[0, 0.70710677, 0, 0.70710677]"},
        {"color", "[1, 0, 0, 0.5]"},
        {"counts", "[1, 2, 3]"},
        {"route", "[{\"point\": [1, 0, 0], \"wait\": 2}]"},
        {"object", "\"House/Kitchen\""},
        {"holder", "\"House\""},
        {"other", "{\"path\": \"House/Kitchen\", \"type\": \"Thing\"}"},
        {"other", "null"},
        {"clip", "\"sounds/boxIn\""},
        {"baseValue", "7"},
        {"enabled", "false"},
    };
    const TypeInfo* type = TypeRegistry::Find("Thing");
    // "other" appears twice, first set and then null, so both the object form and the empty form
    // are written.
    for (const auto& [field, json] : cases) {
        ASSERT_TRUE(Read(field, json)) << field << ": " << ctx.GetError();
        const FieldInfo* info = type->FindField(field);
        // A field may belong to a base, as baseValue and enabled do. The writer expects a pointer
        // to the type that owns the field, hence the cast through owner.
        const std::optional<Value> written = info->write(info->owner->Cast(*thing));
        ASSERT_TRUE(written.has_value()) << field;
        // Both sides go through the same Dump, so spacing in the text above plays no part.
        EXPECT_EQ(written->Dump(-1), Parse(json).Dump(-1)) << field;
    }
    // A module's own kind registered with no writer is left out of a dump, not written wrongly.
    const FieldInfo* binding = type->FindField("binding");
    EXPECT_FALSE(binding->write(binding->owner->Cast(*thing)).has_value());
}

TEST_F(TypeRegistryTest, WrongValuesFailWithTheirPlace) {
    struct Case {
        // The message need only occur within the full error, which also starts with the place.
        const char* field;
        const char* json;
        const char* message;
    };
    // The range cases lie just past what the types hold: a float ends near 3.4e38, below 1e39, and
    // a 32-bit int at 2147483647, below 3000000000. Parts of a vector or colour and elements of a
    // list are checked one by one, so a single bad part fails the whole value.
    const Case cases[] = {
        {"speed", "\"fast\"", "expected a number, found the string \"fast\""},
        {"flag", "1", "expected true or false, found a number"},
        {"baseValue", "1.5", "expected a whole number"},
        {"mood", "\"Sleepy\"", "unknown value \"Sleepy\" of Mood (one of: Normal, Angry, Kind)"},
        {"v3", "[1, 2]", "expected a 3-vector as an array of 3 numbers, found 2 elements"},
        {"counts", "[1, \"x\"]", "expected a whole number"},
        {"route", "[{\"pont\": [1, 0, 0]}]", "unknown field \"pont\" of Waypoint"},
        {"object", "\"House/Attic\"", "no object at \"House/Attic\""},
        {"other", "\"House\"", "no Thing on the object at \"House\""},
        {"anyBehaviour", "{\"path\": \"House\", \"type\": \"Nope\"}", "unknown component type \"Nope\""},
        {"color", "\"red\"", "expected a colour"},
        {"clip", "\"sounds/../../secrets\"", "not an asset name"},
        {"clip", "\"/etc/boxIn\"", "not an asset name"},
        // Numbers a field cannot hold are refused, not turned into infinities or wrapped.
        {"speed", "1e300", "out of range"},
        {"v3", "[0, -1e39, 0]", "out of range"},
        {"v2", "{\"x\": 1e39, \"y\": 0}", "out of range"},
        {"color", "[1, 1, 1e300]", "out of range"},
        {"baseValue", "3000000000", "out of range"},
        {"mood", "1e30", "out of range"},
    };
    for (const Case& c : cases) {
        // Read clears the context's error each time, so a message left by the case before cannot
        // satisfy the next check.
        EXPECT_FALSE(Read(c.field, c.json)) << c.field;
        EXPECT_NE(ctx.GetError().find(c.message), std::string::npos) << c.field << ": " << ctx.GetError();
    }
    // The place: file, line and column of the value, object, component and field.
    ctx.ClearError();
    ctx.SetFieldName("speed");
    auto doc = Value::Parse("{\n  \"speed\": \"fast\"\n}");
    ASSERT_TRUE(doc);
    // The result is not checked here, because the text left in the context is what matters.
    TypeRegistry::Find("Thing")->FindField("speed")->Read(*thing, *doc->Find("speed"), ctx);
    EXPECT_EQ(ctx.GetError(), "scene.json:2:12: object \"Subject\", component Thing, field speed: expected a "
                              "number, found the string \"fast\"");
}

TEST_F(TypeRegistryTest, BehaviourEnabledIsAField) {
    // Thing registers no field of this name; it is found through Behaviour.
    const FieldInfo* enabled = TypeRegistry::Find("Thing")->FindField("enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_TRUE(enabled->Read(*thing, Value(false), ctx));
    // Reading the field has to reach the component's real enabled state, not a separate copy of
    // it.
    EXPECT_FALSE(thing->IsEnabled());
}
