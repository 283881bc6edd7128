#!/bin/sh
# Cross-builds the libraries surfaxo-eval writes its pictures with, for a
# system Debian has no packages of them for: libpng and giflib, and where
# asked zlib's deflate and inflate, which libpng uses (MinGW has Debian's own
# zlib). From Debian's source packages,
# through a private deb-src list (the system's own sources stay as they
# are), built with the given compiler into DEPS/lib and DEPS/include, with
# their licences beside. The stamp DEPS/stamp names the versions: a new
# Debian version builds them again, the same ones are kept.
#
#   sh scripts/picture_libraries.sh DEPS CC AR LOG [zlib] [CFLAGS...]
#
# windows.sh (MinGW) and ports.sh (arm64, WebAssembly) call it.
set -e
DEPS_OUT=$1 CC=$2 AR=$3 LOG=$4
shift 4
# The sources are fetched from inside their folder: the log by its full path.
case $LOG in /*) ;; *) LOG=$PWD/$LOG ;; esac
PACKAGES="giflib libpng1.6"
if [ "$1" = zlib ]; then
  PACKAGES="$PACKAGES zlib"
  shift
fi
CFLAGS="-O2 -DNDEBUG $*"
versions=$(apt-cache policy libpng-dev libgif-dev zlib1g-dev | grep Candidate | tr -d ' \n')
versions="$versions $PACKAGES $CFLAGS"
[ "$(cat "$DEPS_OUT/stamp" 2>/dev/null)" = "$versions" ] && exit 0

S=$DEPS_OUT-src
rm -rf "$S" "$DEPS_OUT"
mkdir -p "$S/apt/lists/partial" "$S/apt/cache/archives/partial" "$DEPS_OUT/include" "$DEPS_OUT/lib"
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$S/apt/src.sources"
O="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$S/apt -o Dir::State::Lists=$S/apt/lists -o Dir::Cache=$S/apt/cache -o APT::Sandbox::User=root"
# shellcheck disable=SC2086
apt-get $O update -qq
# The newest version first (a security update); a mirror may lack its
# source, and then the release's own is taken.
: > "$LOG"
for package in $PACKAGES; do
  # shellcheck disable=SC2086
  (cd "$S" && { apt-get $O source -qq "$package" || apt-get $O source -qq "$package/bookworm"; } \
    >> "$LOG" 2>&1)
done

# compile LIBRARY FILES...: the C files into DEPS/lib/LIBRARY.a.
compile() {
  library=$1
  shift
  for f in "$@"; do
    # shellcheck disable=SC2086
    $CC $CFLAGS -I"$DEPS_OUT/include" -c "$f.c" -o "$f.o"
  done
  rm -f "$DEPS_OUT/lib/$library.a"
  "$AR" rcs "$DEPS_OUT/lib/$library.a" ./*.o
}

if [ -n "$(ls -d "$S"/zlib-*/ 2>/dev/null)" ]; then
  cd "$S"/zlib-*/
  compile libz adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil
  cp zlib.h zconf.h "$DEPS_OUT/include/"
  sed -n '/^Copyright/,$p' README > "$DEPS_OUT/zlib-LICENSE"
  cd - > /dev/null
fi

# libpng: its prebuilt configuration header, the library's own C files, no
# processor-specific filters (their files are not built).
cd "$S"/libpng1.6-*/
cp scripts/pnglibconf.h.prebuilt pnglibconf.h
CFLAGS="$CFLAGS -DPNG_ARM_NEON_OPT=0 -DPNG_POWERPC_VSX_OPT=0"
compile libpng16 png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
  pngtrans pngwio pngwrite pngwtran pngwutil
cp png.h pngconf.h pnglibconf.h "$DEPS_OUT/include/"
cp LICENSE "$DEPS_OUT/libpng-LICENSE"
cd - > /dev/null

# giflib: the library's files, not its tools.
cd "$S"/giflib-*/
compile libgif dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray
cp gif_lib.h "$DEPS_OUT/include/"
cp COPYING "$DEPS_OUT/giflib-COPYING"
cd - > /dev/null

echo "$versions" > "$DEPS_OUT/stamp"
