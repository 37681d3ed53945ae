#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scripts/granny/Granny.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/services/AnalyticsRecorder.h"
#include "tests/fixtures/GameTest.h"

namespace engine {
class Rigidbody;
}

/// A grandmother that only listens: every call and hit goes into the test's log of what happened.
class ListeningGranny : public Granny {
public:
    std::function<void(const std::string&)> note;
    std::vector<engine::Vector3> calls;
    int hits = 0;

    void Awake() override { Instance = this; }
    void ChasePlayerCat() override {}
    void ForceCheckForCat() override {}
    void CallGranny(engine::Vector3 point) override;
    void MakeGrannyAngry() override {}
    void MakeGrannyNormal() override {}
    void MakeGrannyKind() override {}
    void HitByCat() override;
    bool LookForPlayerCat() override { return false; }
};

/// House objects on a small scene: a listening grandmother, a rival search that writes down where
/// the rival heard a noise, and the analytics recorder. The log of happenings reads like
/// {"granny", "rival", "A:ActionObject", "B:ActionObject", "B:flush"}.
class ObjectTest : public GameTest {
protected:
    void SetUp() override;

    /// Loads `objects` (the text of a scene's object list, without the brackets) above a 10 m floor
    /// whose top is at y = 0, then adds the grandmother.
    bool LoadObjects(const std::string& objects);

    engine::Rigidbody& Body(const std::string& path);

    /// The granny calls, rival noises and analytics calls so far, in order.
    std::vector<std::string> Happenings();
    /// The analytics calls of one report.
    static std::vector<std::string> ReportOf(const std::string& eventB) {
        return {"A:ActionObject", "B:" + eventB, "B:flush"};
    }
    /// The number of times `clip` started.
    int Plays(const std::string& clip);

    ListeningGranny* granny = nullptr;
    std::vector<engine::Vector3> rivalNoises;

private:
    void Note(const std::string& what);

    std::vector<std::string> happenings;
    std::size_t analyticsSeen = 0;
};
