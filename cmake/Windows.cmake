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

# SHChangeNotify: Explorer shows the map files' icon once the association changes.
target_link_libraries(starloom_windows PRIVATE shell32)

function(starloom_version_resource target description file)
  set(STARLOOM_ICON_DIR ${CMAKE_SOURCE_DIR}/data/windows)
  set(STARLOOM_RC_DESCRIPTION "${description}")
  set(STARLOOM_RC_NAME ${target})
  set(STARLOOM_RC_FILE ${file})
  set(STARLOOM_MANIFEST ${CMAKE_BINARY_DIR}/rc/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/starloom.manifest
                 ${STARLOOM_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/data/windows/starloom.rc.in
                 ${CMAKE_BINARY_DIR}/rc/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/rc/${target}.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/rc/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${STARLOOM_MANIFEST} ${STARLOOM_ICON_DIR}/starloom.ico
               ${STARLOOM_ICON_DIR}/application-x-vgap4-map.ico)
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

# Nothing installed keeps its debug sections or its unneeded symbols: CPack
# strips only the targets, and the MinGW runtime (libstdc++ above all) comes
# with them.
install(CODE "
  file(GLOB_RECURSE starloom_binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.com\")
  foreach(binary IN LISTS starloom_binaries)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"could not strip \${binary}\")
    endif()
  endforeach()")

# The licence with Windows' line ends, for the installer's page and Notepad.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE starloom_licence)
string(REPLACE "\n" "\r\n" starloom_licence "${starloom_licence}")
file(WRITE ${CMAKE_BINARY_DIR}/LICENSE.txt "${starloom_licence}")
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)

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

# The zip is the portable program: portable.ini beside starloom.exe, which
# the installer leaves out.
configure_file(${CMAKE_SOURCE_DIR}/data/windows/portable.ini ${CMAKE_BINARY_DIR}/portable/portable.ini
               COPYONLY)
file(WRITE ${CMAKE_BINARY_DIR}/nsis/PerPackage.cmake "if(CPACK_GENERATOR STREQUAL \"ZIP\")
  set(CPACK_INSTALLED_DIRECTORIES \"${CMAKE_BINARY_DIR}/portable;.\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/nsis/PerPackage.cmake)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Starloom)
set(CPACK_PACKAGE_VENDOR Starloom)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Star map editor for VGA Planets 4")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Starloom)
set(CPACK_PACKAGE_FILE_NAME Starloom-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_EXECUTABLES starloom Starloom)
# The programs lie in the install folder itself, not in a bin folder below.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN starloom.exe)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Starloom)
set(CPACK_NSIS_DISPLAY_NAME Starloom)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/data/windows/starloom.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/data/windows/starloom.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME starloom.exe)
# Per user, into the user's programs folder, without administrator rights.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_NSIS_DEFINES "Target amd64-unicode
  ManifestSupportedOS all
  !include FileFunc.nsh
  !define MUI_FINISHPAGE_RUN_TEXT $(StarloomStart)")
set(starloom_uninstall_key "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Starloom")
# What "Apps" shows beside the name: where, how large (in KB).
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX '${starloom_uninstall_key}' 'InstallLocation' '$INSTDIR'
  \\\${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
  WriteRegDWORD SHCTX '${starloom_uninstall_key}' 'EstimatedSize' $0")
# The association the options dialog made goes with the program, and so does
# what the program wrote into its folder (the folder stays only for maps the
# user saved there). The settings and the recovery copies are the user's:
# asked for, kept unless the answer is Yes (and by a silent uninstall).
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  ReadRegStr $0 HKCU 'Software\\\\Classes\\\\.map' ''
  StrCmp $0 'Starloom' 0 +2
    DeleteRegKey HKCU 'Software\\\\Classes\\\\.map'
  DeleteRegKey HKCU 'Software\\\\Classes\\\\Starloom'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  Delete '$INSTDIR\\\\names.sl'
  Delete '$INSTDIR\\\\exportedNames.txt'
  Delete '$INSTDIR\\\\.~*.part'
  RMDir /r '$INSTDIR\\\\slStamps'
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 $(StarloomRemoveSettings) /SD IDNO IDNO starloom_keep
    DeleteRegKey HKCU 'Software\\\\Starloom'
    RMDir /r '$LOCALAPPDATA\\\\Starloom\\\\recovery'
    RMDir '$LOCALAPPDATA\\\\Starloom'
  starloom_keep:")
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
# Our texts in English and German (NSIS takes the system's language), and the
# installer's own version information.
string(REPLACE "  !insertmacro MUI_LANGUAGE \"Welsh\"\n" "  !insertmacro MUI_LANGUAGE \"Welsh\"
  LangString StarloomStart \${LANG_ENGLISH} \"Start Starloom\"
  LangString StarloomStart \${LANG_GERMAN} \"Starloom starten\"
  LangString StarloomRemoveSettings \${LANG_ENGLISH} \"Also remove your Starloom settings and the recovery copies of unsaved maps?\"
  LangString StarloomRemoveSettings \${LANG_GERMAN} \"Auch die Einstellungen von Starloom und die Wiederherstellungskopien ungespeicherter Karten entfernen?\"
  VIProductVersion \"${PROJECT_VERSION}.0\"
  VIFileVersion \"${PROJECT_VERSION}.0\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} ProductName \"Starloom\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} CompanyName \"Starloom\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} FileDescription \"Starloom ${PROJECT_VERSION} setup\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} FileVersion \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} ProductVersion \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=\${LANG_ENGLISH} LegalCopyright \"Copyright (c) The Starloom authors, MIT licence\"
" nsis_template "${nsis_template}")
if(NOT nsis_template MATCHES "LangString StarloomStart")
  message(FATAL_ERROR "CPack's NSIS template has no MUI_LANGUAGE \"Welsh\" line to add our texts after")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/nsis/NSIS.template.in "${nsis_template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/nsis)
include(CPack)
