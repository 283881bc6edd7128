# Cross-building the Windows programs (32-bit) on Debian with MinGW-w64:
#   cmake -S . -B build-windows32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# scripts/windows.sh does this, with the libraries Debian does not package for
# MinGW cross-built for i686 into SURFAXO_WINDOWS_DEPS first. The same
# sources as the 64-bit build (cmake/mingw-w64-x86_64.cmake).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(SURFAXO_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# No emulator: the build machine's kernel runs no 32-bit program, so Wine
# cannot either. The programs are built and checked (their imports, their
# calling conventions at compile time); the engine's 32-bit code runs in
# the i386 Linux build under qemu-i386 (cmake/linux-i686.cmake).
