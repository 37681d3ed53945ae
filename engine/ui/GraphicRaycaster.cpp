/*
 * Tests a pointer position against the graphics of one canvas and appends the hits. While enabled,
 * the component is registered with InterfaceSystem, from whose list EventSystem::RaycastAll calls
 * it and then sorts the hits of the different raycasters together.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

CATGAME_REGISTER_TYPE(GraphicRaycaster, Behaviour) {
    type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

void GraphicRaycaster::OnEnable() {
    InterfaceSystem::Current().AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
    if (InterfaceSystem* system = InterfaceSystem::Find()) {
        system->RemoveRaycaster(*this);
    }
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::GetEventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->GetWorldCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !IsActiveAndEnabled() || !canvas->IsActiveAndEnabled()) {
        return;
    }
    const Canvas* root = canvas->GetRootCanvas();
    const Camera* camera = canvas->GetWorldCamera();
    const std::vector<Graphic*> graphics = InterfaceSystem::GetGraphics(*root);
    // Runs from the last graphic to the first, so that hits are appended top-first. An empty list
    // starts at -1 and is skipped.
    for (int depth = static_cast<int>(graphics.size()) - 1; depth >= 0; --depth) {
        const Graphic* g = graphics[static_cast<std::size_t>(depth)];
        // The list belongs to the root canvas. Graphics whose nearest canvas is a nested one are
        // left to a raycaster on that canvas, which keeps them from being reported twice.
        if (!g->raycastTarget || g->GetCanvas() != canvas) {
            continue;
        }
        const RectTransform* rect = g->GetRectTransform();
        Vector3 world;
        if (rect == nullptr || !RectTransformUtility::ScreenPointToWorldPointInRectangle(
                                   *rect, eventData.position, camera, world)) {
            continue;
        }
        // The point on the rectangle's plane is brought into local space, so a rotated or scaled
        // element can be tested against its plain rectangle.
        const Vector3 local = rect->InverseTransformPoint(world);
        if (!rect->GetRect().Contains({local.x, local.y})) {
            continue;
        }
        float distance = 0.0f;
        if (camera != nullptr) {
            const Transform& eye = camera->GetTransform();
            // Equal forward directions mean the front is seen: a dot product of 1 passes, while
            // edge-on (0) and turned round (-1) are skipped.
            if (ignoreReversedGraphics && Vector3::Dot(eye.GetForward(), rect->GetForward()) <= 0.0f) {
                continue;
            }
            distance = Vector3::Distance(camera->ScreenPointToRay(eventData.position).origin, world);
        }
        RaycastResult hit;
        hit.gameObject = &g->GetGameObject();
        hit.graphic = const_cast<Graphic*>(g);
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.distance = distance;
        hit.depth = depth;
        // Taken from the root, as depth is, so that hits on nested canvases sort together with the
        // rest of their root.
        hit.sortingOrder = root->sortingOrder;
        hit.screenPosition = eventData.position;
        hit.worldPosition = world;
        results.push_back(hit);
    }
}

} // namespace engine
