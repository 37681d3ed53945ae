/*
 * Steps a particle system through fixed frames of 1/60 second and checks how many particles live
 * and whether it still plays. Emission and particle life end separately, so a system can have
 * stopped playing while it is still alive.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleTest : public testing::Test {
protected:
    ParticleSystem* Make() {
        GameObject* o = GameObject::Create("Effect");
        // Inactive while the fields are set, because adding the component to an active object
        // starts it at once with its defaults.
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->loop = false;
        p->duration = 0.5f;
        p->startLifetime = 1.0f;
        p->emissionRate = 0.0f;
        p->burstCount = 8;
        o->SetActive(true);
        return p;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }
    Engine engine;
};

TEST_F(ParticleTest, PlayBurstsAndStopsEmittingAfterItsDuration) {
    ParticleSystem* p = Make();
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Step(1);
    EXPECT_EQ(p->GetParticleCount(), 8);
    // Now 31 frames, about 0.517 s, have passed the 0.5 s duration. The 31 after them reach about
    // 1.033 s, past the 1 s lifetime.
    Step(30);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    Step(31);
    EXPECT_EQ(p->GetParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndPlayStartsAgain) {
    ParticleSystem* p = Make();
    p->emissionRate = 60.0f;
    p->Play();
    Step(10);
    const int out = p->GetParticleCount();
    // The burst gives 8, and 60 per second over 10 frames gives 10 more.
    EXPECT_EQ(out, 8 + 10);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    Step(1);
    EXPECT_EQ(p->GetParticleCount(), out) << "no new particles, none cut short";
    p->Play();
    Step(1);
    // The oldest particles are only 0.2 s old, so the 18 remain and 8 + 1 join them, making 27.
    EXPECT_EQ(p->GetParticleCount(), out + 8 + 1) << "a new burst";
}

TEST_F(ParticleTest, PlayOnAwakeAndDeactivation) {
    GameObject* o = GameObject::Create("Flame");
    auto* p = o->AddComponent<ParticleSystem>();
    EXPECT_TRUE(p->IsPlaying());
    Step(6);
    EXPECT_GT(p->GetParticleCount(), 0);
    o->SetActive(false);
    // Deactivating removes live particles at once, unlike Stop, which lets them finish.
    EXPECT_FALSE(p->IsAlive());
}

TEST_F(ParticleTest, ParticlesFlyUpTheCone) {
    ParticleSystem* p = Make();
    p->Play();
    Step(10);
    for (const auto& particle : p->GetParticles()) {
        EXPECT_GT(particle.position.y, 0.0f);
        EXPECT_LT(particle.age, particle.lifetime);
    }
}

} // namespace
} // namespace engine
