// The main of every test binary: registers the types of what the binary tests, then runs the tests.

#include <gmock/gmock.h>

#ifdef CATGAME_TEST_REGISTRATION
#include "engine/core/TypeRegistry.h"

namespace engine {
void CATGAME_TEST_REGISTRATION(TypeRegistry& registry);
}
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
#ifdef CATGAME_TEST_REGISTRATION
    engine::CATGAME_TEST_REGISTRATION(engine::TypeRegistry::Instance());
#endif
    return RUN_ALL_TESTS();
}
