/*
 * Builds the scene text of the test room, loads it and gives the tests short ways to reach, place
 * and step its characters. SceneText makes the grandmother's JSON object and hands it to RoomText,
 * which splices it into the room. The accessors look everything up through the static instances on
 * each call and dereference without a check, so they need a scene that SetUp has loaded. The
 * remaining helpers find points at exact angles, count log lines and record her routine.
 */
#include "tests/game/granny/GrannyTest.h"

#include <cmath>

#include "Scripts/player/FirstPersonController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"

using namespace engine;

void GrannyTest::SetUp() {
    GameTest::SetUp();
    // Written before the scene loads, so that her scripts already find it when they start.
    if (TutorialComplete())
        Prefs::SetInt("TutorialComplete", 1);
    ASSERT_TRUE(LoadTestScene());
    ASSERT_NE(CatPlayer::Instance.Get(), nullptr);
    // Granny() below dereferences this same cast, so a scene with another kind of grandmother is
    // reported here first.
    ASSERT_NE(dynamic_cast<GrannyStory*>(Granny::Instance.Get()), nullptr);
}

// The room ends with a comma after the cat, so grannyObject must be one complete JSON object, not
// empty. Several extra objects need commas between them, but none before the first or after the
// last.
std::string GrannyTest::RoomText(std::string_view grannyObject, std::string_view extraObjects) {
    // The floor's centre at -0.1 and height of 0.2 put its top at y = 0, and walls centred at 8.1
    // with a thickness of 0.2 have their inner faces at 8.0. The stops are empty transforms in
    // front of the furniture: the chair's box begins at z = 4.9 - 0.3 = 4.6, its stop is at 4. Two
    // objects are named Couch, so a stop is referred to by its path under Stops.
    std::string text = R"({
      "name": "TestScene",
      "objects": [
        { "name": "Room", "components": [ { "type": "NavMeshStatic", "walkable": false } ],
          "children": [
            { "name": "Floor", "transform": { "position": [0, -0.1, 0], "scale": [16, 0.2, 16] },
              "components": [ { "type": "BoxCollider" }, { "type": "NavMeshStatic" } ] },
            { "name": "WallNorth", "transform": { "position": [0, 1.25, 8.1], "scale": [16.4, 2.5, 0.2] },
              "components": [ { "type": "BoxCollider" } ] },
            { "name": "WallSouth", "transform": { "position": [0, 1.25, -8.1], "scale": [16.4, 2.5, 0.2] },
              "components": [ { "type": "BoxCollider" } ] },
            { "name": "WallEast", "transform": { "position": [8.1, 1.25, 0], "scale": [0.2, 2.5, 16] },
              "components": [ { "type": "BoxCollider" } ] },
            { "name": "WallWest", "transform": { "position": [-8.1, 1.25, 0], "scale": [0.2, 2.5, 16] },
              "components": [ { "type": "BoxCollider" } ] },
            { "name": "Chair", "transform": { "position": [-4, 0.25, 4.9], "scale": [0.6, 0.5, 0.6] },
              "components": [ { "type": "BoxCollider" } ] },
            { "name": "Couch", "transform": { "position": [0, 0.3, -5.1], "scale": [2, 0.6, 0.9] },
              "components": [ { "type": "BoxCollider" } ] }
          ] },
        { "name": "Stops", "children": [
            { "name": "KitchenChair", "transform": { "position": [-4, 0, 4], "rotation": [0, 0, 0] } },
            { "name": "Window", "transform": { "position": [4, 0, 4], "rotation": [0, 0, 0] } },
            { "name": "Couch", "transform": { "position": [0, 0, -4], "rotation": [0, 180, 0] } }
          ] },
        { "prefab": "PlayerCat", "transform": { "position": [6, 0, -6], "rotation": [0, -45, 0] } },
)";
    text += grannyObject;
    // JSON allows no trailing comma, so the separator is written only when something follows.
    if (!extraObjects.empty()) {
        text += ",\n";
        text += extraObjects;
    }
    text += "\n  ]\n}\n";
    return text;
}

// grannyFields are bare JSON members without braces, such as "grannyMood": "Kind", added after the
// default ones.
std::string GrannyTest::SceneText(std::string_view grannyFields, std::string_view extraObjects) {
    std::string granny = R"(        { "prefab": "Granny", "transform": { "position": [0, 0, 0] },
          "overrides": [ { "path": "", "type": "GrannyStory", "fields": {
              "walkPoints": ["Stops/KitchenChair", "Stops/Window", "Stops/Couch"],
              "lookPoint": "PlayerCat/LookPoint",
              "regularSpeed": 2.5, "chaseSpeed": 3.5, "actionTime": 2,
              "chaseMaxTime": 10, "walkToCallPointMaxTime": 15)";
    if (!grannyFields.empty()) {
        granny += ",\n";
        granny += grannyFields;
    }
    // Closes the fields, the override, the list of overrides and her object, in that order.
    granny += " } } ] }";
    return RoomText(granny, extraObjects);
}

GrannyStory& GrannyTest::Granny() const {
    // The leading :: is needed because inside this class the plain name Granny means this method.
    return *dynamic_cast<GrannyStory*>(::Granny::Instance.Get());
}

Animator& GrannyTest::GrannyAnimator() const {
    return *Granny().GetComponent<Animator>();
}

NavMeshAgent& GrannyTest::Agent() const {
    return *Granny().GetComponent<NavMeshAgent>();
}

Transform& GrannyTest::GrannyTransform() const {
    return Granny().GetTransform();
}

Vector3 GrannyTest::GrannyPosition() const {
    return GrannyTransform().GetPosition();
}

CatPlayer& GrannyTest::Cat() const {
    return *CatPlayer::Instance.Get();
}

void GrannyTest::PutCat(Vector3 position) const {
    Cat().GetTransform().SetPosition(position);
}

void GrannyTest::HoldCat(Vector3 position) const {
    // Switched off before the move and left off, so no later frame lets gravity or input shift the
    // cat.
    Cat().GetComponent<FirstPersonController>()->SetEnabled(false);
    PutCat(position);
}

void GrannyTest::StepExactly(float dt) {
    GetEngine().Step(dt);
}

Vector3 GrannyTest::AtExactAngle(Vector3 origin, Vector3 forward, float degrees, float distance) {
    // Turns about the up axis, so forward should be horizontal: the search below ignores height,
    // and the result keeps the origin's.
    const Vector3 direction = Quaternion::AngleAxis(degrees, Vector3::Up()) * forward.Normalized();
    const Vector3 point = origin + direction * distance;
    // Nudge x a unit in the last place at a time, both ways, keeping the point whose angle is the
    // smallest at or above `degrees`: exactly it when the float arithmetic can land there.
    const auto angleAt = [&](float x) {
        return Vector3::Angle(forward, Vector3(x - origin.x, 0.0f, point.z - origin.z));
    };
    float best = point.x;
    // Larger than any real angle, so the first candidate at or above the wanted one is taken.
    float bestAngle = 1e9f;
    float up = point.x;
    float down = point.x;
    for (int i = 0; i < 2000; ++i) {
        for (const float x : {up, down}) {
            const float angle = angleAt(x);
            // An angle a rounding error below is refused, as it would fall on the wrong side of a
            // limit. For 40, a candidate of 39.99999 is skipped, and 40.00001 gives way to 40 if
            // that turns up.
            if (angle >= degrees && angle < bestAngle) {
                best = x;
                bestAngle = angle;
            }
        }
        up = std::nextafter(up, 1e9f);
        down = std::nextafter(down, -1e9f);
    }
    // Also fails when no candidate qualified, since bestAngle is then still 1e9.
    EXPECT_LT(bestAngle - degrees, 1e-4f) << "no point at " << degrees << " degrees";
    return {best, origin.y, point.z};
}

bool GrannyTest::InState(std::string_view state) const {
    return GrannyAnimator().GetCurrentAnimatorStateInfo(0).IsName(state);
}

int GrannyTest::CountLogged(LogLevel level, std::string_view text) const {
    int count = 0;
    for (const auto& [lineLevel, line] : GetLog().Lines()) {
        // The whole line has to match, not a part of it.
        if (lineLevel == level && line == text)
            ++count;
    }
    return count;
}

// Returns fewer visits when maxFrames runs out first, so callers should check the size.
std::vector<GrannyTest::Visit> GrannyTest::FollowTheRoutine(std::size_t count, int maxFrames) {
    std::vector<Visit> visits;
    // No stop has this number, so the first frame opens a visit and visits.back() below has
    // something to return.
    int last = -1;
    for (int frame = 0; frame < maxFrames && visits.size() <= count; ++frame) {
        Step();
        const GrannyStory& granny = Granny();
        if (granny.actionNumber != last) {
            last = granny.actionNumber;
            // The last visit wanted is watched until she leaves for the next stop, so its flags
            // are complete. With a count of 3, the fourth change of actionNumber ends the loop and
            // is not recorded.
            if (visits.size() == count)
                break;
            visits.push_back({last});
        }
        Visit& visit = visits.back();
        // onPoint keeps out a pose seen before she has arrived. The flags are only ever raised, so
        // one matching frame is enough.
        if (granny.onPoint && InState("Sitting"))
            visit.sat = true;
        if (granny.onPoint && InState("Stand"))
            visit.stood = true;
    }
    return visits;
}
