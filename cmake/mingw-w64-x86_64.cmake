# Cross-building the Windows game on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix flavour brings std::thread and std::mutex through winpthreads; everything of the
# compiler's own is linked statically so the program needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTORIA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTORIA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTORIA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTORIA_MINGW_PREFIX}-windres)
set(CMAKE_OBJDUMP ${VANTORIA_MINGW_PREFIX}-objdump)

# Look for libraries and headers in the target's root only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTORIA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes winpthread's archive too, so no libwinpthread-1.dll is needed beside the game.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run the cross-built programs under Wine.
find_program(VANTORIA_WINE NAMES wine64 wine)
if(VANTORIA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTORIA_WINE})
endif()
