#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// One edge of a navigation mesh polygon, for debug drawing.
struct NavMeshEdge {
    Vector3 start;
    Vector3 end;
    bool boundary = false; ///< true on the mesh's outline (walls, carved obstacles), false between polygons
};

} // namespace engine
