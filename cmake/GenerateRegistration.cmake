# Writes the registration function of one library: a call for every CATGAME_REGISTER_* found in its
# sources, so that a class registered beside itself cannot be missed. Run at build time:
#   cmake -DOUT=file.cpp -DFUNCTION=RegisterPhysicsTypes -DMODULE=physics -DDEPS=RegisterCoreTypes;...
#         -DROOT=<source root> -DSOURCES=<list file> -P GenerateRegistration.cmake
cmake_policy(VERSION 3.25)
file(STRINGS ${SOURCES} sources)
set(declarations "")
set(calls "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH rel ${ROOT} ${source})
  string(MAKE_C_IDENTIFIER "${rel}" unit)
  # The line of each use at the start of a line: the macro names its function after __LINE__.
  file(READ ${source} text)
  # A use anywhere else on a line would define a registration nobody calls: refuse it loudly.
  string(REPLACE ";" "," flat "${text}")
  string(REGEX MATCHALL "[^\n]*CATGAME_REGISTER_(TYPE|STRUCT|ENUM|SETUP)[ \t]*\\([^\n]*" uses "${flat}")
  foreach(use IN LISTS uses)
    if(NOT use MATCHES "^[ \t]*CATGAME_REGISTER_" AND NOT use MATCHES "^[ \t]*(//|/\\*|\\*|#)")
      message(FATAL_ERROR "${rel}: \"${use}\": put CATGAME_REGISTER_... at the start of its line, "
        "where the build finds it")
    endif()
  endforeach()
  set(line 1)
  while(1)
    string(REGEX MATCH "(^|\n)[ \t]*CATGAME_REGISTER_(TYPE|STRUCT|ENUM|SETUP)[ \t]*\\(" use "${text}")
    if(NOT use)
      break()
    endif()
    string(FIND "${text}" "${use}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines count)
    math(EXPR line "${line} + ${count}")
    if(use MATCHES "^\n")
      math(EXPR line "${line} + 1")
    endif()
    string(APPEND declarations "extern \"C\" void catgame_register_${unit}_${line}(engine::TypeRegistry&);\n")
    string(APPEND calls "    catgame_register_${unit}_${line}(registry);\n")
    string(LENGTH "${use}" length)
    math(EXPR rest "${at} + ${length}")
    string(SUBSTRING "${text}" ${rest} -1 text)
  endwhile()
endforeach()
set(dep_declarations "")
set(dep_calls "")
foreach(dep IN LISTS DEPS)
  if(NOT dep)
    continue()
  endif()
  string(APPEND dep_declarations "void ${dep}(TypeRegistry& registry);\n")
  string(APPEND dep_calls "    ${dep}(registry);\n")
endforeach()
set(content "// Generated from the sources of ${MODULE}: do not edit.
#include \"engine/core/TypeRegistry.h\"

${declarations}
namespace engine {
${dep_declarations}
void ${FUNCTION}(TypeRegistry& registry) {
    if (!registry.BeginModule(\"${MODULE}\"))
        return;
${dep_calls}${calls}}
} // namespace engine
")
# Rewrite only on change, so that a scan that finds nothing new compiles nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUT} "${content}")
endif()
