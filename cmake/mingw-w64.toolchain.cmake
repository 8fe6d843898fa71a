# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and std::mutex need). Qt and GoogleTest are found
# through CMAKE_PREFIX_PATH; the host's moc, rcc and uic through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(STARLOOM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${STARLOOM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STARLOOM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${STARLOOM_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${STARLOOM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages live outside the MinGW root (the unpacked Qt, our GoogleTest).
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
endif()
# Tests and the programs they start run under Wine.
find_program(STARLOOM_WINE wine)
if(STARLOOM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STARLOOM_WINE})
endif()
