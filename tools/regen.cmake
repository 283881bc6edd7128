# Writes every generated file that the repository keeps, each from its
# generator (cmake --build build --target regen). A generator that fails
# stops the run and leaves its file as it was.
#   -DSOURCE=the repository  -DPYTHON=a python3 with mpmath
#   -DSOFT_EXTENDED_CASES=the built tools/soft_extended_cases.cpp

# generate(OUTPUT COMMAND...): the command's output, relative to SOURCE.
function(generate output)
  set(temporary ${SOURCE}/${output}.new)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE} OUTPUT_FILE ${temporary}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${temporary})
    message(FATAL_ERROR "${output}: its generator failed (${status})")
  endif()
  file(RENAME ${temporary} ${SOURCE}/${output})
  message(STATUS "wrote ${output}")
endfunction()

# The correctly rounded functions' constants and tables, from mpmath.
generate(src/core/exact_math_tables.h ${PYTHON} scripts/exact_math_tables.py)
# The decimal numbers the parser's conversion is tested on, with their
# nearest Extended, from exact rational arithmetic.
generate(tests/core/decimal_reference.inc ${PYTHON} scripts/math_reference.py numbers)
# SoftExtended's edge cases with the x87's own results.
generate(tests/core/soft_extended_cases.inc ${SOFT_EXTENDED_CASES})
# The wide arithmetic's cases, computed with Python's integers.
generate(tests/core/wide_fraction_cases.inc ${PYTHON} scripts/wide_fraction_cases.py)
