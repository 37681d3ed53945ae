/*
 * Builds the ad card and the banner strip from plain interface objects, each under its own
 * persistent root. Show returns the parts that change later, and the caller passes them to
 * SetSecondsLeft as time runs down. No clock runs here, and neither overlay removes itself:
 * whoever holds the root decides when it goes.
 */
#include "engine/services/AdCard.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/services/internal/CardWidgets.h"

namespace engine {

using card::AddIconAndLabel;
using card::AddImage;
using card::AddText;
using card::Child;

namespace {

// Above the game's interface, its overlays and the review card; the banner under them all.
constexpr int kCardSortingOrder = 210;
constexpr int kBannerSortingOrder = 150;
constexpr float kBannerHeight = 64.0f;

const Color kInk(0.15f, 0.15f, 0.18f, 1.0f);

// The root is kept across scene loads, so a scene change in the middle of an ad does not take the
// overlay away.
GameObject* Overlay(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    Object::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

// Anchors on opposite corners with no extra size make the object match its parent, whatever the
// screen's dimensions.
void Stretch(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
}

// A banner shares the interstitial's line, and the return after the switch also covers a value
// outside the enumeration.
const char* KindLine(AdKind kind) {
    switch (kind) {
    case AdKind::Rewarded:
        return "Watch it to the end for your reward";
    case AdKind::Interstitial:
    case AdKind::Banner:
        break;
    }
    return "The game goes on when it closes";
}

} // namespace

AdCard::Parts AdCard::Show(AdKind kind, std::function<void()> onClose) {
    Parts parts;
    GameObject* root = Overlay("AdCard", kCardSortingOrder);
    root->AddComponent<GraphicRaycaster>();
    // The game's own event system may be switched off with its interface (a cut scene's end).
    root->AddComponent<EventSystem>();
    parts.root = root;

    // The whole screen is the ad's: nothing of the game behind it takes a touch.
    GameObject* shade = Child(*root, "Shade", Vector2(0, 0), Vector2(0, 0));
    Stretch(*shade);
    AddImage(*shade, Color(0.05f, 0.06f, 0.09f, 0.92f), true);

    GameObject* panel = Child(*root, "Panel", Vector2(0, 0), Vector2(620, 380));
    AddImage(*panel, Color(0.97f, 0.96f, 0.93f, 1.0f), true);
    GameObject* tag = Child(*panel, "Tag", Vector2(-230, 160), Vector2(120, 30));
    AddImage(*tag, Color(1.0f, 0.76f, 0.18f, 1.0f), false);
    AddText(*Child(*tag, "Label", Vector2(0, 0), Vector2(120, 30)), "AD", 20, kInk);
    AddText(*Child(*panel, "Title", Vector2(0, 80), Vector2(580, 60)), "Advertisement", 44, kInk);
    AddText(*Child(*panel, "Message", Vector2(0, 25), Vector2(580, 30)), KindLine(kind), 22,
            Color(0.35f, 0.35f, 0.4f, 1.0f));
    parts.countdown = AddText(*Child(*panel, "Countdown", Vector2(0, -100), Vector2(300, 50)), "", 26,
                              Color(0.35f, 0.35f, 0.4f, 1.0f));

    // The button sits at the same spot as the countdown, so just one of the two may be active at a
    // time.
    GameObject* close = Child(*panel, "CloseButton", Vector2(0, -100), Vector2(200, 60));
    AddImage(*close, Color(0.25f, 0.45f, 0.85f, 1.0f), true);
    // A press only runs the callback; taking the card down is up to the caller.
    close->AddComponent<Button>()->onClick.AddListener(std::move(onClose));
    AddIconAndLabel(*close, Vector2(200, 60), "close", "Close", 26);
    close->SetActive(false);
    parts.closeButton = close;
    // Puts the first "Close in 5" in place of the empty text before the card is returned.
    SetSecondsLeft(parts, kCountdownSeconds);
    return parts;
}

// Rounds up, so 4.2 reads "Close in 5" and 0.3 still reads "Close in 1". At 0 or below the text is
// hidden and the button takes its place.
void AdCard::SetSecondsLeft(const Parts& parts, float seconds) {
    const bool counting = seconds > 0.0f;
    parts.countdown->text = "Close in " + std::to_string(static_cast<int>(std::ceil(seconds)));
    parts.countdown->GetGameObject().SetActive(counting);
    parts.closeButton->SetActive(!counting);
}

GameObject* AdCard::ShowBannerStrip() {
    GameObject* root = Overlay("AdBanner", kBannerSortingOrder);
    // The offset is half the height, 32 of 64, which rests a strip with a centred pivot on the
    // bottom edge.
    GameObject* strip = Child(*root, "Strip", Vector2(0, kBannerHeight / 2.0f), Vector2(728, kBannerHeight));
    auto* rect = strip->GetComponent<RectTransform>();
    // Both anchors share one point, the middle of the bottom edge, so the strip stays 728 wide on
    // any screen.
    rect->SetAnchorMin(Vector2(0.5f, 0.0f));
    rect->SetAnchorMax(Vector2(0.5f, 0.0f));
    AddImage(*strip, Color(0.97f, 0.96f, 0.93f, 1.0f), true);
    GameObject* tag = Child(*strip, "Tag", Vector2(-330, 0), Vector2(48, 28));
    AddImage(*tag, Color(1.0f, 0.76f, 0.18f, 1.0f), false);
    AddText(*Child(*tag, "Label", Vector2(0, 0), Vector2(48, 28)), "AD", 18, kInk);
    AddText(*Child(*strip, "Label", Vector2(20, 0), Vector2(600, kBannerHeight)), "Advertisement", 26, kInk);
    return root;
}

} // namespace engine
