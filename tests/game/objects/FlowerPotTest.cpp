// The flower pot: pushed off its stand it breaks on a landing above 2 m/s, once, with its sound,
// effect, noise call and report.

#include <algorithm>
#include <ostream>
#include <string>

#include "Scripts/objects/FlowerPot.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;

namespace {

// A 0.5 kg pot on a 0.8 m stand; `body` holds the pot's own Rigidbody fields.
std::string PotOnStand(const std::string& body = R"("isKinematic": true, "mass": 0.5)",
                       const std::string& position = "[0, 0.9, 1]") {
    // The stand is 0.8 m high and centred at 0.4, so its top is at 0.8. The pot's box is 0.2 m
    // high and centred at 0.9, so it rests exactly on it. The body text is spliced into the
    // Rigidbody entry and must be a list of fields without braces. Sound and effect do not play on
    // awake, so hearing or seeing them means the pot broke.
    return R"(
    { "name": "Stand", "transform": { "position": [0, 0.4, 1], "scale": [0.5, 0.8, 0.5] },
      "components": [ { "type": "BoxCollider" } ] },
    { "name": "Pot", "transform": { "position": )" +
           position + R"( },
      "components": [
        { "type": "Rigidbody", )" +
           body + R"( },
        { "type": "BoxCollider", "size": [0.2, 0.2, 0.2] },
        { "type": "AudioSource", "clip": "sounds/potBreak", "playOnAwake": false },
        { "type": "FlowerPot", "forceDirection": [0, 0, 1],
          "effect": { "path": "Pot/Effect", "type": "ParticleSystem" }, "pot": "Pot/Model" } ],
      "children": [
        { "name": "Model", "transform": { "scale": [0.2, 0.2, 0.2] },
          "components": [ { "type": "MeshRenderer", "primitive": "Cylinder" } ] },
        { "name": "Effect", "components": [
          { "type": "ParticleSystem", "playOnAwake": false, "loop": false, "burstCount": 20, "emissionRate": 0 } ] } ] })";
}

class FlowerPotTest : public ObjectTest {
protected:
    FlowerPot& Pot() { return Get<FlowerPot>("Pot"); }
};

TEST_F(FlowerPotTest, APushedPotBreaksOnLandingWithItsSoundEffectNoiseAndReport) {
    ASSERT_TRUE(LoadObjects(PotOnStand()));
    // One frame runs before the push, so an effect that started by itself would show here.
    Step();
    EXPECT_FALSE(Get<ParticleSystem>("Pot/Effect").IsPlaying()) << "the effect waits for the break";

    Pot().ActWithObject();
    EXPECT_TRUE(Pot().activated);
    EXPECT_FALSE(Body("Pot").IsKinematic());
    float peak = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // The speed is sampled in each frame because the contact that breaks the pot also restarts
        // it, and afterwards the peak could no longer be read.
        peak = std::max(peak, Pot().GetSpeed());
        return Pot().IsBroke();
    }));

    EXPECT_GT(peak, 2.0f);
    EXPECT_FALSE(Find("Pot/Model")->IsActiveSelf());
    // Breaking hides the model alone, which is why the pot can be pushed again later.
    EXPECT_TRUE(Find("Pot")->IsActiveSelf()) << "the pot keeps its collider and body";
    EXPECT_TRUE(Get<ParticleSystem>("Pot/Effect").IsPlaying());
    ASSERT_EQ(Plays("potBreak"), 1);
    for (const AudioPlayRecord& play : GetSounds().GetPlays()) {
        if (play.clipName != "potBreak")
            continue;
        // The pitch may vary from break to break, so a range is checked and not one value.
        EXPECT_GE(play.pitch, 0.9f);
        EXPECT_LE(play.pitch, 1.1f);
    }
    ASSERT_EQ(granny->calls.size(), 1u);
    // The pot may still move a little after the noise, hence the tolerance. The rival gets exactly
    // the point that she got.
    EXPECT_LT(Vector3::Distance(granny->calls[0], Find("Pot")->GetTransform().GetPosition()), 0.2f);
    ASSERT_EQ(rivalNoises.size(), 1u);
    EXPECT_EQ(rivalNoises[0], granny->calls[0]);
    // The order is part of the check: the noise calls come before the reports, and the flush comes
    // last.
    EXPECT_EQ(Happenings(),
              (std::vector<std::string>{"granny", "rival", "A:ActionObject", "B:ActionObject", "B:flush"}));
    for (const AnalyticsEvent& call : GetAnalytics().GetCalls()) {
        // A flush carries no event data, so the parameters are compared for the reports alone.
        if (call.call == AnalyticsCall::Flush)
            continue;
        EXPECT_EQ(call.parameters, (std::map<std::string, std::string>{{"FlowerPot", "FlowerPot"}}));
    }
}

TEST_F(FlowerPotTest, ABrokenPotIsPushedAgainButNeverBreaksTwice) {
    ASSERT_TRUE(LoadObjects(PotOnStand()));
    Pot().ActWithObject();
    ASSERT_TRUE(StepUntil([&] { return Pot().IsBroke(); }));
    // Lets the broken pot come to rest, so the speed measured below comes from the second push.
    StepSeconds(1.0f);

    const Vector3 before = Find("Pot")->GetTransform().GetPosition();
    Pot().ActWithObject();
    Step(3);
    EXPECT_GT(Body("Pot").GetVelocity().Magnitude(), 0.5f) << "the second action pushes the body again";
    // Thrown up hard, it lands well above the breaking speed.
    Body("Pot").SetVelocity({0.0f, 6.0f, 0.0f});
    // Thrown up at 6 m/s, the pot comes down about 1.2 s later at nearly the same speed, three
    // times the breaking speed. Two seconds cover the whole flight.
    StepSeconds(2.0f);
    EXPECT_NE(Find("Pot")->GetTransform().GetPosition(), before);
    EXPECT_EQ(Plays("potBreak"), 1);
    EXPECT_EQ(granny->calls.size(), 1u);
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf("ActionObject"));
}

// A pot flying at a constant speed (no gravity, no drag) straight down onto the floor.
struct PeakCase {
    const char* name;
    float speed;
    bool breaks;
};

void PrintTo(const PeakCase& c, std::ostream* out) {
    *out << c.name << " (" << c.speed << " m/s)";
}

class FlowerPotPeakTest : public FlowerPotTest, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(FlowerPotPeakTest, OnlyAPeakAboveTwoMetresPerSecondBreaksThePot) {
    // The pot starts away from the stand with its underside 0.5 m above the floor. Without gravity
    // it keeps its speed, so the speed given is the speed of the impact.
    ASSERT_TRUE(LoadObjects(PotOnStand(R"("useGravity": false, "mass": 0.5)", "[3, 0.6, 3]")));
    Body("Pot").SetVelocity({0.0f, -GetParam().speed, 0.0f});
    Step(2);
    EXPECT_FLOAT_EQ(Pot().GetSpeed(), GetParam().speed);
    // With the two steps before it, this is long enough for the slowest pot, at 1 m/s, to cover
    // the 0.5 m and touch the floor.
    StepSeconds(0.5f);
    EXPECT_EQ(Pot().IsBroke(), GetParam().breaks);
    EXPECT_EQ(Plays("potBreak"), GetParam().breaks ? 1 : 0);
    // A break gives three entries, two reports and a flush.
    EXPECT_EQ(GetAnalytics().Describe().size(), GetParam().breaks ? 3u : 0u);
    EXPECT_LT(Pot().GetSpeed(), 2.0f) << "the contact restarted the peak";
}

// The limit itself does not break the pot: 2.0 m/s survives and 2.05 m/s does not.
INSTANTIATE_TEST_SUITE_P(Speeds, FlowerPotPeakTest,
                         ::testing::Values(PeakCase{"ExactlyTwo", 2.0f, false},
                                           PeakCase{"JustAboveTwo", 2.05f, true},
                                           PeakCase{"Slow", 1.0f, false}),
                         [](const ::testing::TestParamInfo<PeakCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(FlowerPotTest, ASoftTouchThenAHardFallBreaksOnTheLaterContact) {
    // The pot drops 2 cm onto its stand (a soft contact), then slides off it and falls hard.
    ASSERT_TRUE(LoadObjects(PotOnStand(R"("mass": 0.5)", "[0, 0.92, 1]")));
    // The pot also has no speed before it begins to drop, so the frame count keeps the wait from
    // ending at once. Falling 2 cm gives about 0.6 m/s, well below the breaking speed.
    ASSERT_TRUE(StepUntil(
        [&] { return Body("Pot").GetVelocity().Magnitude() < 0.01f && Time::GetFrameCount() > 10; }));
    EXPECT_FALSE(Pot().IsBroke());
    EXPECT_LT(Pot().GetSpeed(), 1.0f);

    Pot().ActWithObject();
    // The soft contact has not used up the break: the pot still breaks when it lands hard, and
    // reports once.
    ASSERT_TRUE(StepUntil([&] { return Pot().IsBroke(); }));
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf("ActionObject"));
}

TEST_F(FlowerPotTest, InTheSandboxTheRivalIsNotSearchedButGrannyIsCalled) {
    ASSERT_TRUE(LoadObjects(PotOnStand()));
    // The flag is set after loading and before the push, so it is in place when the pot breaks.
    // The list below then lacks the rival and is otherwise the same as outside the sandbox.
    Pot().sandbox = true;
    Pot().ActWithObject();
    ASSERT_TRUE(StepUntil([&] { return Pot().IsBroke(); }));
    EXPECT_TRUE(rivalNoises.empty());
    EXPECT_EQ(Happenings(),
              (std::vector<std::string>{"granny", "A:ActionObject", "B:ActionObject", "B:flush"}));
}

} // namespace
