# Runs a checker and fails on any complaint, a warning or a hint alike:
#   cmake "-DCOMMAND=tool;arg;..." [-DREPORT=<regex>] -P quiet.cmake
# Anything on standard error is a complaint; on standard output, what matches REPORT (by default
# anything at all).
if(NOT DEFINED REPORT)
    set(REPORT ".")
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR (NOT REPORT STREQUAL "" AND out MATCHES "${REPORT}"))
    message(FATAL_ERROR "${COMMAND} (status ${status}):\n${out}${err}")
endif()
