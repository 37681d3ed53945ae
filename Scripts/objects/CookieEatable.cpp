/*
 * Passes the cookie and its clips to Eating::EatUp, which plays the sound, marks the cookie
 * activated and hides it.
 */
#include "Scripts/objects/CookieEatable.h"

#include "Scripts/objects/Eating.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

void CookieEatable::ActWithObject() {
    Eating::EatUp(*this, eat);
}

CATGAME_REGISTER_TYPE(CookieEatable, ActionObject) {
    type.Field("eat", &CookieEatable::eat);
}
