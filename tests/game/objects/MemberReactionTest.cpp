// What each noisy object does beyond its report: the bodies it moves, the sounds, effects and
// models, and the contacts that count.

#include <string>

#include "Scripts/objects/CatLitterBox.h"
#include "Scripts/objects/Chandelier.h"
#include "Scripts/objects/LampAction.h"
#include "Scripts/objects/Rack.h"
#include "Scripts/objects/TV.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/objects/MemberScenes.h"
#include "tests/game/objects/ObjectTest.h"

using namespace engine;
using namespace member_scenes;

namespace {

using MemberReactionTest = ObjectTest;

TEST_F(MemberReactionTest, TheLitterBoxIsKickedScattersLitterAndSoundsAtEveryAction) {
    ASSERT_TRUE(LoadObjects(LitterBoxScene()));
    Step();
    EXPECT_FALSE(Get<ParticleSystem>("LitterBox/Litter").IsPlaying());
    auto& box = Get<CatLitterBox>("LitterBox");
    box.ActWithObject();
    Step(2);
    // An impulse of 2 on a mass of 2 gives 1 m/s, which leaves room for friction. The same push as
    // a force over one frame would give only 1/60 m/s and miss the limit.
    EXPECT_GT(Body("LitterBox").GetVelocity().z, 0.3f);
    EXPECT_FALSE(Body("LitterBox").IsKinematic());
    EXPECT_TRUE(Get<ParticleSystem>("LitterBox/Litter").IsPlaying());
    EXPECT_EQ(Plays("litter"), 1);
    StepSeconds(1.0f);
    box.ActWithObject();
    Step();
    EXPECT_EQ(Plays("litter"), 2);
    // The box has no once-only guard: the second kick reaches Granny again.
    EXPECT_EQ(granny->calls.size(), 2u);
}

TEST_F(MemberReactionTest, TheChandelierReportsAtItsReleaseAndItsPartMakesTheNoiseWhereItLands) {
    ASSERT_TRUE(LoadObjects(ChandelierScene()));
    Step();
    auto& chandelier = Get<Chandelier>("Chandelier");
    chandelier.ActWithObject();
    EXPECT_FALSE(Body("Chandelier/Lamp").IsKinematic());
    // Granny's own entry is missing from the list, because the noise waits for the landing.
    EXPECT_EQ(Happenings(), ReportOf("ActionObject")) << "reported before it lands";

    ASSERT_TRUE(StepUntil([&] { return !granny->calls.empty(); }));
    EXPECT_EQ(Plays("chandelierImpact"), 1);
    EXPECT_FALSE(Get<MeshCollider>("Chandelier/Lamp/Glass").IsEnabled());
    EXPECT_TRUE(Body("Chandelier/Lamp").IsKinematic()) << "it stops where it lies";
    EXPECT_LT(Find("Chandelier/Lamp")->GetTransform().GetPosition().y, 0.5f);
    // The noise is placed at the fallen part, not at the chandelier's root, which stays up at 2.6
    // m.
    EXPECT_LT(Vector3::Distance(granny->calls[0], Find("Chandelier/Lamp")->GetTransform().GetPosition()),
              0.01f);

    chandelier.ActWithObject();
    StepSeconds(0.5f);
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf("ActionObject")) << "a second action does nothing";
}

TEST_F(MemberReactionTest, AContactWhileTheChandelierHangsMakesTheSameNoise) {
    ASSERT_TRUE(LoadObjects(ChandelierScene() + "," + BallScene("Ball", 0.0f, 3.0f, 1.0f)));
    // The ball starts at 3 m, right above the glass, whose top is at 2.35 m, so it hits the part
    // while that still hangs.
    ASSERT_TRUE(StepUntil([&] { return !granny->calls.empty(); }));
    EXPECT_EQ(Plays("chandelierImpact"), 1);
    EXPECT_FALSE(Get<MeshCollider>("Chandelier/Lamp/Glass").IsEnabled());
    EXPECT_FALSE(Get<Chandelier>("Chandelier").activated);
    // The report belongs to the action, so a contact alone makes the noise without one.
    EXPECT_TRUE(GetAnalytics().GetCalls().empty());
}

TEST_F(MemberReactionTest, TheRackTipsAndThrowsItsThingsWithoutChangingTheirKinematicState) {
    ASSERT_TRUE(LoadObjects(RackScene()));
    // Only the box is frozen. The vase stays dynamic and shows that the throw does happen.
    Body("Box").SetKinematic(true);
    StepSeconds(0.5f);
    const Vector3 box = Find("Box")->GetTransform().GetPosition();
    Get<Rack>("Rack").ActWithObject();
    Step(2);
    EXPECT_FALSE(Body("Rack").IsKinematic());
    // An impulse of -3 on the rack's mass of 5 gives -0.6 m/s, so the limit allows for some loss
    // to friction.
    EXPECT_LT(Body("Rack").GetVelocity().z, -0.2f);
    // The upward 0.5 on a mass of 0.3 gives about 1.67 m/s, well above the limit even after two
    // frames of gravity.
    EXPECT_GT(Body("Vase").GetVelocity().y, 0.5f);
    EXPECT_TRUE(Body("Box").IsKinematic());
    EXPECT_EQ(Find("Box")->GetTransform().GetPosition(), box) << "a kinematic item takes no impulse";
}

TEST_F(MemberReactionTest, TheLampIgnoresContactsBeforeItsPushAndMakesOneNoiseAfter) {
    ASSERT_TRUE(LoadObjects(LampScene() + "," + BallScene("Ball", 0.0f, 2.0f, 1.0f)));
    // Long enough for the ball to fall from 2 m onto the lamp's top at 1.42 m. The lamp hovers 2
    // cm above the floor, so the ball makes its only early contact.
    StepSeconds(1.0f);
    auto& lamp = Get<LampAction>("Corner/Lamp");
    EXPECT_FALSE(lamp.IsDropped()) << "the ball bounced off the lamp before the push";
    EXPECT_EQ(Plays("lampFall"), 0);

    lamp.ActWithObject();
    EXPECT_FALSE(Body("Corner/Lamp").IsKinematic());
    ASSERT_TRUE(StepUntil([&] { return lamp.IsDropped(); }));
    // Gives the fallen lamp time for further contacts, which must stay silent, before the second
    // action is tried.
    StepSeconds(2.0f);
    lamp.ActWithObject();
    StepSeconds(1.0f);
    EXPECT_EQ(Plays("lampFall"), 1) << "the sound of the corner the lamp stands in";
    EXPECT_EQ(granny->calls.size(), 1u);
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf("ActionObject"));
}

TEST_F(MemberReactionTest, TheTelevisionThudsAtEveryContactButBreaksAndReportsAtTheFirst) {
    ASSERT_TRUE(LoadObjects(TelevisionScene() + "," + BallScene("Ball", 0.0f, 1.5f, 1.0f)));
    EXPECT_FALSE(Find("TV/Broken")->IsActiveSelf());
    // Any first contact counts, the ball's before any push too.
    auto& tv = Get<TV>("TV");
    ASSERT_TRUE(StepUntil([&] { return tv.IsCollided(); }));
    EXPECT_TRUE(Find("TV/Broken")->IsActiveSelf());
    EXPECT_EQ(Plays("tvFall"), 1);
    // The noise reaches both listeners before the report goes out, and the exact list fixes that
    // order.
    EXPECT_EQ(Happenings(),
              (std::vector<std::string>{"granny", "rival", "A:ActionObject", "B:ActionObject", "B:flush"}));

    const Vector3 right = Find("TV")->GetTransform().GetRight();
    // Makes the next check meaningful: if the two axes nearly agreed, a push along the world's
    // right would pass as well.
    ASSERT_LT(Vector3::Dot(right, Vector3::Right()), 0.1f);
    tv.ActWithObject();
    Step(2);
    EXPECT_GT(Vector3::Dot(Body("TV").GetVelocity(), right), 1.0f) << "pushed along its own right axis";
    ASSERT_TRUE(StepUntil([&] { return Plays("tvFall") >= 2; }));
    StepSeconds(1.0f);
    // The later thuds play their sound but do not repeat the call to Granny or the report.
    EXPECT_EQ(granny->calls.size(), 1u);
    EXPECT_EQ(GetAnalytics().Describe(), ReportOf("ActionObject"));
}

} // namespace
