# Windows programs and what ships beside them: the editor without a console,
# its console twin for batch use, icons and version information, the Qt and
# MinGW runtime DLLs, and the NSIS installer and portable zip of CPack.

# starloom.exe opens no console. starloom.com is the same program as a console
# program: cmd.exe and PowerShell take the .com before the .exe for
# `starloom`, so a batch mode prints where it was started, is waited for and
# gives its exit code there; Explorer and the Start menu start the .exe.
# -mwindows rather than WIN32_EXECUTABLE: Qt's entry point for the latter
# renames every `main` of the file to qMain, Program's member too.
target_link_options(starloom PRIVATE -mwindows)
target_compile_definitions(starloom PRIVATE STARLOOM_GUI_SUBSYSTEM)
add_executable(starloom_console src/app/main.cpp)
target_link_libraries(starloom_console PRIVATE starloom_windows starloom_warnings)
set_target_properties(starloom_console PROPERTIES OUTPUT_NAME starloom SUFFIX .com)

# CommandLineToArgvW: the arguments as the wide command line holds them.
target_link_libraries(starloom_core PRIVATE shell32)

function(starloom_version_resource target description file)
  set(STARLOOM_ICON_DIR ${CMAKE_SOURCE_DIR}/data/windows)
  set(STARLOOM_RC_DESCRIPTION "${description}")
  set(STARLOOM_RC_NAME ${target})
  set(STARLOOM_RC_FILE ${file})
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/starloom.rc.in
                 ${CMAKE_BINARY_DIR}/rc/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/rc/${target}.rc)
endfunction()
starloom_version_resource(starloom "Starloom star map editor" starloom.exe)
starloom_version_resource(starloom_console "Starloom star map editor (console)" starloom.com)
starloom_version_resource(map2ps "Starloom map2ps: star maps as EPS pages" map2ps.exe)

install(TARGETS starloom starloom_console map2ps RUNTIME DESTINATION .)

# Exactly the DLLs the programs load: Qt's, its plugins in the folders Qt
# looks for beside the program, and the MinGW runtime.
foreach(lib Core Gui Widgets PrintSupport Svg)
  install(FILES $<TARGET_FILE:Qt6::${lib}> DESTINATION .)
endforeach()
set(starloom_plugins
  QWindowsIntegrationPlugin platforms
  QWindowsVistaStylePlugin styles
  QJpegPlugin imageformats
  QSvgPlugin imageformats
  QSvgIconPlugin iconengines)
while(starloom_plugins)
  list(POP_FRONT starloom_plugins plugin folder)
  install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${folder})
endwhile()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "MinGW runtime ${dll} not found")
  endif()
  install(FILES ${found} DESTINATION .)
endforeach()

# The README and the licences of what ships: Qt (LGPL 3), the GCC runtime
# (GPL 3 with its runtime library exception) and winpthreads, as Debian
# gives them.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
set(starloom_licences
  /usr/share/common-licenses/LGPL-3 LGPL-3.txt
  /usr/share/common-licenses/GPL-3 GPL-3.txt
  /usr/share/doc/libqt6core6/copyright Qt-base-copyright.txt
  /usr/share/doc/libqt6svg6/copyright Qt-svg-copyright.txt
  /usr/share/doc/gcc-mingw-w64-base/copyright GCC-runtime-copyright.txt
  /usr/share/doc/mingw-w64-common/copyright mingw-w64-copyright.txt)
while(starloom_licences)
  list(POP_FRONT starloom_licences from to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "licence text ${from} not found")
  endif()
  install(FILES ${from} DESTINATION licenses RENAME ${to})
endwhile()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Starloom)
set(CPACK_PACKAGE_VENDOR Starloom)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Star map editor for VGA Planets 4")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Starloom)
set(CPACK_PACKAGE_FILE_NAME Starloom-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_EXECUTABLES starloom Starloom)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Starloom)
set(CPACK_NSIS_DISPLAY_NAME Starloom)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/data/windows/starloom.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/data/windows/starloom.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME starloom.exe)
# Per user, into the user's programs folder, without administrator rights.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n  ManifestSupportedOS all")
# The association the options dialog made goes with the program.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  ReadRegStr $0 HKCU 'Software\\\\Classes\\\\.map' ''
  StrCmp $0 'Starloom' 0 +2
    DeleteRegKey HKCU 'Software\\\\Classes\\\\.map'
  DeleteRegKey HKCU 'Software\\\\Classes\\\\Starloom'")
# CMake's template asks for administrator rights and installs for all users
# when it has them; ours installs for the one user.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel user" nsis_template "${nsis_template}")
string(REPLACE "SetShellVarContext all" "SetShellVarContext current" nsis_template "${nsis_template}")
string(REPLACE "StrCpy $SV_ALLUSERS \"AllUsers\"" "StrCpy $SV_ALLUSERS \"JustMe\"" nsis_template "${nsis_template}")
string(REPLACE "StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
               "StrCpy $INSTDIR \"@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
               nsis_template "${nsis_template}")
string(REPLACE "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
               "HKCU \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" nsis_template "${nsis_template}")
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${nsis_template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
include(CPack)
