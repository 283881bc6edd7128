# What the two Windows toolchain files share (mingw-w64-x86_64.cmake,
# mingw-w64-i686.cmake), which set CMAKE_SYSTEM_PROCESSOR and
# SURFAXO_MINGW_TRIPLET before they include it.
set(CMAKE_SYSTEM_NAME Windows)

# The posix-threads variant: the win32 one has no std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot and the
# cross-built libraries only, never from the build machine; programs (the
# generators, pkg-config) from the build machine.
# SURFAXO_WINDOWS_DEPS (given with -D): the prefix of the cross-built libpng
# and giflib.
set(CMAKE_FIND_ROOT_PATH /usr/${SURFAXO_MINGW_TRIPLET} ${SURFAXO_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C and C++ runtimes and every library linked in,
# so that it imports Windows' own DLLs only. FindZLIB would otherwise take the
# import library of zlib1.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)
