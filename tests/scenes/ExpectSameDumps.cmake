# The state dump end to end: PROGRAM plays SCRIPT headless in the story house while recording, the
# recording is replayed twice with --dump (the two dumps must be equal byte for byte, the first with
# the navigation mesh baked, the second with it loaded from the data folder), and the dump,
# placed in a copy of ASSETS' scenes folder, loads back as a scene and plays. Files go under WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run)
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${WORK}/data ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "AddressSanitizer|runtime error:")
    message(FATAL_ERROR "${PROGRAM} ${ARGN}: exit ${rc}\n${out}${err}")
  endif()
endfunction()

run(--scene StoryScene --frames 400 --input ${SCRIPT} --record ${WORK}/recording.json)
# The first replay bakes the navigation mesh and keeps it, the second loads what was kept: the
# game must be the same either way.
file(REMOVE_RECURSE ${WORK}/data/cache)
run(--scene StoryScene --frames 400 --input ${WORK}/recording.json --dump ${WORK}/first.json)
if(NOT EXISTS ${WORK}/data/cache/navmesh-StoryScene.bin)
  message(FATAL_ERROR "the story house's navigation mesh was not kept in ${WORK}/data/cache")
endif()
run(--scene StoryScene --frames 400 --input ${WORK}/recording.json --dump ${WORK}/second.json)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.json ${WORK}/second.json RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two replays of one recording gave different dumps: ${WORK}/first.json ${WORK}/second.json")
endif()
file(READ ${WORK}/first.json dump)
if(NOT dump MATCHES "\"CatPlayer\"")
  message(FATAL_ERROR "the dump holds no CatPlayer: ${WORK}/first.json")
endif()

file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
# In place of the house it came from: the file names its scene.
file(COPY_FILE ${WORK}/first.json ${WORK}/assets/scenes/StoryScene.json)
run(--assets ${WORK}/assets --scene StoryScene --frames 2 --dump ${WORK}/reloaded.json)
message(STATUS "the dump loads back: ${WORK}/reloaded.json")
