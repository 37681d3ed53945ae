// Whole frames of the story house, headless: the grandmother on her routine and the player cat
// walking a square round the living room, 3,600 frames (a minute of play at 60 frames a second).
//
// BM_StorySceneFrame: the median and 99th percentile frame, the peak resident memory, and our
// physics layer's time beside Bullet's own share of it (its step and its tests for our queries).
// BM_StoryHouseBoxes/N and BM_StoryHouseAgents/N: the same minute with N more dynamic boxes or N
// more walking agents, and what each one costs beyond the house alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSmoke.h"
#include "Scripts/granny/Granny.h"
#include "StoryHouse.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

const int kFrames = BenchFrames(3600);

// What a minute in the house cost.
struct Minute {
    double medianMs = 0.0;
    double meanMs = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    double physicsMs = 0.0; // per frame: our layer, Bullet's part included
    double bulletMs = 0.0;  // per frame: Bullet's step and tests alone
    double catWalked = 0.0;
    int stopsBegun = 0;
};

// Runs the minute; `extra` runs at the start of each frame, timed with it (the agents' errands).
template <class Extra> Minute Play(bench::StoryHouse& house, Extra&& extra) {
    PhysicsWorld::Timing& timing = house.Engine().GetSubsystem<PhysicsWorld>().GetTiming();
    timing.Begin();
    bench::FrameTimes times;
    times.ms.reserve(static_cast<std::size_t>(kFrames));
    Minute minute;
    for (int frame = 0; frame < kFrames; ++frame) {
        const Vector3 catBefore = house.CatPosition();
        const int stopBefore = house.GrannyStop();
        const auto start = std::chrono::steady_clock::now();
        extra(frame);
        house.Frame(frame);
        times.Add(std::chrono::steady_clock::now() - start);
        minute.catWalked += Vector3::Distance(catBefore, house.CatPosition());
        if (house.GrannyStop() != stopBefore)
            ++minute.stopsBegun;
    }
    timing.End();
    minute.medianMs = times.Percentile(50);
    minute.meanMs = times.Mean();
    minute.p99Ms = times.Percentile(99);
    minute.maxMs = times.Percentile(100);
    minute.physicsMs = (timing.simulate + timing.queries) * 1000.0 / kFrames;
    minute.bulletMs = (timing.step + timing.bulletQueries) * 1000.0 / kFrames;
    return minute;
}

Minute Play(bench::StoryHouse& house) {
    return Play(house, [](int) {});
}

void BM_StorySceneFrame(benchmark::State& state) {
    for (auto _ : state) {
        bench::StoryHouse house;
        if (!house.Ready()) {
            state.SkipWithError(house.Error().c_str());
            return;
        }
        const Minute minute = Play(house);
        // What the minute held, so that a run where nobody moved shows.
        state.counters["cat_walked_m"] = minute.catWalked;
        state.counters["granny_stops_begun"] = minute.stopsBegun;
        state.counters["median_frame_ms"] = minute.medianMs;
        state.counters["p99_frame_ms"] = minute.p99Ms;
        state.counters["max_frame_ms"] = minute.maxMs;
        state.counters["physics_ms_per_frame"] = minute.physicsMs;
        state.counters["bullet_ms_per_frame"] = minute.bulletMs;
        state.counters["physics_over_bullet"] =
            minute.bulletMs > 0.0 ? minute.physicsMs / minute.bulletMs : 0.0;
        // Equal in two builds when the change left behaviour alone.
        state.SetLabel("state " + std::to_string(house.StateHash()));
    }
    state.counters["peak_rss_mb"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_StorySceneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The minute in the house alone, then again with what `add` puts in it (N of them); `add` gives
// the errand they run before each frame. Reports what each one costs beyond the house alone.
template <class Add> void CostExtras(benchmark::State& state, Add&& add) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::StoryHouse alone;
        if (!alone.Ready()) {
            state.SkipWithError(alone.Error().c_str());
            return;
        }
        const Minute without = Play(alone);
        bench::StoryHouse house;
        const Minute with = Play(house, add(house, count));
        const double perFrameUs = (with.meanMs - without.meanMs) * 1000.0 / count;
        const double bulletUs = (with.bulletMs - without.bulletMs) * 1000.0 / count;
        state.counters["median_frame_ms"] = with.medianMs;
        state.counters["p99_frame_ms"] = with.p99Ms;
        state.counters["us_per_extra"] = perFrameUs;
        state.counters["bullet_us_per_extra"] = bulletUs;
        state.counters["us_beyond_bullet"] = perFrameUs - bulletUs;
    }
}

// Boxes of 20 cm dropped in a grid over the living room, a little above the cat's head: they
// fall, pile up and mostly settle within the minute.
void BM_StoryHouseBoxes(benchmark::State& state) {
    CostExtras(state, [](bench::StoryHouse& house, int count) {
        const Vector3 origin = house.CatPosition();
        const int side = 10;
        for (int i = 0; i < count; ++i) {
            GameObject* box = GameObject::Create("BenchBox");
            const Vector3 offset(static_cast<float>(i % side - side / 2) * 0.3f,
                                 1.0f + static_cast<float>(i / (side * side)) * 0.3f,
                                 static_cast<float>((i / side) % side - side / 2) * 0.3f);
            box->GetTransform().SetPosition(origin + offset);
            box->AddComponent<BoxCollider>()->size = Vector3::One() * 0.2f;
            box->AddComponent<Rigidbody>()->mass = 0.5f;
        }
        return [](int) {};
    });
}
BENCHMARK(BM_StoryHouseBoxes)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Agents of the grandmother's size walking to and fro between the cat's start and the
// grandmother's: each frame one new destination and a sight ray at the cat, as she does.
void BM_StoryHouseAgents(benchmark::State& state) {
    CostExtras(state, [](bench::StoryHouse& house, int count) {
        const Vector3 catStart = house.CatPosition();
        const Vector3 grannyStart = Granny::Instance->GetTransform().GetPosition();
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < count; ++i) {
            GameObject* walker = GameObject::Create("BenchWalker");
            walker->GetTransform().SetPosition(i % 2 == 0 ? grannyStart : catStart);
            CapsuleCollider* body = walker->AddComponent<CapsuleCollider>();
            body->radius = 0.3f;
            body->height = 1.7f;
            body->center = Vector3(0.0f, 0.85f, 0.0f);
            walker->AddComponent<Rigidbody>()->isKinematic = true;
            agents.push_back(walker->AddComponent<NavMeshAgent>());
        }
        return [agents, catStart, grannyStart, &house](int frame) {
            for (std::size_t i = 0; i < agents.size(); ++i) {
                const bool out = (frame / 300 + static_cast<int>(i)) % 2 == 0;
                agents[i]->SetDestination(out ? catStart : grannyStart);
                // Her sight: from the eyes to a point inside the cat, the ray ending a little beyond it.
                const Vector3 eyes = agents[i]->GetTransform().GetPosition() + Vector3(0.0f, 1.6f, 0.0f);
                const Vector3 toCat = house.CatPosition() + Vector3(0.0f, 1.0f, 0.0f) - eyes;
                RaycastHit hit;
                Physics::Raycast(eyes, toCat, hit, std::min(10.0f, toCat.Magnitude() + 0.5f));
            }
        };
    });
}
BENCHMARK(BM_StoryHouseAgents)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
