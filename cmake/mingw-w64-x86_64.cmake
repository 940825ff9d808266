# Cross-builds the Windows program (x86-64) with Debian's mingw-w64, POSIX thread model:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Everything is linked statically: the executables need no DLL but Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINTALO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINTALO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTALO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TINTALO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TINTALO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into the executable. Each function and datum in a section
# of its own, and those no code reaches left out: the download stays below 2 MB.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")
