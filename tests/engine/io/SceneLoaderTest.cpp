/*
 * Loads scenes from JSON through SceneManager and checks the objects that come out, or the message
 * when the load fails. GoodScene loads one valid scene for each test and looks objects up by path
 * to compare hierarchy, fields, references and prefab instances. SceneMistakes runs one test body
 * over a table of broken scenes, each loaded on top of a good one that has to survive. Every test
 * needs an engine from StartEngine before it loads anything, and the engine is destroyed before
 * console logging is switched back on.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "IoTestFiles.h"
#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneLoader.h"

using namespace engine;
using iotest::Lamp;
using iotest::Prop;

namespace {

// Settings come from the given assets folder and are moved into the engine. The check is EXPECT
// and not ASSERT because ASSERT returns nothing from the function and does not compile where a
// value must be returned; after a failed load the engine is therefore still built and the test
// goes on.
std::unique_ptr<Engine> StartEngine(const std::string& assetsDir) {
    Settings settings;
    std::string error;
    EXPECT_TRUE(ProjectSettings::Load(assetsDir, settings, error)) << error;
    auto engine = std::make_unique<Engine>(std::move(settings));
    // Installed after the engine is made and before the caller's first LoadSceneNow.
    SceneLoader::Install();
    return engine;
}

// Finds an object in the active scene by its path from the roots. For "Room/Shelf/Book" the slash
// is at 4, so the root must be called "Room" and "Shelf/Book" is left to Transform::Find. Without
// a slash, substr(0, npos) is the whole path and the root itself is the answer. The first root
// with a matching name decides: if the rest is not found below it, the result is null even when a
// later root has the same name.
GameObject* At(std::string_view path) {
    const auto slash = path.find('/');
    for (GameObject* root : SceneManager::GetActiveScene().GetRootObjects()) {
        if (root->GetName() != path.substr(0, slash))
            continue;
        if (slash == std::string_view::npos)
            return root;
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Null when either the object or the component is absent, so one ASSERT_NE on the result covers
// both.
template <class T> T* ComponentAt(std::string_view path) {
    GameObject* object = At(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Allows 1e-5 per axis, for values such as Euler angles that pass through a quaternion and come
// back slightly rounded.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Loads the scene "Good" afresh for each test, so one test's changes cannot reach the next. The
// ASSERT in SetUp makes googletest skip the test body if the load fails, so the tests can take a
// loaded scene for granted.
class GoodScene : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        engine = StartEngine(iotest::TestAssets().string());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Good", &error)) << error;
    }
    void TearDown() override {
        // Destroyed here by hand, while the console is still off, because the member itself would
        // only be released after TearDown.
        engine.reset();
        Log::SetConsole(true);
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(GoodScene, BuildsTheHierarchyInFileOrderWithTagsLayersAndActiveFlags) {
    std::vector<std::string> roots;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootObjects())
        roots.push_back(root->GetName());
    // Compares names and order at once: a root that is missing, added or moved fails the test.
    EXPECT_EQ(roots, (std::vector<std::string>{"Main Camera", "Room", "Ginger", "Black", "Basket"}));

    GameObject* room = At("Room");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetTransform().GetChildCount(), 2);
    EXPECT_EQ(room->GetTransform().GetChild(0)->GetGameObject().GetName(), "Lamp");
    EXPECT_EQ(room->GetTransform().GetChild(1)->GetGameObject().GetName(), "Shelf");
    // The file gives the layer by name and the object holds its number, so the name is looked up
    // in the same settings the loader used.
    EXPECT_EQ(room->GetLayer(), Engine::Current().GetSettings().NameToLayer("Ground"));
    EXPECT_TRUE(At("Main Camera")->CompareTag("MainCamera"));
    EXPECT_TRUE(room->CompareTag("Untagged"));

    ASSERT_NE(At("Room/Shelf/Book"), nullptr);
    EXPECT_FALSE(At("Room/Shelf")->IsActiveSelf());
    // Book is inactive through its parent Shelf; Lamp, a sibling of Shelf, is not affected.
    EXPECT_FALSE(At("Room/Shelf/Book")->IsActiveInHierarchy());
    EXPECT_TRUE(At("Room/Lamp")->IsActiveInHierarchy());
}

TEST_F(GoodScene, SetsLocalTransformsAndLeavesTheRestAtIdentity) {
    const Transform& lamp = At("Room/Lamp")->GetTransform();
    ExpectNear(lamp.GetLocalPosition(), {1, 2, 3});
    ExpectNear(lamp.GetLocalScale(), {2, 2, 2});
    ExpectNear(lamp.GetLocalEulerAngles(), {0, 90, 0});
    const Transform& room = At("Room")->GetTransform();
    ExpectNear(room.GetLocalPosition(), {0, 0, 0});
    ExpectNear(room.GetLocalScale(), {1, 1, 1});
    // Compared exactly, unlike the angles above: a rotation that was never set has no rounding to
    // allow for.
    EXPECT_EQ(room.GetLocalRotation(), Quaternion::Identity());
}

TEST_F(GoodScene, ReadsEveryKindOfFieldAndKeepsDefaultsOfFieldsLeftOut) {
    // Shelf sets the fields and Lamp, further down, leaves most of them out. The expected defaults
    // are the member initialisers of Prop, such as 7 for count, so changing an initialiser there
    // means changing it here.
    Prop* shelf = ComponentAt<Prop>("Room/Shelf");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->count, 3);
    EXPECT_FLOAT_EQ(shelf->speed, 0.25f);
    EXPECT_TRUE(shelf->loud);
    EXPECT_EQ(shelf->label, "shelf");
    EXPECT_EQ(shelf->mood, iotest::Mood::Angry);
    EXPECT_EQ(shelf->size, (Vector2{2, 3}));
    EXPECT_EQ(shelf->offset, (Vector3{1, 2, 3}));
    // The file's angles become a quaternion and are turned back into angles, hence the tolerance;
    // the vectors around it are stored as given and compare exactly.
    ExpectNear(shelf->turn.EulerAngles(), {0, 90, 0});
    EXPECT_EQ(shelf->tint, (Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(shelf->steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(shelf->points.size(), 2u);
    EXPECT_EQ(shelf->points[1], (Vector3{1, 1, 1}));
    ASSERT_NE(shelf->clip, nullptr);
    // The asset keeps its full name, with the "clips/" prefix that picks the loader.
    EXPECT_EQ(shelf->clip->name, "clips/boxIn");

    Lamp* lamp = ComponentAt<Lamp>("Room/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->intensity, 3.0f);
    EXPECT_EQ(lamp->label, "lamp"); // a base class's field
    EXPECT_FALSE(lamp->IsEnabled());
    EXPECT_EQ(lamp->count, 7); // left out: the class's default
    EXPECT_EQ(lamp->mood, iotest::Mood::Calm);
    EXPECT_TRUE(lamp->steps.empty());
    EXPECT_EQ(lamp->clip, nullptr);
}

TEST_F(GoodScene, ResolvesReferencesToObjectsTransformsAndComponentsByPath) {
    Prop* shelf = ComponentAt<Prop>("Room/Shelf");
    ASSERT_NE(shelf, nullptr);
    // References are compared by address: finding an equal object is not enough, it must be the
    // very one in this scene.
    EXPECT_EQ(shelf->target.Get(), At("Main Camera"));
    EXPECT_EQ(shelf->anchor.Get(), &At("Room/Lamp")->GetTransform());
    EXPECT_EQ(shelf->buddy.Get(), ComponentAt<Lamp>("Room/Lamp")); // {"path", "type"}: a derived type
    ASSERT_EQ(shelf->friends.size(), 2u);
    EXPECT_EQ(shelf->friends[0].Get(), At("Room"));
    EXPECT_EQ(shelf->friends[1].Get(), At("Room/Shelf/Book"));
    // An object later in the file, and one that is inactive.
    EXPECT_EQ(ComponentAt<Lamp>("Room/Lamp")->target.Get(), At("Room/Shelf/Book"));
}

// Once the load is over, nothing would show whether the fields were set before or after Awake.
// Prop::Awake therefore notes at that moment whether target already pointed at something, and the
// test reads the note.
TEST_F(GoodScene, FieldsAreSetBeforeAnyHandlerRuns) {
    Prop* ginger = ComponentAt<Prop>("Ginger");
    ASSERT_NE(ginger, nullptr);
    // Exactly one: a second Awake, for instance one from the prefab and one from the scene, would
    // make it 2.
    EXPECT_EQ(ginger->awakeCount, 1);
    EXPECT_TRUE(ginger->targetSetInAwake);
    EXPECT_EQ(ComponentAt<Prop>("Room/Shelf")->awakeCount, 0); // inactive: not woken yet
}

TEST_F(GoodScene, PrefabInstancesGetTheirOwnCopyWithOverrides) {
    GameObject* ginger = At("Ginger");
    GameObject* black = At("Black");
    ASSERT_NE(ginger, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(ginger->CompareTag("Player"));
    ExpectNear(ginger->GetTransform().GetLocalPosition(), {5, 0, 0});
    // A world position, so the 5 in x comes from the instance's own placement while the rest comes
    // from the paw.
    ExpectNear(At("Ginger/Paw")->GetTransform().GetPosition(), {5, 0.5f, 0.3f});
    EXPECT_FALSE(black->IsActiveSelf());
    // Turning the instance's root off must not touch the child's own flag.
    EXPECT_TRUE(At("Black/Paw")->IsActiveSelf());

    // References inside the prefab stay inside each instance.
    Prop* gingerCat = ginger->GetComponent<Prop>();
    Prop* blackCat = black->GetComponent<Prop>();
    EXPECT_EQ(gingerCat->target.Get(), ginger);
    // Each instance's anchor must be its own paw. If references were resolved once for the prefab,
    // Ginger and Black would share one target and one of these checks would fail.
    EXPECT_EQ(gingerCat->anchor.Get(), &At("Ginger/Paw")->GetTransform());
    EXPECT_EQ(gingerCat->buddy.Get(), ComponentAt<Prop>("Ginger/Paw"));
    EXPECT_EQ(blackCat->anchor.Get(), &At("Black/Paw")->GetTransform());
    EXPECT_EQ(blackCat->buddy.Get(), ComponentAt<Prop>("Black/Paw"));

    // A field override on a child, written in the scene's terms; the prefab's other values stay.
    Prop* gingerPaw = ComponentAt<Prop>("Ginger/Paw");
    EXPECT_EQ(gingerPaw->label, "ginger paw");
    EXPECT_EQ(gingerPaw->count, 1);
    EXPECT_EQ(gingerPaw->target.Get(), At("Room/Lamp"));
    EXPECT_EQ(ComponentAt<Prop>("Black/Paw")->label, "paw");
    // Black comes out without Ginger's override: its paw keeps the label "paw" and an empty
    // target, which shows that overrides change the instance and not the prefab.
    EXPECT_FALSE(ComponentAt<Prop>("Black/Paw")->target);
}

// Basket is a prefab that holds another one, Kitten. Paths in its overrides start from Basket's
// own objects, not from the scene, so they hold wherever a Basket is placed; a leading slash steps
// out to the scene's roots.
TEST_F(GoodScene, PrefabsNestWithOverridesInTheOuterPrefabsTerms) {
    GameObject* kitten = At("Basket/Kitten");
    ASSERT_NE(kitten, nullptr);
    ExpectNear(At("Basket")->GetTransform().GetPosition(), {0, 0, 9});
    ExpectNear(kitten->GetTransform().GetLocalScale(), {0.5f, 0.5f, 0.5f});
    Prop* prop = kitten->GetComponent<Prop>();
    EXPECT_EQ(prop->label, "kitten");
    ASSERT_EQ(prop->friends.size(), 2u);
    EXPECT_EQ(prop->friends[0].Get(), At("Basket/Kitten/Paw"));
    EXPECT_EQ(prop->friends[1].Get(), At("Room")); // "/Room": from the scene's roots
    // Comes from inside Kitten and still has to find Kitten's paw when it sits one level deeper.
    EXPECT_EQ(prop->anchor.Get(), &At("Basket/Kitten/Paw")->GetTransform());
    EXPECT_FALSE(At("Basket/Kitten/Paw")->IsActiveSelf());
}

TEST(SceneLoader, LoadsTheRealTestScene) {
    Log::SetConsole(false);
    {
        auto engine = StartEngine((iotest::SourceDir() / "assets").string());
        std::string error;
        // The game's own scenes need the game's components, which this program does not hold.
        ASSERT_TRUE(SceneManager::LoadSceneNow("TestScene", &error)) << error;
        EXPECT_GT(SceneManager::GetActiveScene().GetRootCount(), 0);
        // No check follows: the ten steps, a sixth of a second of game time, only have to run
        // through with the loaded objects alive.
        for (int i = 0; i < 10; ++i)
            engine->Step(1.0f / 60.0f);
    }
    Log::SetConsole(true);
}

// ---- Mistakes: each ends the load with one message naming the file and place, the object, the
// component and the field; the old scene stays.

struct BadScene {
    // Also becomes the last part of the test's name, so it has to be unique in the table and made
    // of letters, digits or underscores.
    const char* name;
    const char* scene;                                        // scenes/Bad.json
    std::vector<std::pair<const char*, const char*>> prefabs; // prefabs/<name>.json
    // Each part is searched for on its own, so their order and the words between them are free.
    std::vector<std::string> expected;                        // parts of the message
};

// Found by googletest through argument lookup. A failing case is then shown by its name, where the
// default would dump the bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.name;
}

class SceneMistakes : public ::testing::TestWithParam<BadScene> {};

// A valid prefab with one child, shared by the cases where the mistake is in the scene's override.
// Tail has a Prop but no Lamp, and there is no Head, which is what those cases rely on.
const char* const kDog = R"({
  "name": "Dog",
  "children": [
    { "name": "Tail", "components": [{ "type": "Prop", "count": 2 }] }
  ]
})";

const BadScene kBadScenes[] = {
    {"BadJson",
     R"({
  "objects": [
    { "name": "Room" }
    { "name": "Lamp" }
  ]
})",
     {},
     {"Bad.json:4:5: ", "expected ',' or ']'"}},
    {"NotAScene", "[1, 2]", {}, {"Bad.json:1:1: ", "expected a scene"}},
    {"EmptyObjectName",
     "{\n  \"objects\": [\n    { \"name\": \"\" }\n  ]\n}",
     {},
     {"Bad.json:3:15: ", "a name cannot be empty"}},
    {"ColourOutOfRange",
     "{\n  \"objects\": [\n    { \"name\": \"Lamp\", \"components\": [{ \"type\": \"Prop\", \"tint\": [1, 2, "
     "0] }] }\n  ]\n}",
     {},
     {"Bad.json:3:", "field tint", "channels must be from 0 to 1"}},
    {"DuplicateKey",
     "{\n  \"objects\": [\n    { \"name\": \"A\",\n      \"name\": \"B\" }\n  ]\n}",
     {},
     {"Bad.json:4:7: ", "duplicate key \"name\" (first at line 3, column 7)"}},
    {"UnknownType",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "name": "Lamp", "components": [
        { "type": "Lantern", "speed": 2 }
      ] }
    ] }
  ]
})",
     {},
     {"Bad.json:5:", "object \"Room/Lamp\"", "component Lantern", "unknown component type \"Lantern\""}},
    {"UnknownField",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "name": "Lamp", "components": [
        { "type": "Prop",
          "speeed": 2 }
      ] }
    ] }
  ]
})",
     {},
     {"Bad.json:6:", "object \"Room/Lamp\"", "component Prop", "field speeed", "unknown field", "speed"}},
    {"WrongValueType",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "name": "Lamp", "components": [
        { "type": "Prop", "count": "seven" }
      ] }
    ] }
  ]
})",
     {},
     {"Bad.json:5:", "object \"Room/Lamp\"", "component Prop", "field count", "string"}},
    {"WrongArrayElement",
     R"({
  "objects": [
    { "name": "Lamp", "components": [
      { "type": "Prop", "steps": [
        1,
          "two"
      ] }
    ] }
  ]
})",
     {},
     {"Bad.json:6:11: ", "object \"Lamp\"", "component Prop", "field steps"}},
    {"BadEnumName",
     R"({
  "objects": [{ "name": "Lamp", "components": [{ "type": "Prop", "mood": "Furious" }] }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "component Prop", "field mood", "Furious"}},
    {"ReferenceToNothing",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "name": "Lamp", "components": [
        { "type": "Prop", "target": "Room/Nobody" }
      ] }
    ] }
  ]
})",
     {},
     {"Bad.json:5:", "object \"Room/Lamp\"", "component Prop", "field target", "Room/Nobody"}},
    {"ReferenceToMissingComponent",
     R"({
  "objects": [
    { "name": "Room" },
    { "name": "Lamp", "components": [{ "type": "Prop", "buddy": "Room" }] }
  ]
})",
     {},
     {"Bad.json:4:", "object \"Lamp\"", "component Prop", "field buddy", "no Prop"}},
    {"MissingAsset",
     R"({
  "objects": [{ "name": "Lamp", "components": [{ "type": "Prop", "clip": "clips/missing" }] }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "component Prop", "field clip", "clips/missing"}},
    {"MissingPrefab",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "prefab": "Ghost", "name": "Spook" }
    ] }
  ]
})",
     {},
     {"Bad.json:4:", "object \"Room/Spook\"", "field prefab", "no prefab \"Ghost\""}},
    {"PrefabCycle",
     R"({ "objects": [{ "prefab": "A" }] })",
     {{"A", R"({ "name": "A", "children": [{ "prefab": "B" }] })"},
      {"B", R"({ "name": "B", "children": [{ "prefab": "A" }] })"}},
     {"B.json:1:", "object \"A/B/A\"", "field prefab", "prefab cycle: A -> B -> A"}},
    {"MistakeInsidePrefab",
     R"({ "objects": [{ "prefab": "Dog", "name": "Rex" }] })",
     {{"Dog", R"({
  "name": "Dog",
  "children": [
    { "name": "Tail", "components": [{ "type": "Prop", "wag": true }] }
  ]
})"}},
     {"Dog.json:4:", "object \"Rex/Tail\"", "component Prop", "field wag", "unknown field"}},
    {"OverridePathNotInPrefab",
     R"({
  "objects": [
    { "prefab": "Dog", "overrides": [
      { "path": "Head", "active": false }
    ] }
  ]
})",
     {{"Dog", kDog}},
     {"Bad.json:4:", "object \"Dog\"", "field path", "no object \"Head\""}},
    {"OverrideOfMissingComponent",
     R"({
  "objects": [
    { "prefab": "Dog", "overrides": [
      { "path": "Tail", "type": "Lamp", "fields": { "intensity": 2 } }
    ] }
  ]
})",
     {{"Dog", kDog}},
     {"Bad.json:4:", "object \"Dog/Tail\"", "component Lamp", "no Lamp"}},
    {"OverrideWithWrongValue",
     R"({
  "objects": [
    { "prefab": "Dog", "overrides": [
      { "path": "Tail", "type": "Prop", "fields": { "count": true } }
    ] }
  ]
})",
     {{"Dog", kDog}},
     {"Bad.json:4:", "object \"Dog/Tail\"", "component Prop", "field count", "bool"}},
    {"MisspeltTransformKey",
     R"({
  "objects": [
    { "name": "Room", "children": [
      { "name": "Lamp", "transform": { "positon": [1, 2, 3] } }
    ] }
  ]
})",
     {},
     {"Bad.json:4:", "object \"Room/Lamp\"", "component Transform", "field positon", "unknown field"}},
    {"WrongTransformValue",
     R"({
  "objects": [{ "name": "Lamp", "transform": { "scale": "big" } }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "component Transform", "field scale"}},
    {"TransformAsComponent",
     R"({
  "objects": [{ "name": "Lamp", "components": [{ "type": "Transform" }] }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "component Transform", "\"transform\""}},
    {"UnknownTag",
     R"({
  "objects": [{ "name": "Lamp", "tag": "Plyer" }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "field tag", "unknown tag \"Plyer\""}},
    {"UnknownLayer",
     R"({
  "objects": [{ "name": "Lamp", "layer": "Lava" }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "field layer", "unknown layer \"Lava\""}},
    {"UnknownObjectKey",
     R"({
  "objects": [{ "name": "Lamp", "colour": [1, 0, 0] }]
})",
     {},
     {"Bad.json:2:", "object \"Lamp\"", "unknown key \"colour\""}},
    {"ObjectWithoutName",
     R"({
  "objects": [{ "name": "Room", "children": [{ "tag": "Player" }] }]
})",
     {},
     {"Bad.json:2:", "object \"Room/?\"", "field name", "needs a \"name\""}},
    {"SceneNameMismatch",
     R"({ "name": "Kitchen", "objects": [] })",
     {},
     {"Bad.json:1:", "\"Kitchen\"", "\"Bad\""}},
};

// Loads a good scene first, then the broken one, and checks both the message and that the failure
// left no trace. A new case needs only a row in the table.
TEST_P(SceneMistakes, EndTheLoadWithOneMessageAndKeepTheOldScene) {
    const BadScene& c = GetParam();
    iotest::ScratchAssets assets;
    assets.Write("scenes/Old.json", R"({ "objects": [{ "name": "Keeper" }] })");
    assets.Write("scenes/Bad.json", c.scene);
    for (const auto& [name, text] : c.prefabs)
        assets.Write(std::string("prefabs/") + name + ".json", text);

    Log::SetConsole(false);
    {
        // The inner block ends the engine's life before the console comes back on below.
        auto engine = StartEngine(assets.Path());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Old", &error)) << error;

        // Starts after the good scene is loaded, so the count below covers the failing load alone.
        Log::Capture log;
        EXPECT_FALSE(SceneManager::LoadSceneNow("Bad", &error));
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << part << "\n in: " << error;
        // One line, even for mistakes deep in nested prefabs.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Exactly one error: zero would mean a silent failure, and more would mean the same
        // mistake was reported again on the way out.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Old");
        EXPECT_NE(GameObject::Find("Keeper"), nullptr);
        // The old scene has no Prop, so any found here would be an object built before the mistake
        // was met and left behind.
        EXPECT_TRUE(FindObjectsOfType<Prop>(true).empty());
        // A step after the failure, to see that the engine still runs on the old scene.
        engine->Step(1.0f / 60.0f);
    }
    Log::SetConsole(true);
}

// The lambda names each test after its case, as in
// Table/SceneMistakes.EndTheLoadWithOneMessageAndKeepTheOldScene/BadJson, instead of by its index,
// so one case can be picked with a filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Table, SceneMistakes, ::testing::ValuesIn(kBadScenes),
                         [](const ::testing::TestParamInfo<BadScene>& p) {
                             return std::string(p.param.name);
                         });

TEST(SceneLoader, NamesAMissingSceneFile) {
    iotest::ScratchAssets assets;
    Log::SetConsole(false);
    {
        auto engine = StartEngine(assets.Path());
        std::string error;
        EXPECT_FALSE(SceneManager::LoadSceneNow("Attic", &error));
        EXPECT_NE(error.find("no scene \"Attic\""), std::string::npos) << error;
        // The message must also name the file that was looked for, not just the scene.
        EXPECT_NE(error.find("Attic.json"), std::string::npos) << error;
        // A name that leads out of the scenes folder has to fail as well; its message is not
        // checked.
        EXPECT_FALSE(SceneManager::LoadSceneNow("../project", &error));
    }
    Log::SetConsole(true);
}

} // namespace
