/*
 * Keeps two catch counts and turns each into an icon position: a count goes up by one, IconX maps
 * it onto the bar, MoveIcon writes the new x, and ReorderCatImages compares both counts to choose
 * the icon on top. The moves use the rect transforms looked up in Awake, so Awake has to run
 * before a catch is added for its icon to move. The mood methods touch only the animator and share
 * nothing with the counts.
 */
#include "Scripts/flow/BadsCount.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

CATGAME_REGISTER_TYPE(BadsCount, engine::Behaviour) {
    type.Field("grannyAnimator", &BadsCount::grannyAnimator);
    type.Field("badCountBlackCat", &BadsCount::badCountBlackCat);
    type.Field("badCountGingerCat", &BadsCount::badCountGingerCat);
    type.Field("blackCatImage", &BadsCount::blackCatImage);
    type.Field("gingerCatImage", &BadsCount::gingerCatImage);
    type.Field("leftXPos", &BadsCount::leftXPos);
    type.Field("rightXPos", &BadsCount::rightXPos);
    type.Field("maxBadCount", &BadsCount::maxBadCount);
    type.Method("AddBadCountGinger", &BadsCount::AddBadCountGinger);
    type.Method("AddBadCountBlackCat", &BadsCount::AddBadCountBlackCat);
}

namespace {

RectTransform* RectOf(Image* image) {
    return image != nullptr ? image->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

} // namespace

void BadsCount::Awake() {
    Instance = this;
    blackCatRectTransform = RectOf(blackCatImage.Get());
    gingerCatRectTransform = RectOf(gingerCatImage.Get());
}

void BadsCount::Update() {
    if (Input::GetKeyDown(KeyCode::G))
        AddBadCountGinger();
    if (Input::GetKeyDown(KeyCode::B))
        AddBadCountBlackCat();
}

void BadsCount::AddBadCountGinger() {
    badCountGingerCat += 1;
    MoveIcon(gingerCatRectTransform.Get(), badCountGingerCat);
}

void BadsCount::AddBadCountBlackCat() {
    badCountBlackCat += 1;
    MoveIcon(blackCatRectTransform.Get(), badCountBlackCat);
}

// With a bar from -150 to 150 and a limit of 3, count 1 gives 300 * 1 / 3 - 150 = -50, while count
// 5 gives 350 and is cut to 150. This needs a non-zero maxBadCount and a leftXPos no greater than
// rightXPos.
float BadsCount::IconX(std::int32_t count) const {
    // In float, in this order: the same count always lands on the same pixel.
    const float x = (rightXPos - leftXPos) * static_cast<float>(count) / maxBadCount + leftXPos;
    if (x < leftXPos)
        return leftXPos;
    if (x > rightXPos)
        return rightXPos;
    return x;
}

void BadsCount::MoveIcon(RectTransform* icon, std::int32_t count) {
    // A missing icon skips only the move: the count is already raised, and the drawing order is
    // still brought up to date.
    if (icon != nullptr)
        icon->SetAnchoredPosition(Vector2(IconX(count), icon->GetAnchoredPosition().y));
    ReorderCatImages();
}

void BadsCount::ReorderCatImages() {
    if (badCountBlackCat > badCountGingerCat) {
        if (RectTransform* icon = blackCatRectTransform.Get())
            icon->SetAsLastSibling();
    } else if (badCountGingerCat > badCountBlackCat) {
        if (RectTransform* icon = gingerCatRectTransform.Get())
            icon->SetAsLastSibling();
    }
}

void BadsCount::MakeGrannyMoodGood() {
    if (Animator* mood = grannyAnimator.Get())
        mood->SetBool("GoodMood", true);
}

void BadsCount::MakeGrannyMoodBad() {
    if (Animator* mood = grannyAnimator.Get())
        mood->SetBool("GoodMood", false);
}
