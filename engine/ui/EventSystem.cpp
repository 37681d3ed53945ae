/*
 * Keeps one pointer record per finger and turns touches into calls on interface elements. Process
 * finds or makes the record and hands a copy to Press, Move or Release, which look up the hit with
 * TopHit where needed and send events through EventDispatch. Press picks the elements that own the
 * gesture; Move and Release keep to them, whatever lies under the finger later. The copy is stored
 * again after the handlers return, but a lifted finger's record is removed before its release
 * events go out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/BeginDragHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

CATGAME_REGISTER_TYPE(EventSystem, Behaviour) {}

EventSystem* EventSystem::GetCurrent() {
    const InterfaceSystem* system = InterfaceSystem::Find();
    return system != nullptr ? system->GetCurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    InterfaceSystem::Current().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    // Pressed elements get their release, so no control stays held.
    std::vector<std::pair<int, PointerEventData>> held;
    // Handlers called below find an empty list, so GetPointer gives them nullptr and a nested call
    // of this method has nothing left to release.
    held.swap(pointers);
    for (auto& [id, pointer] : held) {
        Release(pointer, true);
    }
    if (InterfaceSystem* system = InterfaceSystem::Find()) {
        system->RemoveEventSystem(*this);
    }
}

namespace {

bool IsOverlay(const RaycastResult& r) {
    const GraphicRaycaster* module = r.module.Get();
    // No event camera means an overlay canvas. A hit whose raycaster is gone counts as not
    // overlay.
    return module != nullptr && module->GetEventCamera() == nullptr;
}

/// Where a hit's root canvas comes in the drawing order (later drawn is on top).
int DrawRank(const RaycastResult& r, const std::vector<Canvas*>& roots) {
    const GraphicRaycaster* module = r.module.Get();
    const Canvas* canvas = module != nullptr ? module->GetCanvas() : nullptr;
    const Canvas* root = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
    const auto it = std::find(roots.begin(), roots.end(), root);
    // A root missing from the list gets -1 and so sorts beneath the listed ones when the earlier
    // keys are equal.
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

} // namespace

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const InterfaceSystem* system = InterfaceSystem::Find();
    if (system == nullptr) {
        return;
    }
    const std::vector<GraphicRaycaster*> raycasters = system->GetRaycasters();
    for (GraphicRaycaster* raycaster : raycasters) {
        if (!raycaster->IsDestroyed()) {
            raycaster->Raycast(eventData, results);
        }
    }
    struct Keyed {
        RaycastResult hit;
        bool overlay;
        int rank;
    };
    const std::vector<Canvas*> roots = system->GetRootCanvases();
    std::vector<Keyed> keyed;
    keyed.reserve(results.size());
    for (RaycastResult& r : results) {
        // The keys are worked out once per hit, before sorting, and from the stored hit because r
        // has been moved from.
        keyed.push_back({std::move(r), false, 0});
        keyed.back().overlay = IsOverlay(keyed.back().hit);
        keyed.back().rank = DrawRank(keyed.back().hit, roots);
    }
    // Overlay beats sorting order: an overlay hit of order 0 comes before a camera hit of order
    // 100. With those equal, rank 2 precedes rank 1. Depth is an index into the root canvas's
    // graphics, so it also compares hits from nested canvases of one root. Complete ties keep the
    // order in which the raycasters reported them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.overlay != b.overlay)
            return a.overlay;
        if (a.hit.sortingOrder != b.hit.sortingOrder)
            return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.rank != b.rank)
            return a.rank > b.rank;
        if (a.hit.depth != b.hit.depth)
            return a.hit.depth > b.hit.depth;
        return a.hit.distance < b.hit.distance;
    });
    results.clear();
    for (Keyed& k : keyed) {
        results.push_back(std::move(k.hit));
    }
}

RaycastResult EventSystem::TopHit(const PointerEventData& pointer) const {
    std::vector<RaycastResult> results;
    RaycastAll(pointer, results);
    // A default result stands for nothing hit.
    return results.empty() ? RaycastResult() : results.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* pointer = GetPointer(pointerId);
    return pointer != nullptr && pointer->pointerCurrentRaycast.IsValid();
}

// The result points into the list, so do not keep it once fingers may be added or removed. While a
// press or move handler runs, the stored record is still the one from before that event, because
// Process works on a copy.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const auto& [id, pointer] : pointers) {
        if (id == pointerId) {
            return &pointer;
        }
    }
    return nullptr;
}

void EventSystem::Press(PointerEventData& pointer) {
    // A press is not a movement, so the delta that Process copied from the touch is dropped. The
    // fields are filled before OnPointerDown because the handler receives this same record.
    pointer.delta = Vector2::Zero();
    pointer.pressPosition = pointer.position;
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.pointerCurrentRaycast = TopHit(pointer);
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    const GraphicRaycaster* module = pointer.pointerPressRaycast.module.Get();
    pointer.pressEventCamera = module != nullptr ? module->GetEventCamera() : nullptr;

    GameObject* current = pointer.pointerCurrentRaycast.gameObject.Get();
    GameObject* downTarget = EventDispatch::FindHandler<PointerDownHandler>(current);
    pointer.rawPointerPress = current;
    // A pointer-down handler anywhere up the chain wins over a nearer click handler. The drag
    // target is found separately, so a button inside a draggable panel can take the press while
    // the panel takes the drag.
    pointer.pointerPress =
        downTarget != nullptr ? downTarget : EventDispatch::FindHandler<PointerClickHandler>(current);
    pointer.pointerDrag = EventDispatch::FindHandler<DragHandler>(current);
    EventDispatch::Execute<PointerDownHandler>(downTarget,
                                               [&](PointerDownHandler& h) { h.OnPointerDown(pointer); });
}

void EventSystem::Move(PointerEventData& pointer) {
    if (!pointer.IsPointerMoving()) {
        return;
    }
    // Refreshed for fingers without a drag target too, since IsPointerOverGameObject reads it.
    pointer.pointerCurrentRaycast = TopHit(pointer);
    GameObject* drag = pointer.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    // The first movement sends both OnBeginDrag and OnDrag. The flag is set first so that the
    // handler sees a drag in progress; Release sends OnEndDrag only when it is set.
    if (!pointer.dragging) {
        pointer.dragging = true;
        EventDispatch::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    EventDispatch::Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(pointer); });
}

void EventSystem::Release(PointerEventData& pointer, bool cancelled) {
    // A cancelled finger keeps its last hit and gets no click, but still its pointer-up and end of
    // drag.
    if (!cancelled) {
        pointer.pointerCurrentRaycast = TopHit(pointer);
    }
    GameObject* press = pointer.pointerPress.Get();
    EventDispatch::Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(pointer); });
    GameObject* over =
        EventDispatch::FindHandler<PointerClickHandler>(pointer.pointerCurrentRaycast.gameObject.Get());
    // The click handler under the finger must be on the pressed object itself. If a child with
    // just a pointer-down handler is pressed inside a clickable parent, press is the child and
    // over is the parent, so no click is sent. Dragging alone does not prevent the click; a
    // handler can do that by clearing eligibleForClick.
    if (!cancelled && pointer.eligibleForClick && press != nullptr && press == over) {
        EventDispatch::Execute<PointerClickHandler>(
            press, [&](PointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (GameObject* drag = pointer.pointerDrag.Get(); drag != nullptr && pointer.dragging) {
        EventDispatch::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(pointer); });
    }
    // Cleared last, so that the handlers above can still read the targets.
    pointer.eligibleForClick = false;
    pointer.dragging = false;
    pointer.pointerPress.Reset();
    pointer.rawPointerPress.Reset();
    pointer.pointerDrag.Reset();
}

void EventSystem::Process(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        // A handler may switch this system off.
        if (IsDestroyed() || !IsActiveAndEnabled()) {
            return;
        }
        const auto find = [&] {
            return std::find_if(pointers.begin(), pointers.end(),
                                [&](const auto& p) { return p.first == touch.fingerId; });
        };
        auto it = find();
        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
        if (it == pointers.end()) {
            if (lifted) {
                continue; // went down before this system was listening
            }
            // A finger first seen while already moving gets a record without targets: its
            // movements update the hit but reach no handler.
            it = pointers.emplace(pointers.end(), touch.fingerId, PointerEventData(this));
            it->second.pointerId = touch.fingerId;
        }
        // Handlers work on a copy: they may switch this system off, which empties the list.
        PointerEventData pointer = it->second;
        pointer.position = touch.position;
        pointer.delta = touch.deltaPosition;
        if (lifted) {
            // Erased before the handlers run, so that an OnDisable caused by one of them does not
            // release this finger a second time.
            pointers.erase(it);
            Release(pointer, touch.phase == TouchPhase::Cancelled);
            continue;
        }
        if (touch.phase == TouchPhase::Began) {
            Press(pointer);
        } else {
            Move(pointer);
        }
        // Handlers may have changed the list, so the earlier iterator cannot be trusted. If the
        // record is gone, the copy is dropped.
        if (auto again = find(); again != pointers.end()) {
            again->second = pointer;
        }
    }
}

} // namespace engine
