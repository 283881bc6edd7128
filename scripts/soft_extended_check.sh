#!/bin/sh
# SoftExtended against the x87 on x86: PAIRS random operand pairs per
# operation (10^7 by default), every result compared bit for bit. Not part of
# CI (some minutes); run it after changing src/core/soft_extended.h.
#   sh scripts/soft_extended_check.sh [PAIRS [SEED]]
set -e
cd "$(dirname "$0")/.."
mkdir -p build-check
c++ -std=c++20 -O2 -Wall -Wextra -Isrc/core -Itests/core scripts/soft_extended_check.cpp \
  -o build-check/soft_extended_check
exec build-check/soft_extended_check "${1:-10000000}" "${2:-20260}"
