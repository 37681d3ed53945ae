/*
 * Checks which interface graphics lie under a screen point and in what order they are reported,
 * topmost first. Each test builds a UiScene, places rectangles by their offset from the screen's
 * centre at (640, 360), and compares the names it gets back. HitsAt asks a single
 * GraphicRaycaster, which answers for its own canvas; the last two tests go through
 * EventSystem::RaycastAll, which merges the canvases. Those two also read the InterfaceSystem's
 * draw list, since hit order has to be the reverse of drawing order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Calls the raycaster directly, past the event system, so the names come back in the raycaster's
// own order and from its own canvas.
std::vector<std::string> HitsAt(const GraphicRaycaster& raycaster, Vector2 at) {
    PointerEventData data(EventSystem::GetCurrent());
    data.position = at;
    std::vector<RaycastResult> results;
    raycaster.Raycast(data, results);
    std::vector<std::string> names;
    for (const RaycastResult& r : results) {
        names.push_back(r.gameObject->GetName());
    }
    return names;
}

using Names = std::vector<std::string>;

TEST(GraphicRaycaster, ListsActiveEnabledHitTargetsUnderThePointTopFirst) {
    UiScene ui;
    Image* back = ui.AddImage("Back", {0, 0}, {400, 400});
    // Front spans x 590 to 790 and Back spans 440 to 840, so the point at x 640 lies in both and
    // the one at x 500 in Back alone.
    ui.AddImage("Front", {50, 0}, {200, 200});
    Image* disabled = ui.AddImage("Disabled", {0, 0}, {100, 100});
    disabled->SetEnabled(false);
    Image* hidden = ui.AddImage("Hidden", {0, 0}, {100, 100});
    hidden->GetGameObject().SetActive(false);
    Image* overlay = ui.AddImage("Overlay", {0, 0}, {1280, 720});
    // The overlay covers the whole screen and is drawn above the images before it, so if it
    // counted as a target it would show up in each of the lists below.
    overlay->raycastTarget = false;
    Text* label = ui.AddRect("Label", {0, 0}, {60, 20})->GetGameObject().AddComponent<Text>();
    (void)label;

    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), (Names{"Label", "Front", "Back"}));
    EXPECT_EQ(HitsAt(*ui.raycaster, {500, 360}), (Names{"Back"}));
    EXPECT_EQ(HitsAt(*ui.raycaster, {100, 100}), Names{}) << "the overlay is not a hit target";

    // Sibling order is drawing order: the last sibling is on top.
    back->GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), (Names{"Back", "Label", "Front"}));

    disabled->SetEnabled(true);
    hidden->GetGameObject().SetActive(true);
    // Graphics switched on again return at their sibling place, not on top. The siblings now run
    // Front, Disabled, Hidden, Overlay, Label, Back, and the result is that order reversed without
    // Overlay.
    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), (Names{"Back", "Label", "Hidden", "Disabled", "Front"}));

    ui.canvas->SetEnabled(false);
    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), Names{}) << "nothing of a disabled canvas is hit";
}

TEST(GraphicRaycaster, ChildrenAreAboveTheirParentsAndInactiveParentsHideChildren) {
    UiScene ui;
    Image* panel = ui.AddImage("Panel", {0, 0}, {300, 300});
    ui.AddImage("Child", {0, 0}, {200, 100}, panel->GetRectTransform());
    ui.AddImage("Sibling", {200, 0}, {300, 300});
    // In x, Panel spans 490 to 790, Child 540 to 740 and Sibling 690 to 990. At 640 Sibling is
    // missed, while 700 lies in all three.
    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), (Names{"Child", "Panel"}));
    EXPECT_EQ(HitsAt(*ui.raycaster, {700, 360}), (Names{"Sibling", "Child", "Panel"}));
    panel->GetGameObject().SetActive(false);
    // Child is still active itself; it drops out because its parent is inactive.
    EXPECT_EQ(HitsAt(*ui.raycaster, {700, 360}), (Names{"Sibling"}));
}

TEST(GraphicRaycaster, OnlyItsOwnCanvasCountsAndTheEventSystemOrdersCanvases) {
    UiScene ui;
    ui.AddImage("Low", {0, 0}, {100, 100});
    GameObject* upperObject = GameObject::Create("Upper");
    auto* upper = upperObject->AddComponent<Canvas>();
    auto* upperRaycaster = upperObject->AddComponent<GraphicRaycaster>();
    upper->sortingOrder = 5;
    GameObject* high = GameObject::Create("High", &upperObject->GetTransform());
    high->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    high->AddComponent<Image>();

    // Low and High cover the same pixels, so each list would hold both names if a raycaster looked
    // beyond its own canvas.
    EXPECT_EQ(HitsAt(*ui.raycaster, {640, 360}), (Names{"Low"}));
    EXPECT_EQ(HitsAt(*upperRaycaster, {640, 360}), (Names{"High"}));

    PointerEventData data(ui.eventSystem);
    data.position = {640, 360};
    std::vector<RaycastResult> all;
    ui.eventSystem->RaycastAll(data, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->GetName(), "High") << "the higher sorting order is on top";
    EXPECT_EQ(all[1].gameObject->GetName(), "Low");

    // Drawing order agrees: the lower canvas first.
    const std::vector<Graphic*> drawn = Engine::Current().GetSubsystem<InterfaceSystem>().GetDrawList();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->GetGameObject().GetName(), "Low");
    EXPECT_EQ(drawn[1]->GetGameObject().GetName(), "High");
}

TEST(GraphicRaycaster, CanvasesOfEqualSortingOrderAreHitInTheOrderTheyAreDrawn) {
    UiScene ui;
    ui.AddImage("First", {0, 0}, {100, 100});
    GameObject* laterObject = GameObject::Create("Later");
    laterObject->AddComponent<Canvas>();
    auto* laterRaycaster = laterObject->AddComponent<GraphicRaycaster>();
    GameObject* second = GameObject::Create("Second", &laterObject->GetTransform());
    second->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
    second->AddComponent<Image>();

    const std::vector<Graphic*> drawn = Engine::Current().GetSubsystem<InterfaceSystem>().GetDrawList();
    ASSERT_EQ(drawn.size(), 2u);
    // Neither canvas is given a sorting order here, so the order of enabling breaks the tie.
    EXPECT_EQ(drawn[1]->GetGameObject().GetName(), "Second") << "enabled later, drawn later";

    PointerEventData data(ui.eventSystem);
    data.position = {640, 360};
    std::vector<RaycastResult> all;
    ui.eventSystem->RaycastAll(data, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->GetName(), "Second");

    laterRaycaster->SetEnabled(false);
    // The vector still holds the two earlier results. One entry afterwards shows that RaycastAll
    // replaces its contents and does not append.
    ui.eventSystem->RaycastAll(data, all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject->GetName(), "First") << "a disabled raycaster finds nothing";
}

} // namespace
} // namespace engine::testing
