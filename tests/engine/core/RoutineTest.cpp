/*
 * Checks when routines run and what ends them, by reading a log of marks stamped with frame
 * numbers. The fixture builds a fresh engine and one Runner; a test starts a routine on it,
 * advances frames with Steps and compares the log. Since a mark carries the frame in which it was
 * made, one comparison covers both the order and the timing of the resumes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    // The text is "<what>@<frame>", so "next@2" means the routine passed that point in frame 2.
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::GetFrameCount())); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("end");
    }
    Routine Frames() {
        Mark("begin");
        co_await WaitForNextFrame();
        Mark("next");
        co_await WaitForNextFrame();
        Mark("next");
    }
    // The flag is held by reference so a test can change it while the routine waits; it must
    // outlive the routine.
    Routine Until(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        Mark("until");
    }
    Routine Operation(std::shared_ptr<AsyncOperation> op) {
        co_await WaitForOperation(op);
        Mark("op" + std::to_string(op->GetError()));
    }
    Routine Child() {
        Mark("child");
        co_await WaitForNextFrame();
        Mark("child-end");
    }
    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("parent-end");
    }
    Routine NoWait() {
        Mark("all");
        co_return;
    }
    // SetActive returns into the running body, which goes on to its next co_await. The routine is
    // then never resumed, so the last mark must not appear.
    Routine HidesItself() {
        Mark("hide");
        GetGameObject().SetActive(false);
        co_await WaitForNextFrame();
        Mark("never");
    }
};

using Log = std::vector<std::string>;

} // namespace

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine must stand before the runner,
    // whose initialiser already creates an object.
    Engine engine;
    Runner* runner = GameObject::Create("R")->AddComponent<Runner>();
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.Step(dt);
    }
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
    engine.Step(0.1f);
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (Log{"begin@1"}));
    // Frames 2 and 3 resume the two waits; the third step shows that a finished routine adds
    // nothing more.
    Steps(3);
    EXPECT_EQ(runner->log, (Log{"begin@1", "next@2", "next@3"}));
    runner->StartRoutine(runner->NoWait());
    EXPECT_EQ(runner->log.back(), "all@4");
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameThatReachedTheEnd) {
    // Four steps of 0.125 add exactly 0.5 to 1.0. These values have exact binary forms, so no
    // rounding can move the end into frame 5.
    Time::SetTimeForTests(1.0f);
    runner->StartRoutine(runner->Seconds(0.5f));
    Steps(4, 0.125f);
    EXPECT_EQ(runner->log, (Log{"begin@0", "end@4"})) << "clock 1.5 exactly in frame 4";
    runner->log.clear();
    runner->StartRoutine(runner->Seconds(0.0f));
    Steps(1);
    EXPECT_EQ(runner->log, (Log{"begin@4", "end@5"})) << "never in the frame the wait began";
}

TEST_F(RoutineTest, ConditionAndOperationAreCheckedFromTheNextFrame) {
    bool flag = true;
    auto op = std::make_shared<AsyncOperation>();
    runner->StartRoutine(runner->Until(flag));
    runner->StartRoutine(runner->Operation(op));
    // The condition held when the routine started. Had it been tested then, "until@0" would be in
    // the log already.
    flag = false;
    Steps(2);
    EXPECT_TRUE(runner->log.empty());
    flag = true;
    op->Complete(7);
    Steps(1);
    EXPECT_EQ(runner->log, (Log{"until@3", "op7@3"}));
}

TEST_F(RoutineTest, ChildRoutineRunsAtOnceAndTheParentWaitsForIt) {
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(runner->log, (Log{"parent@0", "child@0"}));
    // The child ends in frame 1 and its parent resumes one frame later, in frame 2.
    Steps(2);
    EXPECT_EQ(runner->log, (Log{"parent@0", "child@0", "child-end@1", "parent-end@2"}));
}

TEST_F(RoutineTest, StoppedByDeactivationDestructionOrRequest) {
    auto handle = runner->StartRoutine(runner->Frames());
    runner->StopRoutine(handle);
    Steps(2);
    EXPECT_EQ(runner->log, (Log{"begin@0"}));

    runner->log.clear();
    runner->StartRoutine(runner->HidesItself()); // deactivates its own object from inside
    Steps(2);
    EXPECT_EQ(runner->log, (Log{"hide@2"}));

    runner->GetGameObject().SetActive(true);
    runner->log.clear();
    runner->StartRoutine(runner->Seconds(0.1f));
    // Parent is waiting on its child when the object goes, so a count of zero also shows that no
    // child routine is left behind.
    runner->StartRoutine(runner->Parent());
    Object::Destroy(&runner->GetGameObject());
    Steps(2);
    EXPECT_EQ(engine.GetState().routines.GetCount(), 0u);
}
