# catgame_program_test(<name> [CHECK <script>] [DATA <folder>] [ARGS <options>] [TIMEOUT <s>]
#                      [ENVIRONMENT <var=value>...] [PROPERTIES <property> <value>...] -D<VAR>=<value>...)
# runs catgame off screen and without sound under a check script of the calling folder
# (ExpectAnalytics.cmake unless CHECK names another). DATA is the run's data folder under the
# build folder, ARGS the program's options; the -D arguments go to the check as they stand.
# TIMEOUT is 120 s unless given; ENVIRONMENT adds variables, PROPERTIES further test properties
# (each takes what follows it up to the next keyword, so they come last).
function(catgame_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "CHECK;DATA;ARGS;TIMEOUT" "ENVIRONMENT;PROPERTIES")
  set(check ExpectAnalytics.cmake)
  if(DEFINED test_CHECK)
    set(check ${test_CHECK})
  endif()
  set(data "")
  if(DEFINED test_DATA)
    set(data -DDATA=${CMAKE_CURRENT_BINARY_DIR}/${test_DATA})
  endif()
  set(args "")
  if(DEFINED test_ARGS)
    set(args "-DARGS=${test_ARGS}")
  endif()
  set(timeout 120)
  if(DEFINED test_TIMEOUT)
    set(timeout ${test_TIMEOUT})
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:catgame> ${data} ${args} ${test_UNPARSED_ARGUMENTS}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/${check})
  set(env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ${test_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${env}" ${test_PROPERTIES})
endfunction()
