# The registration generator on planted sources: every use at the start of a line becomes one call
# named after its line (a comment is no use), and a use elsewhere on a line stops the build.
set(work ${WORK})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/Good.cpp "namespace game {\n\nCATGAME_REGISTER_TYPE(Cat, Behaviour) { type.Field(\"speed\", &Cat::speed); }\n// CATGAME_REGISTER_TYPE(NotAUse, Behaviour)\n    CATGAME_REGISTER_ENUM(Mood, {{\"Calm\", Mood::Calm},\n                                {\"Angry\", Mood::Angry}});\nCATGAME_REGISTER_SETUP() { registry.ValueKind<Paw>(ReadPaw); }\n}\n")
file(WRITE ${work}/Bad.cpp "int x; CATGAME_REGISTER_TYPE(Dog, Behaviour) {}\n")

function(generate list_text out result)
  file(WRITE ${work}/sources.txt "${list_text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFUNCTION=RegisterTryTypes -DMODULE=try
    "-DDEPS=RegisterCoreTypes" -DROOT=${work} -DSOURCES=${work}/sources.txt -P ${GENERATOR}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${result} "${rc}|${err}" PARENT_SCOPE)
endfunction()

generate("${work}/Good.cpp\n" ${work}/good.cpp result)
if(NOT result MATCHES "^0\\|")
  message(FATAL_ERROR "the generator refused good sources: ${result}")
endif()
file(READ ${work}/good.cpp generated)
foreach(expected "RegisterCoreTypes\\(registry\\);\n    catgame_register_Good_cpp_3\\(registry\\);\n    catgame_register_Good_cpp_5\\(registry\\);\n    catgame_register_Good_cpp_7\\(registry\\);\n}")
  if(NOT generated MATCHES "${expected}")
    message(FATAL_ERROR "expected the calls of lines 3, 5 and 7 after the dependency's, got:\n${generated}")
  endif()
endforeach()
if(generated MATCHES "_4\\(")
  message(FATAL_ERROR "a comment became a registration:\n${generated}")
endif()

generate("${work}/Bad.cpp\n" ${work}/bad.cpp result)
if(result MATCHES "^0\\|" OR NOT result MATCHES "Bad.cpp: .*CATGAME_REGISTER_TYPE\\(Dog")
  message(FATAL_ERROR "a use in the middle of a line must stop the build naming the file: ${result}")
endif()
message(STATUS "the generator calls each use once and refuses a hidden one")
