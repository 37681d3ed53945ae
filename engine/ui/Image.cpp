#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

CATGAME_REGISTER_TYPE(Image, Graphic) {
    type.Field("material", &Image::material);
}

} // namespace engine
