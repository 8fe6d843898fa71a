# --render's --style reaches the program although Qt takes "-style" for its
# own: paper gives other pixels than screen, and a wrong style is refused.
# Run with -DSTARLOOM=<program> -DWORK=<folder>.
file(MAKE_DIRECTORY ${WORK})
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${STARLOOM} --generate ${WORK}/g.map --shape ellipse --size 3000x3000
                        --stars 50 --seed 3 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--generate failed: ${rc}")
endif()
foreach(style screen paper)
  execute_process(COMMAND ${STARLOOM} --render ${WORK}/g.map ${WORK}/${style}.png --style ${style}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--style ${style} failed: ${rc}")
  endif()
endforeach()
execute_process(COMMAND ${STARLOOM} --render ${WORK}/g.map ${WORK}/plain.png RESULT_VARIABLE rc)
file(SHA256 ${WORK}/screen.png screen)
file(SHA256 ${WORK}/paper.png paper)
file(SHA256 ${WORK}/plain.png plain)
if(NOT screen STREQUAL plain)
  message(FATAL_ERROR "--style screen differs from no --style")
endif()
if(paper STREQUAL screen)
  message(FATAL_ERROR "--style paper drew the screen's chart")
endif()
foreach(spelled "--style;ink" "--style=ink" "-style;ink")
  execute_process(COMMAND ${STARLOOM} --render ${WORK}/g.map ${WORK}/x.png ${spelled}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "ink")
    message(FATAL_ERROR "${spelled}: accepted (${rc}) or not named: ${err}")
  endif()
endforeach()
