# What differs between the Linux build and the Windows one (cross-built with
# cmake/mingw-w64-x86_64.cmake), each decided here once; the folders' own
# CMakeLists.txt use the names set here.
#
#   SURFAXO_SYSTEM        posix | windows: the subfolder of src/render and
#                         src/eval whose files talk to the system, as
#                         ${SURFAXO_SYSTEM}/NAME_${SURFAXO_SYSTEM}.cpp
#   SURFAXO_DEBIAN_PACKAGE     the manual pages, the copyright file and the .deb
#   surfaxo_add_gtest(TARGET [NEEDS KIND] [PROPERTIES ...])  registers a
#                         GoogleTest program with CTest, labelled by what it
#                         needs (cmake/test_kinds.cmake)
#   surfaxo_add_manifest(TARGET)  Windows: the application manifest into a program
#
# Every part that calls GL links OpenGL::OpenGL and, for GLU, OpenGL::GLU.
#
# The browser build (Emscripten, scripts/web.sh) is a third case: it builds
# the engine, the scene, the toolkit on the page and the window program, and
# the handler tests, which run under node.

include(${CMAKE_CURRENT_LIST_DIR}/test_kinds.cmake)

if(EMSCRIPTEN AND NOT SURFAXO_TEXT_ONLY)
  set(SURFAXO_SYSTEM web)
  set(SURFAXO_DEBIAN_PACKAGE OFF)
  # The handlers throw (an overflow ends in the error box): Emscripten leaves
  # exceptions out unless asked. WebAssembly's own, as in the ports: its
  # exceptions cost nothing until one is thrown, where Emscripten's call out
  # to JavaScript at each call that may throw (the module 24 KB and the page
  # 47 KB bigger, its first clear a millisecond or two later).
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
  # WebGL comes with Emscripten's own libraries: the GL targets name nothing.
  add_library(OpenGL::OpenGL INTERFACE IMPORTED)
  add_library(OpenGL::GLU INTERFACE IMPORTED)

  find_program(SURFAXO_NODE NAMES node nodejs REQUIRED)
  # GoogleTest from Debian's own sources (package googletest), as for Windows.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES CXX_STANDARD 20)
  # A test program is a script with its WebAssembly inside, run by node; its
  # exit code is main's.
  set(SURFAXO_TEST_KIND browser)
  function(surfaxo_add_gtest target)
    surfaxo_test_kind(kind ${ARGN})
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    add_test(NAME ${target} COMMAND ${SURFAXO_NODE} $<TARGET_FILE:${target}>)
    surfaxo_test_needs(${kind} ${target})
  endfunction()
elseif(WIN32)
  set(SURFAXO_SYSTEM windows)
  set(SURFAXO_DEBIAN_PACKAGE OFF)

  # Debian's hardening flags are for ELF (-z relro, -z now); the stack
  # protector and _FORTIFY_SOURCE would need MinGW's libssp. The PE image's
  # own guards (ASLR with high entropy, DEP) are binutils' defaults.
  if(SURFAXO_SANITIZE)
    message(FATAL_ERROR "The sanitizers are not available for the Windows build")
  endif()

  # Windows' own opengl32.dll (GL 1.1 and WGL) and glu32.dll.
  add_library(OpenGL::OpenGL INTERFACE IMPORTED)
  set_target_properties(OpenGL::OpenGL PROPERTIES INTERFACE_LINK_LIBRARIES opengl32)
  add_library(OpenGL::GLU INTERFACE IMPORTED)
  set_target_properties(OpenGL::GLU PROPERTIES INTERFACE_LINK_LIBRARIES glu32)

  # GoogleTest has no MinGW package: built from Debian's own sources
  # (package googletest), into the test programs statically.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES CXX_STANDARD 20)

  # On 32-bit Windows a callback or an entry point fetched at run time with
  # the wrong calling convention compiles and then crashes: every one is
  # declared with its convention (CALLBACK, WINAPI, APIENTRY), and a cast
  # that could hide a mismatch fails the build. A fetched entry point gets
  # its declared type in one cast through void (*)(), which says so.
  add_compile_options(-Werror=cast-function-type -Werror=conditionally-supported)

  # The application manifest (packaging/windows/surfaxo.manifest): each
  # program that shows or makes windows carries it as a resource, compiled
  # by windres. Its version has Windows' four parts.
  enable_language(RC)
  set(SURFAXO_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
  set(SURFAXO_MANIFEST ${CMAKE_BINARY_DIR}/manifest/surfaxo.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/surfaxo.manifest ${SURFAXO_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/surfaxo_manifest.rc.in
                 ${CMAKE_BINARY_DIR}/manifest/surfaxo_manifest.rc @ONLY)
  function(surfaxo_add_manifest target)
    set(rc ${CMAKE_BINARY_DIR}/manifest/surfaxo_manifest.rc)
    target_sources(${target} PRIVATE ${rc})
    set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} PROPERTY OBJECT_DEPENDS ${SURFAXO_MANIFEST})
  endfunction()
  # Each test program runs as one Wine process: a process per test case would
  # take a minute where one per program takes seconds.
  set(SURFAXO_TEST_KIND wine)
  function(surfaxo_add_gtest target)
    surfaxo_test_kind(kind ${ARGN})
    cmake_parse_arguments(ARG "" "" "PROPERTIES" ${kind_ARGS})
    add_test(NAME ${target} COMMAND ${target})
    if(ARG_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${ARG_PROPERTIES})
    endif()
    surfaxo_test_needs(${kind} ${target})
  endfunction()
elseif(SURFAXO_TEXT_ONLY)
  # The ports (arm64 under qemu-user, WebAssembly under node): no GL, no
  # package; GoogleTest built from Debian's sources for the target, each test
  # program one CTest test run through CMAKE_CROSSCOMPILING_EMULATOR.
  set(SURFAXO_SYSTEM posix)
  set(SURFAXO_DEBIAN_PACKAGE OFF)
  # The picture libraries cross-built for the target, when given.
  if(SURFAXO_PICTURE_DEPS)
    list(APPEND CMAKE_FIND_ROOT_PATH ${SURFAXO_PICTURE_DEPS})
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # Programs for node: the WebAssembly inside the .js (node 20 cannot fetch
    # a .wasm beside it from a file path), the host's files and standard
    # streams as they are, and the output flushed when main returns.
    add_link_options(-sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    # The engine throws (EOverflow, which surfaxo-eval reports): exceptions
    # as WebAssembly's own, which emscripten leaves off by default.
    add_compile_options(-fwasm-exceptions)
    add_link_options(-fwasm-exceptions)
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set_target_properties(gtest gtest_main PROPERTIES CXX_STANDARD 20)
  set(SURFAXO_TEST_KIND ports)
  function(surfaxo_add_gtest target)
    surfaxo_test_kind(kind ${ARGN})
    add_test(NAME ${target} COMMAND ${target})
    surfaxo_test_needs(${kind} ${target})
  endfunction()
else()
  set(SURFAXO_SYSTEM posix)
  set(SURFAXO_DEBIAN_PACKAGE ON)

  if(SURFAXO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  else()
    # Debian's hardening flags (dpkg-buildflags with hardening=+all), which the
    # package's checks expect of every binary.
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()

  # OpenGL::OpenGL is the vendor-neutral GL library, for the window's context
  # (made through GLX or EGL by Qt's platform plugin). surfaxo-eval's pictures
  # need no GL.
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)

  find_package(GTest REQUIRED)
  include(GoogleTest)
  # Each test case one CTest test, labelled by what it needs.
  function(surfaxo_add_gtest target)
    surfaxo_test_kind(kind ${ARGN})
    surfaxo_test_properties(${kind} properties)
    # A second PROPERTIES adds to the first.
    gtest_discover_tests(${target} ${kind_ARGS} PROPERTIES ${properties})
  endfunction()
endif()
