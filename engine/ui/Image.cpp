/*
 * Registers the image type with Graphic as its base and exposes its material and icon as data
 * fields.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Icon.h"

namespace engine {

CATGAME_REGISTER_TYPE(Image, Graphic) {
    type.Field("material", &Image::material);
    type.Field("icon", &Image::icon);
}

} // namespace engine
