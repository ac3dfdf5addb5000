# Runs COMMAND (a ;-list) and passes when it fails with EXPECT in its error output.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "succeeded, but should have failed with \"${EXPECT}\":\n${out}${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "failed without \"${EXPECT}\":\n${err}")
endif()
