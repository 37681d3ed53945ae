/*
 * Feeds JSON controller descriptions to AnimatorController and checks both the parsed data and the
 * wording of failures. One well-formed document is parsed from memory and compared field by field;
 * another goes through files on disk, the asset loader and the Animator's registered field.
 * Malformed documents run as a parameterised table, where Parse must return null and fill the
 * error with file, line, column, path and reason. The tests share nothing but a constant file
 * name, and the one that touches the disk builds its own folder and engine and removes them again.
 */
#include "engine/animation/AnimatorController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "tests/fixtures/CaseName.h"
#include "tests/fixtures/ScratchPath.h"

namespace engine {
namespace {

// Handed to Parse beside the text, so that messages can begin with it; no test creates this file.
// It is also pasted into a regular expression below, so a name with special characters would
// change that pattern.
constexpr const char* kFile = "animators/test.json";

// The document lists things out of their final order on purpose: the later event stands before the
// earlier one, and the transition from any state stands second. The checks below therefore see the
// parser's ordering, not the order of the text.
TEST(AnimatorController, ParsesParametersLayersStatesEventsAndTransitions) {
    const char* text = R"({
      "name": "Paws",
      "parameters": [ {"name": "Jump", "type": "trigger"}, {"name": "Run", "type": "bool", "default": true},
                      {"name": "Speed", "type": "float", "default": 0.5}, {"name": "Count", "type": "int", "default": 3} ],
      "layers": [ {
        "name": "Base Layer", "ikPass": true, "defaultState": "Idle",
        "states": [
          {"name": "Jump", "clip": "Jump", "length": 0.8, "tag": "air",
           "events": [ {"time": 0.6, "method": "Land", "int": 2}, {"time": 0.1, "method": "TakeOff"} ]},
          {"name": "Idle", "clip": "Idle", "length": 2, "loop": true, "speed": 1.5},
          {"name": "Empty"}
        ],
        "transitions": [
          {"from": "Jump", "to": "Idle", "exitTime": 0.9, "duration": 0.2},
          {"from": "AnyState", "to": "Jump", "conditions": [ {"parameter": "Jump"} ], "duration": 0.1,
           "canTransitionToSelf": false},
          {"from": "Idle", "to": "Empty", "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 1},
                                                          {"parameter": "Run", "mode": "ifNot"} ]}
        ]
      } ]
    })";
    std::string error;
    auto controller = AnimatorController::Parse(text, kFile, error);
    // Everything after this dereferences the controller, so a failed parse has to end the test
    // here, with the parser's message.
    ASSERT_NE(controller, nullptr) << error;
    EXPECT_EQ(controller->name, "Paws");
    ASSERT_EQ(controller->parameters.size(), 4u);
    EXPECT_TRUE(controller->parameters[1].defaultBool);
    EXPECT_FLOAT_EQ(controller->parameters[2].defaultFloat, 0.5f);
    EXPECT_EQ(controller->parameters[3].defaultInt, 3);

    ASSERT_EQ(controller->layers.size(), 1u);
    const AnimatorLayerData& layer = controller->layers[0];
    EXPECT_TRUE(layer.ikPass);
    // The name "Idle" has been resolved to an index into states, where it stands second.
    EXPECT_EQ(layer.defaultState, 1);
    ASSERT_EQ(layer.states.size(), 3u);
    const AnimatorStateData& jump = layer.states[0];
    EXPECT_EQ(jump.clip, "Jump");
    // "loop" is left out for this state, and its default is false.
    EXPECT_FALSE(jump.loop);
    EXPECT_EQ(jump.tag, "air");
    ASSERT_EQ(jump.events.size(), 2u);
    EXPECT_EQ(jump.events[0].method, "TakeOff"); // sorted by time
    // Sorting moved "Land" (0.6) behind "TakeOff" (0.1), so its int argument is now found at index
    // 1.
    EXPECT_EQ(jump.events[1].argument, AnimationEventArgument::Int);
    EXPECT_EQ(jump.events[1].intValue, 2);
    EXPECT_TRUE(layer.states[1].loop);
    EXPECT_FLOAT_EQ(layer.states[1].speed, 1.5f);
    EXPECT_TRUE(layer.states[2].clip.empty());
    // "Empty" names no clip, so it may leave out its length and gets 1. A state with a clip must
    // give one, as the error table shows.
    EXPECT_FLOAT_EQ(layer.states[2].length, 1.0f);

    ASSERT_EQ(layer.transitions.size(), 3u);
    // Transitions from any state come first.
    EXPECT_EQ(layer.transitions[0].from, AnimatorTransitionData::kAnyState);
    EXPECT_FALSE(layer.transitions[0].canTransitionToSelf);
    // The other transitions keep their listed order after the one from any state: "Jump" to "Idle"
    // first, where 0 is the index of "Jump", then "Idle" to "Empty".
    EXPECT_EQ(layer.transitions[1].from, 0);
    EXPECT_TRUE(layer.transitions[1].hasExitTime);
    EXPECT_FLOAT_EQ(layer.transitions[1].exitTime, 0.9f);
    ASSERT_EQ(layer.transitions[2].conditions.size(), 2u);
    EXPECT_EQ(layer.transitions[2].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_EQ(layer.transitions[2].conditions[1].mode, AnimatorConditionMode::IfNot);
}

// Takes the asset through its whole path: a file in the assets folder, a load by name without the
// extension, two failing loads, and the Animator field that refers to the asset by the same name.
TEST(AnimatorController, LoadsAsAnAssetFromTheAnimatorsFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = ScratchPath("catgame-animation-assets-");
    fs::create_directories(dir / "animators");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything loads the file.
    std::ofstream(dir / "animators" / "paw.json")
        << R"({"layers": [ {"name": "Base", "states": [ {"name": "Rest"} ]} ]})";
    // The 7 is the offending value: on the second line it follows two spaces, the quoted key, a
    // colon and a space, which puts it at column 13, the 2:13 expected below.
    std::ofstream(dir / "animators" / "broken.json") << "{\n  \"layers\": 7\n}";
    Settings settings;
    // The assets folder has to be set before the engine is constructed from these settings.
    settings.assetsDir = dir.string();
    {
        Engine engine(settings);
        std::string error;
        std::shared_ptr<AnimatorController> paw = Assets::Load<AnimatorController>("animators/paw", &error);
        ASSERT_NE(paw, nullptr) << error;
        // The file gives no "name", so the controller takes that of the file, without folder or
        // extension.
        EXPECT_EQ(paw->name, "paw");

        EXPECT_EQ(Assets::Load<AnimatorController>("animators/broken", &error), nullptr);
        EXPECT_THAT(error,
                    ::testing::HasSubstr(
                        "animators/broken.json:2:13: layers: expected an array, found a whole number"));
        EXPECT_EQ(Assets::Load<AnimatorController>("animators/missing", &error), nullptr);
        EXPECT_THAT(error, ::testing::HasSubstr("animators/missing.json: cannot open the file"));

        // The scene field names the asset.
        Animator* animator = GameObject::Create("Paw")->AddComponent<Animator>();
        ReadContext ctx;
        ASSERT_TRUE(TypeRegistry::Find("Animator")
                        ->FindField("controller")
                        ->Read(*animator, Value("animators/paw"), ctx))
            << ctx.GetError();
        // Pointer equality: reading the field must give the instance loaded above, not a second
        // copy parsed from the file.
        EXPECT_EQ(animator->GetController(), paw);
        // No step has run yet, so the starting state is in place as soon as the controller is set.
        // Without "defaultState" that is the first state listed.
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    }
    // The engine's block has ended by now, so the folder goes only after the engine that used it.
    fs::remove_all(dir);
}

// One malformed document with the end of its error: the path of the value within the file, if it
// has one, then the reason. The line and column are not part of it; the test checks only that they
// are numbers.
struct BadFile {
    const char* text;
    const char* expected; // the whole message after the file name
};

class AnimatorControllerErrors : public ::testing::TestWithParam<BadFile> {};

// Every error names the file, the line and column of the offending value, and its path in the file.
TEST_P(AnimatorControllerErrors, NameTheFileAndThePlace) {
    std::string error;
    auto controller = AnimatorController::Parse(GetParam().text, kFile, error);
    EXPECT_EQ(controller, nullptr);
    // MatchesRegex has to match the whole message, so the file name must come first, directly
    // followed by line and column.
    EXPECT_THAT(error, ::testing::MatchesRegex(std::string(kFile) + ":[0-9]+:[0-9]+: .*"));
    // The leading ": " anchors the start of the expected path. Without it "speed: unknown key"
    // would also accept an error about "layers[0].speed".
    EXPECT_THAT(error, ::testing::EndsWith(std::string(": ") + GetParam().expected));
}

// The table leaves positions open, so exact ones are pinned down here.
TEST(AnimatorController, ErrorsPointAtTheLineAndColumn) {
    const char* text = "{\n  \"layers\": [ {\"name\": \"Base\",\n    \"states\": [ {\"name\": \"A\", "
                       "\"speed\": -2} ] } ]\n}";
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(text, kFile, error), nullptr);
    // Column 40 is the minus sign of -2 on the third line: the position is that of the value,
    // while its key starts at column 31.
    EXPECT_EQ(error, std::string(kFile) + ":3:40: layers[0].states[0].speed: must not be negative");

    // The comma before the closing brace breaks the JSON itself, so there is no path to report.
    // Only the line is fixed here, not the column or the rest of the message.
    EXPECT_EQ(AnimatorController::Parse("{\"layers\": [\n  {\"name\": \"a\",}\n]}", kFile, error), nullptr);
    EXPECT_THAT(error, ::testing::StartsWith(std::string(kFile) + ":2:"));
    EXPECT_THAT(error, ::testing::HasSubstr("invalid JSON"));
}

// One layer "Base" with the given states and transitions, and parameters "Go" (trigger) and "F" (float).
#define LAYER(states, transitions)                                                                           \
    "{\"parameters\": [{\"name\": \"Go\", \"type\": \"trigger\"}, {\"name\": \"F\", \"type\": \"float\"}],"  \
    "\"layers\": [{\"name\": \"Base\", \"states\": " states ", \"transitions\": " transitions "}]}"

// Some rows hold two faults and so fix the order of the checks: an unknown key is reported before
// an empty "layers", and so are faults in "parameters". Others lean on defaults: the event at time
// 2 is out of range because a state without a clip has length 1. LAYER joins adjacent string
// literals, so its arguments must be literals; the commas inside them do not split the macro's
// arguments. It always declares "Go" and "F", which the condition rows refer to.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorControllerErrors,
    ::testing::Values(
        BadFile{"[]", "expected an object, found an array"}, BadFile{"{}", "missing \"layers\""},
        BadFile{R"({"layers": []})", "layers: a controller needs at least one layer"},
        BadFile{R"({"layers": [], "speed": 1})", "speed: unknown key"},
        BadFile{R"({"parameters": [{"name": "x", "type": "vector"}], "layers": []})",
                "parameters[0].type: unknown parameter type \"vector\" (trigger, bool, float or int)"},
        BadFile{
            R"({"parameters": [{"name": "x", "type": "bool"}, {"name": "x", "type": "int"}], "layers": []})",
            "parameters[1].name: duplicate parameter \"x\""},
        BadFile{R"({"parameters": [{"name": "x", "type": "trigger", "default": true}], "layers": []})",
                "parameters[0].default: a trigger has no default"},
        BadFile{R"({"parameters": [{"name": "x", "type": "int", "default": 1.5}], "layers": []})",
                "parameters[0].default: expected a whole number, found a number"},
        BadFile{R"({"layers": [{"name": "Base", "states": []}]})",
                "layers[0].states: a layer needs at least one state"},
        BadFile{R"({"layers": [{"states": [{"name": "A"}]}]})", "layers[0]: missing \"name\""},
        BadFile{LAYER(R"([{"name": "A", "clip": "A"}])", "[]"), "layers[0].states[0]: missing \"length\""},
        BadFile{LAYER(R"([{"name": "A", "clip": "A", "length": 0}])", "[]"),
                "layers[0].states[0].length: must be more than 0 seconds"},
        BadFile{LAYER(R"([{"name": "A", "length": "long"}])", "[]"),
                "layers[0].states[0].length: expected a number, found a string"},
        BadFile{LAYER(R"([{"name": "A", "speed": -1}])", "[]"),
                "layers[0].states[0].speed: must not be negative"},
        BadFile{LAYER(R"([{"name": "A"}, {"name": "A"}])", "[]"),
                "layers[0].states[1].name: duplicate state \"A\""},
        BadFile{LAYER(R"([{"name": "AnyState"}])", "[]"),
                "layers[0].states[0].name: \"AnyState\" is reserved for transitions"},
        BadFile{LAYER(R"([{"name": "A", "events": [{"time": 2, "method": "M"}]}])", "[]"),
                "layers[0].states[0].events[0].time: must lie within the clip (0 to its length)"},
        BadFile{LAYER(R"([{"name": "A", "events": [{"time": 0.5}]}])", "[]"),
                "layers[0].states[0].events[0]: missing \"method\""},
        BadFile{
            LAYER(R"([{"name": "A", "events": [{"time": 0.5, "method": "M", "int": 1, "float": 2}]}])", "[]"),
            "layers[0].states[0].events[0]: an event takes at most one argument"},
        BadFile{LAYER(R"([{"name": "A", "loop": 1}])", "[]"),
                "layers[0].states[0].loop: expected true or false, found a whole number"},
        BadFile{LAYER(R"([{"name": "A"}])", R"([{"from": "A", "to": "B", "exitTime": 1}])"),
                "layers[0].transitions[0].to: unknown state \"B\""},
        BadFile{LAYER(R"([{"name": "A"}])", R"([{"from": "Z", "to": "A", "exitTime": 1}])"),
                "layers[0].transitions[0].from: unknown state \"Z\""},
        BadFile{LAYER(R"([{"name": "A"}])", R"([{"from": "A", "to": "A"}])"),
                "layers[0].transitions[0]: a transition needs conditions or an exit time"},
        BadFile{LAYER(R"([{"name": "A"}])", R"([{"from": "AnyState", "to": "A", "exitTime": 1}])"),
                "layers[0].transitions[0].exitTime: a transition from any state has no exit time"},
        BadFile{LAYER(R"([{"name": "A"}])", R"([{"from": "A", "to": "A", "exitTime": 1, "duration": -0.1}])"),
                "layers[0].transitions[0].duration: must not be negative"},
        BadFile{LAYER(R"([{"name": "A"}])",
                      R"([{"from": "A", "to": "A", "conditions": [{"parameter": "Nope"}]}])"),
                "layers[0].transitions[0].conditions[0].parameter: unknown parameter \"Nope\""},
        BadFile{
            LAYER(
                R"([{"name": "A"}])",
                R"([{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "mode": "greater", "threshold": 1}]}])"),
            "layers[0].transitions[0].conditions[0].mode: mode \"greater\" does not fit parameter \"Go\""},
        BadFile{LAYER(R"([{"name": "A"}])",
                      R"([{"from": "A", "to": "A", "conditions": [{"parameter": "F", "mode": "less"}]}])"),
                "layers[0].transitions[0].conditions[0]: missing \"threshold\""},
        BadFile{
            LAYER(R"([{"name": "A"}])",
                  R"([{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "mode": "sometimes"}]}])"),
            "layers[0].transitions[0].conditions[0].mode: unknown mode \"sometimes\""},
        BadFile{R"({"layers": [{"name": "Base", "defaultState": "B", "states": [{"name": "A"}]}]})",
                "layers[0].defaultState: unknown state \"B\""},
        BadFile{
            R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}, {"name": "Base", "states": [{"name": "A"}]}]})",
            "layers[1].name: duplicate layer \"Base\""}),
    NamedByExpected());

#undef LAYER

} // namespace
} // namespace engine
