#!/bin/sh
# The core's decimal printing against glibc's printf on x86: VALUES random
# values (10^6 by default), the text compared byte for byte. Not part of CI
# (several minutes: values far from 1 have expansions of thousands of digits).
#   sh scripts/decimal_printing_check.sh [VALUES [SEED]]
set -e
cd "$(dirname "$0")/.."
mkdir -p build-check
c++ -std=c++20 -O2 -Wall -Wextra -Isrc/core -Itests/core scripts/decimal_printing_check.cpp \
  src/core/decimal_printing.cpp -o build-check/decimal_printing_check
exec build-check/decimal_printing_check "${1:-1000000}" "${2:-48}"
