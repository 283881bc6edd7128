# Cross-building the Windows programs (64-bit) on Debian with MinGW-w64:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# scripts/windows.sh does this, with the libraries Debian does not package for
# MinGW cross-built into SURFAXO_WINDOWS_DEPS first.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SURFAXO_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# Tests run under Wine. Test programs are listed when they run, not when they
# are built: discovery at build time would start Wine on a cold prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
