/*
 * Merges the granny calls, rival noises and analytics calls of a test into one ordered log. The
 * first two are pushed through Note as they happen, while analytics calls are pulled from the
 * recorder, so Note catches up on those before it adds its own entry. Reading the log does the
 * same catch-up for calls made after the last noise. SetUp installs the rival search, and
 * LoadObjects must succeed before the granny pointer is used.
 */
#include "tests/game/objects/ObjectTest.h"

#include "Scripts/objects/MischiefNoise.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void ListeningGranny::CallGranny(Vector3 point) {
    calls.push_back(point);
    // The call is recorded even when no log is attached.
    if (note)
        note("granny");
}

void ListeningGranny::HitByCat() {
    ++hits;
    if (note)
        note("hit");
}

void ObjectTest::SetUp() {
    GameTest::SetUp();
    MischiefNoise::SetRivalSearch([this](Vector3 point) {
        rivalNoises.push_back(point);
        Note("rival");
    });
}

bool ObjectTest::LoadObjects(const std::string& objects) {
    // The comma is added only when there are objects to follow the floor, since a trailing one
    // would make the JSON invalid.
    const std::string text = R"({ "name": "TestScene", "objects": [
        { "name": "Floor", "transform": { "position": [0, -0.1, 0], "scale": [10, 0.2, 10] },
          "components": [ { "type": "BoxCollider" } ] })" +
                             (objects.empty() ? std::string() : ",\n" + objects) + "\n] }";
    if (!LoadSceneText(text))
        return false;
    granny = CreateObject("Granny")->AddComponent<ListeningGranny>();
    granny->note = [this](const std::string& what) { Note(what); };
    return true;
}

Rigidbody& ObjectTest::Body(const std::string& path) {
    return Get<Rigidbody>(path);
}

std::vector<std::string> ObjectTest::Happenings() {
    // Analytics calls join the log in the order they came, after whatever was logged before them.
    const std::vector<std::string> described = GetAnalytics().Describe();
    // analyticsSeen outlives the call, so each analytics call is logged once: with 3 described and
    // 3 seen, a second read adds nothing.
    for (; analyticsSeen < described.size(); ++analyticsSeen)
        happenings.push_back(described[analyticsSeen]);
    return happenings;
}

void ObjectTest::Note(const std::string& what) {
    Happenings();
    happenings.push_back(what);
}

int ObjectTest::Plays(const std::string& clip) {
    return GetSounds().CountPlays(clip);
}
