/*
 * Keeps lists of raw pointers to canvases, event systems and raycasters, and drives them once per
 * interface phase. Layout runs over the root canvases first, then one event system gets the
 * touches. The drawing order comes from the same sorted list of roots, with each root's graphics
 * appended in tree order. The lists own nothing, so whatever is added has to be removed before it
 * goes away.
 */
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

InterfaceSystem& InterfaceSystem::Current() {
    return Engine::Current().GetSubsystem<InterfaceSystem>();
}

InterfaceSystem* InterfaceSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSubsystem<InterfaceSystem>() : nullptr;
}

void InterfaceSystem::OnPhase(Phase phase, float /*dt*/) {
    if (phase != Phase::Interface) {
        return;
    }
    // Layout comes first, so the touches meet rectangles that are right for this frame.
    UpdateLayout();
    if (EventSystem* system = GetCurrentEventSystem()) {
        const std::vector<Touch> touches = Input::GetTouches();
        system->Process(touches);
    }
}

void InterfaceSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
        canvases.push_back(&canvas);
    }
    // Places the canvas's elements at once instead of waiting for the next interface phase, even
    // when the canvas was already listed.
    for (RectTransform* rect : canvas.GetComponentsInChildren<RectTransform>(true)) {
        rect->UpdateLayout();
    }
}

void InterfaceSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

void InterfaceSystem::AddEventSystem(EventSystem& system) {
    if (std::find(eventSystems.begin(), eventSystems.end(), &system) == eventSystems.end()) {
        eventSystems.push_back(&system);
    }
}

void InterfaceSystem::RemoveEventSystem(EventSystem& system) {
    std::erase(eventSystems, &system);
}

void InterfaceSystem::AddRaycaster(GraphicRaycaster& raycaster) {
    if (std::find(raycasters.begin(), raycasters.end(), &raycaster) == raycasters.end()) {
        raycasters.push_back(&raycaster);
    }
}

void InterfaceSystem::RemoveRaycaster(GraphicRaycaster& raycaster) {
    std::erase(raycasters, &raycaster);
}

EventSystem* InterfaceSystem::GetCurrentEventSystem() const {
    for (EventSystem* system : eventSystems) {
        // A listed system may be destroyed or inactive, so it is passed over and the next one in
        // line takes its place.
        if (!system->IsDestroyed() && system->IsActiveAndEnabled()) {
            return system;
        }
    }
    return nullptr;
}

std::vector<Canvas*> InterfaceSystem::GetRootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases) {
        // Nested canvases are left out: the walk from their root already reaches the graphics
        // below them, and listing both would give those graphics twice.
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            roots.push_back(c);
        }
    }
    // Overlay here means no world camera and not world space. An overlay with sorting order -5
    // still comes after a camera canvas with 10, because the order is compared only within the
    // same group. The stable sort keeps equal canvases in list order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool overlayA = a->GetWorldCamera() == nullptr && a->renderMode != CanvasRenderMode::WorldSpace;
        const bool overlayB = b->GetWorldCamera() == nullptr && b->renderMode != CanvasRenderMode::WorldSpace;
        if (overlayA != overlayB)
            return overlayB;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

std::vector<Graphic*> InterfaceSystem::GetGraphics(const Canvas& root) {
    std::vector<Graphic*> drawn;
    for (Graphic* g : root.GetComponentsInChildren<Graphic>()) {
        if (g->IsDrawn()) {
            drawn.push_back(g);
        }
    }
    return drawn;
}

std::vector<Graphic*> InterfaceSystem::GetDrawList() const {
    std::vector<Graphic*> all;
    for (const Canvas* root : GetRootCanvases()) {
        const std::vector<Graphic*> graphics = GetGraphics(*root);
        all.insert(all.end(), graphics.begin(), graphics.end());
    }
    return all;
}

void InterfaceSystem::UpdateLayout() const {
    for (const Canvas* root : GetRootCanvases()) {
        // The order of this walk does not matter for the result, since each rectangle brings its
        // parents up to date before placing itself.
        for (RectTransform* rect : root->GetComponentsInChildren<RectTransform>(true)) {
            rect->UpdateLayout();
        }
    }
}

} // namespace engine
