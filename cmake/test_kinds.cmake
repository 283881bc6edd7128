# What each test needs beyond the build, as its CTest labels, so that the
# quick loop (`ctest -L fast`) can pick the tests that need nothing and a
# parallel run (`ctest -j`) keeps apart the ones that share a screen:
#   fast     nothing: no display, server, browser or emulator; seconds
#   gui      the X display the test run provides (./test.sh starts Xvfb), or
#            a window program; with the resource lock "display" (given with
#            the label) one such test at a time, because two windows on one
#            screen without a window manager take each other's focus
#   wayland  a Weston of its own
#   browser  headless Chromium, or the browser build under node
#   ports    an emulator (qemu-user) or a build for another processor
#   wine     the Windows programs under Wine (scripts/windows.sh)
# SURFAXO_TEST_KIND is the kind of a test that names none: fast in the
# native build, wine in the Windows build, ports in the other processors'
# builds. A test of another kind in such a build carries both labels.
#
#   surfaxo_test_needs(KIND TEST...)       labels tests already added
#   surfaxo_test_properties(KIND VARIABLE)  the same as a PROPERTIES list
#                                           (for gtest_discover_tests)
#   surfaxo_test_kind(VARIABLE ARGS...)     reads "NEEDS KIND" from a helper's
#                                           arguments, the rest into VARIABLE_ARGS
if(NOT DEFINED SURFAXO_TEST_KIND)
  set(SURFAXO_TEST_KIND fast)
endif()

# The labels of a test of KIND, as a list.
function(surfaxo_test_labels kind variable)
  set(labels ${kind})
  if(NOT SURFAXO_TEST_KIND STREQUAL "fast" AND NOT kind STREQUAL SURFAXO_TEST_KIND)
    list(PREPEND labels ${SURFAXO_TEST_KIND})
  endif()
  set(${variable} "${labels}" PARENT_SCOPE)
endfunction()

function(surfaxo_test_properties kind variable)
  surfaxo_test_labels(${kind} labels)
  # gtest_discover_tests takes a list value with "\;" between its items.
  string(REPLACE ";" "\\;" labels "${labels}")
  set(properties LABELS "${labels}")
  if(kind STREQUAL "gui")
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  set(${variable} "${properties}" PARENT_SCOPE)
endfunction()

function(surfaxo_test_needs kind)
  surfaxo_test_labels(${kind} labels)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS ${labels})
  if(kind STREQUAL "gui")
    set_property(TEST ${ARGN} APPEND PROPERTY RESOURCE_LOCK display)
  endif()
endfunction()

macro(surfaxo_test_kind variable)
  cmake_parse_arguments(${variable}_PARSED "" "NEEDS" "" ${ARGN})
  set(${variable} ${SURFAXO_TEST_KIND})
  if(${variable}_PARSED_NEEDS)
    set(${variable} ${${variable}_PARSED_NEEDS})
  endif()
  set(${variable}_ARGS ${${variable}_PARSED_UNPARSED_ARGUMENTS})
endmacro()
