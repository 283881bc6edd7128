# What Debian asks of a package besides the programs: the copyright file
# (made from LICENSE), the changelog and the manual pages, compressed without
# time stamps. surfaxo-eval's manual page is its --help and --version.
set(SURFAXO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/surfaxo)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE SURFAXO_LICENSE)
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" SURFAXO_LICENSE_TERMS "${SURFAXO_LICENSE}")
string(STRIP "${SURFAXO_LICENSE_TERMS}" SURFAXO_LICENSE_TERMS)
string(REGEX REPLACE "\n\n" "\n.\n" SURFAXO_LICENSE_TERMS "${SURFAXO_LICENSE_TERMS}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" SURFAXO_LICENSE_TERMS "\n${SURFAXO_LICENSE_TERMS}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${SURFAXO_DOC_DIR})

find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man REQUIRED)
set(SURFAXO_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT changelog.gz
  COMMAND sh -c "${GZIP} -9nc '${PROJECT_SOURCE_DIR}/packaging/debian/changelog' > changelog.gz"
  DEPENDS packaging/debian/changelog VERBATIM)
# help2man makes the "Exit status:" list of --help a subsection of OPTIONS;
# it is the page's EXIT STATUS section. The build fails if that section or the
# SYNOPSIS (from the "Usage:" and "or:" lines) goes missing.
add_custom_command(OUTPUT surfaxo-eval.1.gz
  COMMAND ${HELP2MAN} --no-info --section=1
          "--name=evaluate expressions, export points and draw surfaces without a window"
          --include=${PROJECT_SOURCE_DIR}/packaging/surfaxo-eval.h2m
          --output=surfaxo-eval.1.h2m $<TARGET_FILE:surfaxo-eval>
  COMMAND sed -i "s/^\\.SS \"Exit status:\"$/.SH \"EXIT STATUS\"/" surfaxo-eval.1.h2m
  COMMAND grep -q "^\\.SH \"EXIT STATUS\"$" surfaxo-eval.1.h2m
  COMMAND grep -q "^\\.SH SYNOPSIS$" surfaxo-eval.1.h2m
  COMMAND ${CMAKE_COMMAND} -E rename surfaxo-eval.1.h2m surfaxo-eval.1
  COMMAND ${GZIP} -9nkf surfaxo-eval.1
  DEPENDS surfaxo-eval packaging/surfaxo-eval.h2m VERBATIM)
list(APPEND SURFAXO_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/surfaxo-eval.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${SURFAXO_DOC_DIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/surfaxo-eval.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(SURFAXO_GUI)
  add_custom_command(OUTPUT surfaxo.1.gz
    COMMAND sh -c "${GZIP} -9nc '${PROJECT_SOURCE_DIR}/packaging/surfaxo.1' > surfaxo.1.gz"
    DEPENDS packaging/surfaxo.1 VERBATIM)
  list(APPEND SURFAXO_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/surfaxo.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/surfaxo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(package_docs ALL DEPENDS ${SURFAXO_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME surfaxo)
set(CPACK_PACKAGE_VENDOR "Surfaxo developers")
set(CPACK_PACKAGE_CONTACT "Surfaxo developers <surfaxo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plots Z = f(X, Y) as a spinning 3D cloud of coloured points")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Surfaxo draws a function of two variables, Z = f(X, Y), typed as an expression,
as a spinning three-dimensional cloud of coloured points, in a Qt 6 window
drawn with OpenGL, on X11 or Wayland. surfaxo-eval evaluates expressions in
the same 80-bit precision, prints the sampled points as CSV or PLY, and with
no display and no OpenGL draws PNG pictures of the surface and films of its
spin as looping GIF animations, the same bytes on every system, and writes
self-contained web pages that draw it with WebGL, to turn with the mouse or a
finger.")
# The libraries the programs link to (dpkg-shlibdeps), plus what the window
# only loads at run time: Mesa's drivers and EGL (through which Qt draws on
# Wayland), and Qt's X11 platform plugin, which Qt's own packages merely
# recommend. surfaxo-eval draws its pictures itself and needs none of them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(SURFAXO_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0, qt6-qpa-plugins, fonts-dejavu-extra")
  # On a Wayland desktop the window runs natively with Qt's Wayland platform,
  # and through XWayland without it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()
# Debug information stays in the build; the package gets lean binaries.
set(CPACK_STRIP_FILES ON)
include(CPack)
