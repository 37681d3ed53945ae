# Our own targets call catgame_warnings(target); third-party headers come in as SYSTEM and stay quiet.
function(catgame_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
  # GCC 12's optimiser reports overlapping copies inside the standard library's string
  # concatenation ("text" + std::string) that cannot happen: a known false alarm of that version.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CATGAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# An engine module: a library (shared, or static with CATGAME_SHARED_LIBS off) from every .cpp in its
# folder, linked to what it names.
#   catgame_module(physics DEPS engine_core PRIVATE_DEPS PkgConfig::BULLET)
function(catgame_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Headers only so far: still a target, so that others can name it.
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(engine_${name} INTERFACE ${M_DEPS})
    set_property(GLOBAL APPEND PROPERTY CATGAME_ENGINE_MODULES engine_${name})
    return()
  endif()
  add_library(engine_${name} ${CATGAME_LIBRARY_KIND} ${sources})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  catgame_warnings(engine_${name})
  # math sits below the registry; every other module registers its types.
  if(NOT name STREQUAL "math")
    catgame_registration(engine_${name} MODULE ${name} SOURCES ${sources} DEPS ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CATGAME_ENGINE_MODULES engine_${name})
endfunction()

# A test binary from every .cpp in a folder, registered with ctest.
#   catgame_test(engine_physics_tests DIR tests/engine/physics LIBS engine_physics)
function(catgame_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # The test's main registers the types of the libraries it tests, then of the test's own sources.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestMain.cpp)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest)
  catgame_warnings(${name})
  # math sits below the registry.
  if(NOT T_LIBS STREQUAL "engine_math")
    catgame_registration(${name} MODULE ${name} SOURCES ${sources} DEPS ${T_LIBS})
    catgame_registration_function(test_function ${name})
    target_compile_definitions(${name} PRIVATE CATGAME_TEST_REGISTRATION=${test_function})
  endif()
  # A list given as ENVIRONMENT through gtest_discover_tests keeps only its first variable, so the
  # tests (and their discovery) run under `cmake -E env` instead.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0;CATGAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT 120 LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
