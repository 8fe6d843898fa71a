if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
  return()
endif()
# `cmake --install` and `cpack -G DEB`: the programs, the desktop entry, the
# MIME package for *.map files and the icons, in the freedesktop places.
install(TARGETS starloom RUNTIME DESTINATION bin)
if(TARGET map2ps)
  install(TARGETS map2ps RUNTIME DESTINATION bin)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/starloom.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/starloom-mime.xml DESTINATION share/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/starloom.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/application-x-vgap4-map.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes)
# Where Debian's packages keep their licence.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/starloom RENAME copyright)

set(CPACK_PACKAGE_NAME starloom)
set(CPACK_PACKAGE_VENDOR "Starloom")
set(CPACK_PACKAGE_CONTACT "Starloom <starloom@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Star map editor for VGA Planets 4")
set(CPACK_PACKAGE_INSTALL_DIRECTORY starloom)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt and C++ libraries from what the programs link; the tools of the
# options dialog's association by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, shared-mime-info, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ghostscript")
include(CPack)
