#!/bin/sh
# Each program imports only DLLs that every Windows has: the C runtime and
# MinGW's libraries are linked in, so nothing needs to be shipped beside it
# (Wine would quietly find a zlib1.dll in the MinGW sysroot; Windows would not).
# usage: imports_check.sh OBJDUMP PROGRAM.exe...
objdump=$1
shift
# Windows' own: the kernel, the window manager, GDI, the shell, the C
# runtime every Windows carries, OpenGL and GLU, and the window program's
# common controls (the track bar) and GDI's blending (the about box).
allowed="kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll msvcrt.dll opengl32.dll glu32.dll"
allowed="$allowed comctl32.dll msimg32.dll"
status=0
for program in "$@"; do
  [ -n "$program" ] || continue  # a program this build does not make
  dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || { echo "$program: no imports found"; status=1; }
  for dll in $dlls; do
    case " $allowed " in
      *" $dll "*) ;;
      *) echo "$program imports $dll, which is not Windows' own"; status=1 ;;
    esac
  done
  echo "$program:" $dlls
done
exit $status
