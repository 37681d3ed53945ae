/*
 * Builds a rating panel from UI objects under its own root and ties a pending launch to its
 * lifetime. Show hands the launch and its error code to the component. Close or OnDestroy,
 * whichever comes first, completes the launch and drops the pointer, so the other finds nothing
 * left to complete.
 */
#include "engine/services/ReviewCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/internal/CardWidgets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using card::AddIcon;
using card::AddIconAndLabel;
using card::AddImage;
using card::AddText;
using card::Child;
using card::Place;

namespace {

// Above the game's own interface and its overlays.
constexpr int kSortingOrder = 200;

} // namespace

GameObject* ReviewCard::Show(std::shared_ptr<AsyncOperation> launch, int error) {
    GameObject* root = GameObject::Create("ReviewCard");
    // The card outlives a scene change, so loading a scene does not end the launch early.
    Object::DontDestroyOnLoad(root);
    auto* rootRect = root->AddComponent<RectTransform>();
    (void)rootRect;
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<GraphicRaycaster>();
    auto* card = root->AddComponent<ReviewCard>();
    card->launch = std::move(launch);
    card->error = error;

    // The dimmed game behind takes no touches while the card is up.
    GameObject* shade = GameObject::Create("Shade", &root->GetTransform());
    // Anchors at opposite corners with a zero size delta stretch the shade over its whole parent,
    // whatever the screen size.
    RectTransform* shadeRect = Place(*shade, Vector2(0, 0), Vector2(0, 0));
    shadeRect->SetAnchorMin(Vector2(0, 0));
    shadeRect->SetAnchorMax(Vector2(1, 1));
    AddImage(*shade, Color(0.0f, 0.0f, 0.0f, 0.5f), true);

    GameObject* panel = Child(*root, "Panel", Vector2(0, 0), Vector2(460, 270));
    AddImage(*panel, Color(0.97f, 0.96f, 0.93f, 1.0f), true);
    const Color ink(0.15f, 0.15f, 0.18f, 1.0f);
    AddText(*Child(*panel, "Title", Vector2(0, 95), Vector2(420, 40)), "Enjoying the game?", 28, ink);
    AddText(*Child(*panel, "Message", Vector2(0, 55), Vector2(420, 30)), "Rate it in the store", 18,
            Color(0.35f, 0.35f, 0.4f, 1.0f));
    // Offsets of (i - 2) * 60 centre the row: -120, -60, 0, 60 and 120.
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Child(*panel, "Star" + std::to_string(i + 1),
                                 Vector2(static_cast<float>(i - 2) * 60.0f, 0.0f), Vector2(44, 44));
        AddIcon(*star, "star", Color(1.0f, 0.76f, 0.18f, 1.0f));
    }

    GameObject* close = Child(*panel, "CloseButton", Vector2(0, -90), Vector2(180, 50));
    AddImage(*close, Color(0.25f, 0.45f, 0.85f, 1.0f), true);
    // The listener holds a Ref and looks the card up at each click, so a click after the card is
    // gone does nothing.
    close->AddComponent<Button>()->onClick.AddListener([card = Ref<ReviewCard>(card)] {
        if (ReviewCard* c = card.Get())
            c->Close();
    });
    AddIconAndLabel(*close, Vector2(180, 50), "close", "Close", 22);
    return root;
}

void ReviewCard::Close() {
    if (launch != nullptr)
        launch->Complete(error);
    // Must be cleared here: destroying the object leads to OnDestroy, which would otherwise
    // complete the launch a second time.
    launch = nullptr;
    Object::Destroy(&GetGameObject());
}

// Covers a card destroyed by something other than Close, so code waiting on the launch still sees
// it end.
void ReviewCard::OnDestroy() {
    if (launch != nullptr)
        launch->Complete(error);
    launch = nullptr;
}

CATGAME_REGISTER_TYPE(ReviewCard, Behaviour) {
    type.Method("Close", &ReviewCard::Close);
}

} // namespace engine
