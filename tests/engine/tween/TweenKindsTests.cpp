/*
 * Runs the same two tests over every kind of change in a table: moves, turns, scales, colours,
 * alpha, volume and plain floats. Each table entry builds its own target, starts a one-second
 * change and returns a reading scaled to 0 at the start and 1 at the end. The tests can therefore
 * check easing and completion without knowing which property moves. An entry's `make` must run
 * after the test has created its Engine, because most entries create game objects. Two separate
 * tests at the end cover further easings and the direction of rotation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// One kind of timed change: `make` builds its target, starts a 1 s change and returns it with a
// reading of how far the property has come (0 at its start value, 1 at its end value).
struct Kind {
    // Becomes the test's label, so it must be unique and contain only characters that GoogleTest
    // accepts in a name.
    const char* name;
    // A function and not a ready-made change, because the table is built before any test has an
    // Engine.
    std::function<std::pair<Tween, std::function<float()>>()> make;
};

Transform& Child() {
    // Under a moved, turned and scaled parent, so world and local values differ.
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({5, 0, 0});
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    return child->GetTransform();
}

// Fraction of the way covered, measured as distance from the start. `from` and `to` must differ,
// or this divides by zero.
float Along(Vector3 from, Vector3 to, Vector3 now) {
    return Vector3::Distance(from, now) / Vector3::Distance(from, to);
}

// The parent is turned by 90 degrees, so the world case goes from 90 to 80, a span of 10 degrees,
// while the local case goes from 0 to 80. A change that mixed up the two spaces would give a wrong
// fraction.
std::pair<Tween, std::function<float()>> Rotation(bool world, bool euler) {
    Transform& t = Child();
    const Quaternion start = world ? t.GetRotation() : t.GetLocalRotation();
    const Vector3 angles(0, 80, 0);
    const Quaternion end = Quaternion::Euler(angles);
    Tween tween = world ? (euler ? Tweens::RotateTo(t, angles, 1) : Tweens::RotateTo(t, end, 1))
                        : (euler ? Tweens::RotateLocalTo(t, angles, 1) : Tweens::RotateLocalTo(t, end, 1));
    // `t` refers to the child's transform and not to a local object, so capturing it by reference
    // still works after this function returns.
    return {tween, [&t, start, end, world] {
                const Quaternion now = world ? t.GetRotation() : t.GetLocalRotation();
                return Quaternion::Angle(start, now) / Quaternion::Angle(start, end);
            }};
}

// The static pointer keeps the material alive after the return, since a change ends when its
// material is released. Each call replaces the previous material, so one change at a time can be
// made this way.
std::pair<Tween, std::function<float()>> OnMaterial(bool named) {
    static std::shared_ptr<Material> material;
    material = std::make_shared<Material>("Fish");
    material->SetColor(Color(0, 0, 0, 1));
    material->SetColor("_EmissionColor", Color(0, 0, 0, 1));
    // Red goes from 0 to 1, so the red channel is the progress itself.
    Tween tween = named ? Tweens::ColorTo(*material, "_EmissionColor", Color(1, 0, 0, 1), 1)
                        : Tweens::ColorTo(*material, Color(1, 0, 0, 1), 1);
    return {tween,
            [named] { return (named ? material->GetColor("_EmissionColor") : material->GetColor()).r; }};
}

const Kind kKinds[] = {
    {"MoveTo",
     [] {
         Transform& t = Child();
         // With no offset from its parent, the child starts at the parent's world position (5, 0,
         // 0), so the path is 10 units along z.
         const Vector3 start = t.GetPosition();
         return std::pair{Tweens::MoveTo(t, {5, 0, 10}, 1), std::function<float()>([&t, start] {
                              return Along(start, {5, 0, 10}, t.GetPosition());
                          })};
     }},
    {"MoveLocalTo",
     [] {
         Transform& t = Child();
         return std::pair{Tweens::MoveLocalTo(t, {0, 3, 0}, 1), std::function<float()>([&t] {
                              return Along({0, 0, 0}, {0, 3, 0}, t.GetLocalPosition());
                          })};
     }},
    {"RotateToRotation", [] { return Rotation(true, false); }},
    {"RotateToEuler", [] { return Rotation(true, true); }},
    {"RotateLocalToRotation", [] { return Rotation(false, false); }},
    {"RotateLocalToEuler", [] { return Rotation(false, true); }},
    {"ScaleTo",
     [] {
         Transform& t = Child();
         // Scale goes from 1 to 3, so a scale of 1.5 reads as 0.25.
         return std::pair{Tweens::ScaleTo(t, {3, 3, 3}, 1),
                          std::function<float()>([&t] { return (t.GetLocalScale().x - 1.0f) / 2.0f; })};
     }},
    {"MaterialColor", [] { return OnMaterial(false); }},
    {"MaterialNamedColor", [] { return OnMaterial(true); }},
    {"ColorThroughGetterAndSetter",
     [] {
         // Shared ownership lets the getter, the setter and the reading use the colour after this
         // lambda has returned.
         auto c = std::make_shared<Color>(0, 0, 1, 1);
         return std::pair{Tweens::ColorTo([c] { return *c; }, [c](Color v) { *c = v; }, Color(0, 1, 1, 1), 1),
                          std::function<float()>([c] { return c->g; })};
     }},
    {"AlphaThroughGetterAndSetter",
     [] {
         // The three colour channels are non-zero and differ, so a fade that disturbed red would
         // show up in the check below.
         auto c = std::make_shared<Color>(0.2f, 0.3f, 0.4f, 0.0f);
         return std::pair{Tweens::FadeTo([c] { return *c; }, [c](Color v) { *c = v; }, 1.0f, 1),
                          std::function<float()>([c] {
                              // Checked on every reading, hence also in the middle of the change
                              // and in its completion.
                              EXPECT_EQ(c->r, 0.2f) << "only the alpha moves";
                              return c->a;
                          })};
     }},
    {"GraphicColor",
     [] {
         auto* image = GameObject::Create("DarkImage")->AddComponent<Image>();
         image->color = Color(0, 0, 1, 1);
         return std::pair{Tweens::ColorTo(*image, Color(0, 1, 1, 1), 1),
                          std::function<float()>([image] { return image->color.g; })};
     }},
    {"GraphicAlpha",
     [] {
         auto* image = GameObject::Create("DarkImage")->AddComponent<Image>();
         image->color = Color(0.2f, 0.3f, 0.4f, 0.0f);
         return std::pair{Tweens::FadeTo(*image, 1.0f, 1), std::function<float()>([image] {
                              EXPECT_EQ(image->color.r, 0.2f) << "only the alpha moves";
                              return image->color.a;
                          })};
     }},
    {"AudioVolume",
     [] {
         auto* s = GameObject::Create("Radio")->AddComponent<AudioSource>();
         s->SetVolume(1.0f);
         // The volume falls from 1 to 0, so the reading is turned round to rise from 0 to 1.
         return std::pair{Tweens::VolumeTo(*s, 0.0f, 1),
                          std::function<float()>([s] { return 1.0f - s->GetVolume(); })};
     }},
    {"FloatThroughGetterAndSetter",
     [] {
         // Neither end is 0 or 1: half-way in-quad gives 20 + 80 * 0.25 = 40, which reads as 0.25.
         auto w = std::make_shared<float>(20.0f);
         return std::pair{Tweens::FloatTo([w] { return *w; }, [w](float v) { *w = v; }, 100.0f, 1),
                          std::function<float()>([w] { return (*w - 20.0f) / 80.0f; })};
     }},
};

class TweenKinds : public testing::TestWithParam<Kind> {};

TEST_P(TweenKinds, EaseFromTheStartValueAndCompleteAfterTheFinalValue) {
    Engine engine;
    auto [tween, progress] = GetParam().make();
    int completions = 0;
    float progressAtCompletion = -1.0f;
    // C++17 does not let a lambda capture a structured binding, so `progress` is copied into `p`.
    tween.SetEase(Ease::InQuad).OnComplete([&, p = progress] {
        ++completions;
        progressAtCompletion = p();
    });
    EXPECT_NEAR(progress(), 0.0f, 1e-5f) << "nothing moves before the change's first step";
    engine.Step(0.25f);
    engine.Step(0.25f);
    // In-quad squares the time: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(progress(), 0.25f, 1e-3f) << "in-quad half-way";
    engine.Step(0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    engine.Step(0.25f);
    EXPECT_NEAR(progress(), 1.0f, 1e-4f);
    EXPECT_EQ(completions, 1);
    // The final value must already be written when the completion runs, so a callback can rely on
    // it.
    EXPECT_NEAR(progressAtCompletion, 1.0f, 1e-4f);
    EXPECT_TRUE(tween.IsComplete());
    // One step beyond the end shows that the completion is not repeated.
    engine.Step(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::GetActiveCount(), 0);
}

TEST_P(TweenKinds, DefaultEasingIsOutQuad) {
    Engine engine;
    auto [tween, progress] = GetParam().make();
    // Out-quad at half time is 0.5 * (2 - 0.5) = 0.75, whereas linear would give 0.5.
    engine.Step(0.5f);
    EXPECT_NEAR(progress(), 0.75f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& p) { return std::string(p.param.name); });

TEST(TweenEasing, InOutQuadAndLinear) {
    Engine engine;
    Transform& a = GameObject::Create("A")->GetTransform();
    Transform& b = GameObject::Create("B")->GetTransform();
    Tweens::MoveLocalTo(a, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::MoveLocalTo(b, {10, 0, 0}, 1).SetEase(Ease::InOutQuad);
    // At 0.25 in-out-quad gives 2 * 0.25 * 0.25 = 0.125, so 1.25 of 10. At 0.75 it gives 1 - 2 *
    // 0.25 * 0.25 = 0.875, so 8.75.
    engine.Step(0.25f);
    EXPECT_NEAR(a.GetLocalPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.GetLocalPosition().x, 1.25f, 1e-4f);
    engine.Step(0.5f);
    EXPECT_NEAR(b.GetLocalPosition().x, 8.75f, 1e-4f);
}

TEST(TweenRotation, TurnsTheShorterWay) {
    Engine engine;
    Transform& door = GameObject::Create("Door")->GetTransform();
    door.SetEulerAngles({0, 170, 0});
    // From 170 to -170 (190) is 20 degrees through 180, not 340 back through 0.
    Tweens::RotateTo(door, Vector3(0, 190, 0), 1).SetEase(Ease::Linear);
    // Half-way tells the two routes apart: the short one is at 180, the long one would be at 0.
    engine.Step(0.5f);
    EXPECT_NEAR(door.GetEulerAngles().y, 180.0f, 0.05f);
}

} // namespace
} // namespace engine
