# Cross-building the Windows programs (64-bit) on Debian with MinGW-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# scripts/windows.sh does this, with the libraries Debian does not package for
# MinGW cross-built into SURFAXO_WINDOWS_DEPS first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SURFAXO_MINGW_TRIPLET x86_64-w64-mingw32)

# The posix-threads variant: the win32 one has no std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${SURFAXO_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot and the
# cross-built libraries only, never from the build machine; programs (the
# generators, pkg-config) from the build machine.
# SURFAXO_WINDOWS_DEPS (given with -D): the prefix of the cross-built libpng,
# giflib and libimagequant (cmake/platform.cmake points pkg-config there).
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

# Tests run under Wine. Test programs are listed when they run, not when they
# are built: discovery at build time would start Wine on a cold prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
