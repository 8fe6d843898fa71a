# --check's exit status as a script sees it: 0 for a clean map, 3 with the
# findings on stdout, 1 with one line on stderr for a map it cannot read.
# Run with -DSTARLOOM=<program> -DWORK=<folder>.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${STARLOOM} --generate ${WORK}/clean.map --shape spiral --size 3000x3000
                        --stars 500 --seed 5 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--generate failed: ${rc}")
endif()
execute_process(COMMAND ${STARLOOM} --check ${WORK}/clean.map --range 1000 RESULT_VARIABLE rc
                OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"findings\":\\[\\]")
  message(FATAL_ERROR "a clean map: status ${rc}, ${out}")
endif()
file(WRITE ${WORK}/faults.txt "<Faults>\r\n1000,1000,1,Vega\r\n1000,1000,2,VEGA\r\n1030,1000,2,Deneb\r\n")
execute_process(COMMAND ${STARLOOM} --check ${WORK}/faults.txt --min-distance 50
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 3 OR NOT out MATCHES "same-position.*too-close.*same-name")
  message(FATAL_ERROR "a map with faults: status ${rc}, ${out}")
endif()
foreach(bad "${WORK}/missing.map" "${WORK}/faults.txt;--range;far")
  execute_process(COMMAND ${STARLOOM} --check ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^starloom: [^\n]*\n$")
    message(FATAL_ERROR "${bad}: status ${rc}, out ${out}, err ${err}")
  endif()
endforeach()
