# Installs the build into a fresh folder and checks that every file a desktop
# needs lands in its place. Run with -DBUILD_DIR=... -DPREFIX=... -DWITH_MAP2PS=ON|OFF.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
  bin/starloom
  share/applications/starloom.desktop
  share/mime/packages/starloom-mime.xml
  share/icons/hicolor/scalable/apps/starloom.svg
  share/icons/hicolor/scalable/mimetypes/application-x-vgap4-map.svg
  share/doc/starloom/copyright)
if(WITH_MAP2PS)
  list(APPEND expected bin/map2ps)
endif()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/starloom.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=starloom %f")
  message(FATAL_ERROR "desktop entry starts \"${exec}\"")
endif()
file(REMOVE_RECURSE "${PREFIX}")
