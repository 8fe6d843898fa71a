# scripts/run builds the editor and every program that it runs: the target it
# names depends on each of PROGRAMS.
file(READ "${SOURCE_DIR}/scripts/run" run)
if(NOT run MATCHES "--target ([A-Za-z0-9_]+)")
  message(FATAL_ERROR "scripts/run names no target to build")
endif()
set(target "${CMAKE_MATCH_1}")
execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t query "${target}"
                OUTPUT_VARIABLE query RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ninja knows no target ${target}")
endif()
foreach(program IN LISTS PROGRAMS)
  if(NOT program STREQUAL target AND NOT query MATCHES "\n    ${program}\n")
    message(FATAL_ERROR "scripts/run builds ${target}, which leaves out ${program}:\n${query}")
  endif()
endforeach()
