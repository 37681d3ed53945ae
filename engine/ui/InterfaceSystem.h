#pragma once

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;

/// The interface's per-engine state: the enabled canvases and event systems. In Phase::Interface
/// it lays out every element, then the current event system handles the frame's touches.
class InterfaceSystem : public Subsystem {
public:
    /// The current engine's, created on first use.
    static InterfaceSystem& Current();
    /// The current engine's if it has one (nullptr without an engine, or before any canvas).
    static InterfaceSystem* Find();

    void OnPhase(Phase phase, float dt) override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);
    void AddRaycaster(GraphicRaycaster& raycaster);
    void RemoveRaycaster(GraphicRaycaster& raycaster);
    /// The enabled raycasters, in the order they were enabled.
    const std::vector<GraphicRaycaster*>& GetRaycasters() const { return raycasters; }
    /// The first enabled event system, nullptr for none.
    EventSystem* GetCurrentEventSystem() const;

    /// Enabled root canvases in drawing order: camera and world canvases first, then overlays;
    /// within each, by sorting order, ties in the order they were enabled.
    std::vector<Canvas*> GetRootCanvases() const;
    /// The graphics drawn for a root canvas's tree, in drawing order (an element's depth is its
    /// index here).
    static std::vector<Graphic*> GetGraphics(const Canvas& root);
    /// Every graphic drawn, in drawing order.
    std::vector<Graphic*> GetDrawList() const;
    /// Brings every element under an enabled canvas up to date with its anchors and its parent.
    void UpdateLayout() const;

private:
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<GraphicRaycaster*> raycasters;
};

} // namespace engine
