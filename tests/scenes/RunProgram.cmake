# Runs PROGRAM with ARGS (one string) on an empty data folder DATA and expects exit 0 and no
# sanitizer report. Included by the Expect*.cmake checks, which then read what DATA holds. With
# PREFS (JSON text), the data folder starts with that prefs.json.
file(REMOVE_RECURSE "${DATA}")
if(DEFINED PREFS)
  file(WRITE "${DATA}/prefs.json" "${PREFS}")
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} --data-dir ${DATA} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message(STATUS "exit ${rc}; output:\n${all}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "expected exit 0, got ${rc}")
endif()
if(all MATCHES "AddressSanitizer|runtime error:|LeakSanitizer")
  message(FATAL_ERROR "the program hit a sanitizer error")
endif()
