/*
 * Registers the text component and its anchor enum by name, so that string keys lead to the C++
 * members, and gives a new text its colour.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// An enumerator added to TextAnchor has no name here until it gets its own row.
CATGAME_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});

CATGAME_REGISTER_TYPE(Text, Graphic) {
    type.Field("text", &Text::text);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Method("SetText", &Text::SetText);
}

Text::Text() {
    // Assigned in the body because color is inherited, and an initialiser list cannot name a
    // base's member.
    color = Color(0.196f, 0.196f, 0.196f, 1.0f);
}

} // namespace engine
