// A program that forgets its registration call: making the engine must stop it with a message that
// says what is missing, not fail later on a scene's first component.

#include <cstdio>
#include <stdexcept>

#include "engine/core/Engine.h"

int main() {
    try {
        engine::Engine engine;
    } catch (const std::logic_error& error) {
        std::puts(error.what());
        return 1;
    }
    std::puts("the engine started with no types registered");
    return 0;
}
