// Every scene file builds (the loader refuses a reference that resolves to nothing), and the house
// objects of each scene have the parts their reactions use.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/objects/BookItem.h"
#include "Scripts/objects/CatLitterBox.h"
#include "Scripts/objects/Chandelier.h"
#include "Scripts/objects/ChandelierRigidbody.h"
#include "Scripts/objects/Dress.h"
#include "Scripts/objects/FlowerPot.h"
#include "Scripts/objects/FlowerPotEffect.h"
#include "Scripts/objects/LampAction.h"
#include "Scripts/objects/Magnet.h"
#include "Scripts/objects/Pillow.h"
#include "Scripts/objects/Rack.h"
#include "Scripts/objects/Radio.h"
#include "Scripts/objects/RockingChair.h"
#include "Scripts/objects/TV.h"
#include "Scripts/player/CarriableItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/fixtures/GameTest.h"

using namespace engine;

namespace {

// Makes one test case out of each .json file in the scene folder, with the file's stem serving
// both as the scene to load and as the name of the case. A case loads its scene, steps one frame,
// then looks up house objects by component type and checks the references and neighbouring
// components that their reactions need. A scene without objects of some type passes that check,
// because its loop has nothing to visit.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // The scene list is needed before any fixture exists: the source tree's, as the tests' assets.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    // An unset or empty variable falls back to this source file's own path:
    // tests/scenes/SceneFilesTest.cpp goes up to tests/scenes, then tests, then the root. The
    // number of parent_path calls therefore depends on how deep this file lies.
    const std::filesystem::path root =
        source != nullptr && *source != '\0'
            ? std::filesystem::path(source)
            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    const std::filesystem::path dir = root / "assets" / "scenes";
    // A missing folder throws here instead of giving an empty list, and subfolders are not
    // entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no specified order, so sorting keeps the cases in the same order on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter comes through WithParamInterface and not TestWithParam, because GameTest already
// brings in ::testing::Test and a second copy of that base would be ambiguous.
class SceneFilesTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

// The parts a house object's reaction reaches for, named for the failure message.
void ExpectParts(const GameObject& object, bool hasParts, const char* what) {
    // EXPECT lets the case go on, so one run can report several incomplete objects. Callers must
    // still guard a pointer they use after this check.
    EXPECT_TRUE(hasParts) << object.GetName() << ": " << what;
}

TEST_P(SceneFilesTest, BuildsAndItsHouseObjectsHaveTheirParts) {
    // Stops the case when the scene does not build, since loops over nothing would pass below.
    ASSERT_TRUE(LoadScene(GetParam()));
    Step();
    for (auto* pot : FindObjectsOfType<FlowerPot>(true)) {
        GameObject& o = pot->GetGameObject();
        ExpectParts(o, pot->effect && pot->pot, "effect and model");
        ExpectParts(o, o.GetComponent<Rigidbody>() && o.GetComponent<AudioSource>(),
                    "body and breaking sound");
        ExpectParts(o, o.GetComponent<Collider>() != nullptr, "a collider beside the body, not on the model");
    }
    for (auto* pot : FindObjectsOfType<FlowerPotEffect>(true)) {
        GameObject& o = pot->GetGameObject();
        ExpectParts(o, pot->effect && pot->pot && o.GetComponent<CarriableItem>(),
                    "effect, model and carriable");
        ExpectParts(o, o.GetComponent<Rigidbody>() && o.GetComponent<AudioSource>(),
                    "body and breaking sound");
    }
    for (auto* box : FindObjectsOfType<CatLitterBox>(true)) {
        GameObject& o = box->GetGameObject();
        ExpectParts(o, box->_particles && o.GetComponent<Rigidbody>() && o.GetComponent<AudioSource>(),
                    "litter effect, body and sound");
    }
    for (auto* chandelier : FindObjectsOfType<Chandelier>(true)) {
        // A lone reference is cast by hand to fit the bool parameter; in the other checks the &&
        // operands convert by themselves.
        ExpectParts(chandelier->GetGameObject(), static_cast<bool>(chandelier->_rigidbody), "falling body");
    }
    for (auto* part : FindObjectsOfType<ChandelierRigidbody>(true)) {
        GameObject& o = part->GetGameObject();
        // The lookups go both ways: the mesh collider may sit on a child, while the chandelier is
        // sought upwards through the parents.
        ExpectParts(o,
                    o.GetComponent<AudioSource>() && o.GetComponent<Rigidbody>() &&
                        o.GetComponentInChildren<MeshCollider>(true) &&
                        o.GetComponentInParent<Chandelier>(true),
                    "impact sound, body, mesh collider and its chandelier");
    }
    for (auto* dress : FindObjectsOfType<Dress>(true)) {
        GameObject& o = dress->GetGameObject();
        auto* mesh = o.GetComponent<SkinnedMeshRenderer>();
        // The mesh is tested before its blend shapes are counted, so a dress without a renderer is
        // reported and not dereferenced.
        ExpectParts(o, dress->dressRipping && mesh && mesh->GetBlendShapeCount() >= 1,
                    "tearing sound and blend shape");
    }
    for (auto* lamp : FindObjectsOfType<LampAction>(true)) {
        GameObject& o = lamp->GetGameObject();
        ExpectParts(o, lamp->_rb && o.GetComponentInParent<AudioSource>(true), "body and fall sound");
    }
    for (auto* pillow : FindObjectsOfType<Pillow>(true)) {
        ExpectParts(pillow->GetGameObject(),
                    pillow->rippingSound && pillow->rippingParticles && pillow->rippingMesh,
                    "sound, feathers and mesh");
    }
    for (auto* rack : FindObjectsOfType<Rack>(true)) {
        // An empty list has to fail here, because the loop below would leave it passing. With
        // entries present, a single null one turns the result false for the whole rack.
        bool parts = rack->rack && rack->rack->GetComponent<Rigidbody>() && !rack->items.empty();
        for (const auto& item : rack->items)
            parts = parts && item;
        ExpectParts(rack->GetGameObject(), parts, "its body and its things");
    }
    for (auto* tv : FindObjectsOfType<TV>(true)) {
        GameObject& o = tv->GetGameObject();
        ExpectParts(o, tv->tvFall && tv->broken && o.GetComponent<Rigidbody>(),
                    "fall sound, broken model and body");
        // The check above only records a failure, so a set without its broken model still gets
        // this far and must not be dereferenced.
        if (tv->broken) {
            EXPECT_FALSE(tv->broken->IsActiveSelf()) << "the broken set waits hidden";
        }
    }
    for (auto* radio : FindObjectsOfType<Radio>(true)) {
        // Both sources are tested before their clips are asked for, so the order of the operands
        // matters.
        ExpectParts(radio->GetGameObject(),
                    radio->suspense && radio->casual && radio->suspense->GetClip() &&
                        radio->casual->GetClip(),
                    "both tracks");
    }
    for (auto* magnet : FindObjectsOfType<Magnet>(true)) {
        GameObject& o = magnet->GetGameObject();
        ExpectParts(o, magnet->magnet && o.GetComponent<Rigidbody>(), "anchor and body");
        // The trigger is sought in the whole scene and not under the magnet, so one tagged trigger
        // anywhere serves all magnets. Scenes without a magnet need none.
        bool dropTrigger = false;
        for (auto* collider : FindObjectsOfType<Collider>(true)) {
            dropTrigger = dropTrigger || (collider->IsTrigger() && collider->CompareTag("BoxDropTrigger"));
        }
        ExpectParts(o, dropTrigger, "a trigger tagged \"BoxDropTrigger\" to let it go");
    }
    for (auto* chair : FindObjectsOfType<RockingChair>(true)) {
        // Here the collider must belong to the chair or its children, and a trigger does not count
        // even with the right tag.
        bool bumpable = false;
        for (auto* collider : chair->GetComponentsInChildren<Collider>(true)) {
            bumpable = bumpable || (!collider->IsTrigger() && collider->CompareTag("RockingChair"));
        }
        ExpectParts(chair->GetGameObject(), bumpable,
                    "a collider tagged \"RockingChair\" for the cat's bumps");
    }
    for (auto* book : FindObjectsOfType<BookItem>(true)) {
        GameObject& o = book->GetGameObject();
        // No sounds at all is a failure, and so is one null clip among several good ones.
        bool parts = !book->bookSound.empty() && o.GetComponent<AudioSource>();
        for (const auto& clip : book->bookSound)
            parts = parts && clip;
        ExpectParts(o, parts, "audio source and book sounds");
    }
    // Effects wait for their moment.
    for (auto* effect : FindObjectsOfType<ParticleSystem>(true)) {
        EXPECT_FALSE(effect->IsPlaying()) << effect->GetGameObject().GetName() << " plays at the start";
    }
}

// The stem becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores. A file called Story-House.json would be refused at registration.
INSTANTIATE_TEST_SUITE_P(AllScenes, SceneFilesTest, ::testing::ValuesIn(SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
