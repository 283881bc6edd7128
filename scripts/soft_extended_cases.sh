#!/bin/sh
# Writes tests/core/soft_extended_cases.inc from the x87's results on the
# operands listed in scripts/soft_extended_cases.cpp (x86 only).
set -e
cd "$(dirname "$0")/.."
mkdir -p build-check
c++ -std=c++20 -O2 -Wall -Wextra -Isrc/core -Itests/core scripts/soft_extended_cases.cpp \
  -o build-check/soft_extended_cases
build-check/soft_extended_cases > tests/core/soft_extended_cases.inc
