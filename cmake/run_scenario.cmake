# Runs one scenario file and checks the runner's exit code.
execute_process(COMMAND ${RUNNER} ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${rc}" STREQUAL "${CODE}")
  message(FATAL_ERROR "exit ${rc}, wanted ${CODE}\n${out}\n${err}")
endif()
