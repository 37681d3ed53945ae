# The same game in the window and headless: PROGRAM plays SCRIPT in the story house once headless
# and once in a window of the headless screen's size, each with --dump; the dumps must be equal byte
# for byte. Files go under WORK.
file(REMOVE_RECURSE ${WORK})
foreach(host IN ITEMS headless window)
  file(MAKE_DIRECTORY ${WORK}/${host})
  file(WRITE ${WORK}/${host}/prefs.json "{\"TutorialComplete\": 1}")
  if(host STREQUAL "headless")
    set(how --headless)
  else()
    set(how --size 1280x720)
  endif()
  execute_process(COMMAND ${PROGRAM} ${how} --scene StoryScene --frames ${FRAMES} --input ${SCRIPT}
      --data-dir ${WORK}/${host} --dump ${WORK}/${host}/dump.json
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "AddressSanitizer|runtime error:")
    message(FATAL_ERROR "${PROGRAM} ${how}: exit ${rc}\n${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/headless/dump.json ${WORK}/window/dump.json
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the window and the headless run of one script differ: ${WORK}/headless/dump.json ${WORK}/window/dump.json")
endif()
