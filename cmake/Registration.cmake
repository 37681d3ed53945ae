# Explicit type registration: every library whose sources register types gets one function,
# generated at build time from its sources (see GenerateRegistration.cmake), which registers the
# libraries it depends on first. A program calls it once at start-up.

# The registration function of engine_physics is RegisterPhysicsTypes, of game RegisterGameTypes.
function(catgame_registration_function out name)
  string(REGEX REPLACE "^engine_" "" base ${name})
  string(REPLACE "_" ";" words ${base})
  set(result "Register")
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${word} 1 -1 rest)
    string(APPEND result "${first}${rest}")
  endforeach()
  set(${out} "${result}Types" PARENT_SCOPE)
endfunction()

# catgame_registration(target MODULE name SOURCES ... DEPS <targets>): adds the generated function
# to `target`; DEPS are libraries whose registration runs first (those without one are skipped).
function(catgame_registration target)
  cmake_parse_arguments(R "" "MODULE" "SOURCES;DEPS" ${ARGN})
  catgame_registration_function(function ${target})
  # Read when the build is generated, so that a library may name one defined later.
  set(dep_functions "")
  foreach(dep IN LISTS R_DEPS)
    if(dep MATCHES "^(engine|engine_[a-z_]+|game|test_[a-z_]+)$")
      list(APPEND dep_functions "$<TARGET_PROPERTY:${dep},CATGAME_REGISTRATION>")
    endif()
  endforeach()
  foreach(source IN LISTS R_SOURCES)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${source})
    string(MAKE_C_IDENTIFIER "${rel}" unit)
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS CATGAME_UNIT=${unit})
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  string(REPLACE ";" "\n" source_lines "${R_SOURCES}")
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${source_lines}\n")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_registration.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFUNCTION=${function} -DMODULE=${R_MODULE}
      "-DDEPS=${dep_functions}" -DROOT=${PROJECT_SOURCE_DIR} -DSOURCES=${list_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/GenerateRegistration.cmake
    DEPENDS ${R_SOURCES} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/GenerateRegistration.cmake
    COMMENT "Collecting the type registrations of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  set_target_properties(${target} PROPERTIES CATGAME_REGISTRATION ${function})
endfunction()
