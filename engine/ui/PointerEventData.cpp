/*
 * Starts a pointer's data with its event system; the other fields keep their declared defaults.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

PointerEventData::PointerEventData(EventSystem* system) : eventSystem(system) {}

} // namespace engine
