#pragma once

#include <string>

namespace engine::sdl {

/// SDL is loaded when the window opens, not when the program starts: a headless run never needs it,
/// and loading it with the fifty libraries behind it is a quarter of a headless start. The SDL
/// functions the platform calls are defined here and forward to the library once it is loaded.
/// Loads it once; false with `error` when it cannot be found. Call before the first SDL function.
bool Load(std::string& error);

} // namespace engine::sdl
