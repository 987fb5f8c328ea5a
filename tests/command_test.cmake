# Runs one command for ctest and checks how it ended, which a plain add_test cannot: the exit status must
# be exactly STATUS (default 0), so a crash or an abort never passes for the expected "bad input" exit.
# FRESH names a folder emptied before the run and PICTURE a file deleted before it, so nothing an earlier
# run left behind can make this one pass; after the run, PICTURE_CHECK (the picture checker) must find
# PICTURE a real picture of PICTURE_SIZE, and what the command printed must match the regular
# expression OUTPUT where one is given.
#   cmake [-DSTATUS=N] [-DFRESH=DIR] [-DOUTPUT=REGEX] [-DPICTURE=FILE -DPICTURE_SIZE=WxH -DPICTURE_CHECK=EXE]
#         -P command_test.cmake -- COMMAND [ARGS...]
cmake_minimum_required(VERSION 3.25)

set(command "")
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 1 ${last})
  if(seen_separator)
    list(APPEND command "${CMAKE_ARGV${index}}")
  elseif("${CMAKE_ARGV${index}}" STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "command_test.cmake: no command after --")
endif()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()

if(DEFINED FRESH)
  file(REMOVE_RECURSE "${FRESH}")
  file(MAKE_DIRECTORY "${FRESH}")
endif()
if(DEFINED PICTURE)
  file(REMOVE "${PICTURE}")
endif()

list(JOIN command " " shown)
if(DEFINED OUTPUT)
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE printed)
  message("${printed}")
else()
  execute_process(COMMAND ${command} RESULT_VARIABLE result)
endif()
if(NOT "${result}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${result}, expected ${STATUS}: ${shown}")
endif()
if(DEFINED OUTPUT AND NOT "${printed}" MATCHES "${OUTPUT}")
  message(FATAL_ERROR "what it printed does not match '${OUTPUT}': ${shown}")
endif()

if(DEFINED PICTURE)
  execute_process(COMMAND "${PICTURE_CHECK}" "${PICTURE}" "${PICTURE_SIZE}" RESULT_VARIABLE checked)
  if(NOT "${checked}" STREQUAL "0")
    message(FATAL_ERROR "${PICTURE} is not the picture asked for")
  endif()
endif()
