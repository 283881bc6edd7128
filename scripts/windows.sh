#!/bin/sh
# Builds the Windows programs (64-bit and 32-bit) on Debian and tests them
# under Wine:
#   sh scripts/windows.sh        -> build-windows/src/eval/surfaxo-eval.exe
#                                   build-windows/src/app/surfaxo.exe (when built)
#                                   build-windows/surfaxo-VERSION-windows-x86_64.zip
#                                   build-windows/surfaxo-VERSION-windows-x86.zip
#                                   build-windows/surfaxo-VERSION-windows-x86_64-setup.exe
#                                   build-windows/surfaxo-VERSION-windows-x86-setup.exe
#                                   build-windows32/: the 32-bit programs
# The 32-bit programs cannot run here (the kernel runs no 32-bit program, so
# neither does Wine): they are built, their imports checked, and the engine's
# code runs as an i386 Linux program under qemu-i386 (build-i386/), whose
# tests and --json/--grid output must be those of x86-64.
# Installs the Debian packages it needs, cross-builds libpng and giflib
# from Debian's own source packages (once: kept in
# build-windows/deps), builds with MinGW-w64 and runs the tests under Wine
# in two sessions side by side, each on an Xvfb and a Wine prefix of its
# own. The parity test compares with the Linux surfaxo-eval of ./build (made
# by test.sh; built here when missing). "build" or "test" as the first
# argument runs one half: the 64-bit programs and their packages, or the
# rest (the 32-bit programs, the i386 engine and every test).
set -e
cd "$(dirname "$0")/.."
. scripts/stages.sh
ROOT=$(pwd)
B=$ROOT/build-windows
B32=$ROOT/build-windows32
B386=$ROOT/build-i386
DEPS=$B/deps
DEPS32=$B32/deps
LOGS=$B/logs
TRIPLET=x86_64-w64-mingw32
TRIPLET32=i686-w64-mingw32
mkdir -p "$B" "$B32" "$LOGS"

# "build" or "test" as the first argument: that half alone (./test.sh
# builds beside the Linux build and tests once its surfaxo-eval is there);
# the other arguments go to the Wine tests' ctest.
PHASE=all
case ${1:-} in build|test) PHASE=$1; shift ;; esac

# --- Packages --------------------------------------------------------------
sh scripts/deps.sh windows

# The Linux surfaxo-eval, for the parity tests: ./build's when there is one
# (./test.sh configures it first), else one of its own (built before the tests).
LINUX_EVAL=$ROOT/build/src/eval/surfaxo-eval
[ -f "$ROOT/build/CMakeCache.txt" ] || LINUX_EVAL=$B/linux/src/eval/surfaxo-eval

if [ $PHASE != test ]; then
# --- The libraries Debian has no MinGW package of ----------------------------
# libpng and giflib (scripts/picture_libraries.sh), once for each build, side
# by side; zlib is Debian's MinGW package.
both_libraries() {
  sh scripts/picture_libraries.sh "$DEPS" "/usr/bin/$TRIPLET-gcc-posix" "/usr/bin/$TRIPLET-ar" \
    "$LOGS/apt-source-$TRIPLET.log" &
  win64=$!
  sh scripts/picture_libraries.sh "$DEPS32" "/usr/bin/$TRIPLET32-gcc-posix" "/usr/bin/$TRIPLET32-ar" \
    "$LOGS/apt-source-$TRIPLET32.log" &
  win32=$!
  built=0
  wait $win64 || built=1
  wait $win32 || built=1
  return $built
}
stage "build: Windows' libraries (libpng, giflib)" both_libraries

# --- The Windows builds -------------------------------------------------------
cmake -S . -B "$B" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DSURFAXO_WINDOWS_DEPS="$DEPS" -DCMAKE_BUILD_TYPE=Release \
  -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF -DSURFAXO_LINUX_EVAL="$LINUX_EVAL" > "$LOGS/configure.log"
stage "build: Windows x64" cmake --build "$B" -j"$(nproc)"
fi

# --- The packages ---------------------------------------------------------------
# package BUILD TRIPLET DEPS ARCH NSIS_TARGET: the zip of one build's programs
# and its setup program, both in $B, named for the system they are for.
VERSION=$(sed -n 's/^project(Surfaxo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Windows wants a file version in four parts.
FILE_VERSION=$(echo "$VERSION.0.0.0" | cut -d. -f1-4)
package() {
  NAME=surfaxo-$VERSION-windows-$4
  P=$B/package/$NAME
  rm -rf "$P" "$B/$NAME.zip" "$B/$NAME-setup.exe"
  mkdir -p "$P/licenses"
  "$2-strip" -o "$P/surfaxo-eval.exe" "$1/src/eval/surfaxo-eval.exe"
  # The window program, in the builds that make it.
  NSIS_WINDOW=""
  if [ -f "$1/src/app/surfaxo.exe" ]; then
    "$2-strip" -o "$P/surfaxo.exe" "$1/src/app/surfaxo.exe"
    NSIS_WINDOW=-DWINDOW_PROGRAM
  fi
  cp README.md LICENSE "$P/"
  cp packaging/windows/LICENSES.txt "$P/licenses/README.txt"
  cp "$3/libpng-LICENSE" "$P/licenses/libpng.txt"
  cp "$3/giflib-COPYING" "$P/licenses/giflib.txt"
  cp /usr/share/common-licenses/GPL-3 "$P/licenses/GPL-3.txt"
  cp /usr/share/doc/libz-mingw-w64-dev/copyright "$P/licenses/zlib.txt"
  cp /usr/share/doc/mingw-w64-common/copyright "$P/licenses/mingw-w64.txt"
  (cd "$B/package" && TZ=UTC zip -qrX "../$NAME.zip" "$NAME")
  # The installer: the same files as the zip.
  # shellcheck disable=SC2086
  makensis -V2 -DVERSION="$VERSION" -DFILE_VERSION="$FILE_VERSION" -DPACKAGE="$P" \
    -DOUTFILE="$B/$NAME-setup.exe" -DTARGET="$5" $NSIS_WINDOW packaging/windows/surfaxo.nsi \
    > "$LOGS/makensis-$4.log"
}
if [ $PHASE != test ]; then
  rm -rf "$B/package"
  stage "package: Windows x64" package "$B" "$TRIPLET" "$DEPS" x86_64 amd64-unicode
fi
[ $PHASE = build ] && exit 0

# --- The Linux surfaxo-eval --------------------------------------------------------
# (LINUX_EVAL_BUILT=1: ./test.sh has built it, and is building the rest there.)
if [ -n "${LINUX_EVAL_BUILT:-}" ]; then
  :
elif [ "$LINUX_EVAL" = "$ROOT/build/src/eval/surfaxo-eval" ]; then
  cmake --build "$ROOT/build" --target surfaxo-eval -j"$(nproc)" > "$LOGS/linux-build.log"
else
  sh scripts/deps.sh
  cmake -S . -B "$B/linux" -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF > "$LOGS/linux-build.log"
  cmake --build "$B/linux" --target surfaxo-eval -j"$(nproc)" >> "$LOGS/linux-build.log"
fi

# --- The 32-bit programs, beside the tests under Wine ---------------------------
# The 32-bit Windows programs from the same sources (their tests cannot run
# here), and the engine as an i386 program under qemu-i386: its tests and
# the parity of its --json and --grid output with the x86-64 program's
# (tests/i386).
the_32_bit_programs() {
  cmake -S . -B "$B32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake" \
    -DSURFAXO_WINDOWS_DEPS="$DEPS32" -DCMAKE_BUILD_TYPE=Release \
    -DSURFAXO_GUI=OFF -DSURFAXO_BENCH=OFF > "$LOGS/configure32.log"
  stage "build: Windows i686" cmake --build "$B32" -j"$(nproc)" --target surfaxo-eval surfaxo
  stage "package: Windows i686" package "$B32" "$TRIPLET32" "$DEPS32" x86 x86-unicode
  # Both 32-bit programs import only Windows' own DLLs, as the 64-bit ones
  # (whose check is a test under Wine).
  sh tests/wine/imports_check.sh "$TRIPLET32-objdump" "$B32/src/eval/surfaxo-eval.exe" \
    "$B32/src/app/surfaxo.exe" > "$LOGS/imports32.log"
  cmake -S tests/i386 -B "$B386" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/linux-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSURFAXO_REFERENCE_EVAL="$LINUX_EVAL" > "$LOGS/configure-i386.log"
  stage "build: i386 Linux engine" cmake --build "$B386" -j"$(nproc)" > "$LOGS/build-i386.log"
  stage "test: i386 engine under qemu" ctest --test-dir "$B386" --output-on-failure -j"$(nproc)"
}
the_32_bit_programs > "$LOGS/32-bit.log" 2>&1 &
programs32=$!

# --- The tests under Wine -----------------------------------------------------
# Two sessions side by side, each with a fresh prefix and an X server of its
# own: the checks that change the prefix (its density, the installer) and
# the one that drives the window through the X server in one, the rest in
# the other. In each, one persistent wineserver, so that each test program
# starts in a tenth of a second, ended on the way out; the tests that show
# windows take turns on the display (their resource lock). Wine's menu
# builder stays off: it would copy the installer's Start-menu entry into
# this machine's own desktop menus.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
ALONE="^(window_densities|windows_installer|window_under_wine)$"
# wine_session NAME CTEST-ARGUMENTS...
wine_session() {
  export WINEPREFIX="$B/wine-$1"
  log=$LOGS/$1
  shift
  rm -rf "$WINEPREFIX"
  XVFB_PID=""
  trap 'wineserver -k 2>/dev/null; [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null' EXIT
  trap 'exit 130' INT TERM HUP
  # The screen holds the main window at 192 dots per inch (1090 x 724).
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$log-xvfb-display" > "$log-xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$log-xvfb-display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$log-xvfb-display")"
  # Wine writes to /dev/null very slowly: its output goes to files.
  /usr/lib/wine/wine64 wineboot --init > "$log-wineboot.log" 2>&1
  wineserver -w
  # Debian's Wine does not read its own fonts (fonts-wine) where they are
  # installed: copied into the prefix, "MS Sans Serif" is the 13-pixel face
  # every Windows has, not a 12-pixel stand-in.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -p
  # The first program starts Wine's services, which keep its output open: a
  # program of our own then, so that they hold a file and not a test's pipe.
  /usr/lib/wine/wine64 cmd /c ver > "$log-wine-services.log" 2>&1
  ctest --test-dir "$B" --output-on-failure -j"$(nproc)" "$@"
}
status=0
stage "test: Windows under Wine, the prefix's own checks" wine_session alone -R "$ALONE" "$@" \
  > "$LOGS/wine-alone.log" 2>&1 &
alone=$!
stage "test: Windows under Wine" wine_session main -E "$ALONE" "$@" &
main=$!
wait $main || status=1
wait $alone || status=1
cat "$LOGS/wine-alone.log"
wait $programs32 || status=1
cat "$LOGS/32-bit.log"
exit $status
