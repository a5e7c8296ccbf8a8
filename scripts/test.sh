#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build with its tests (BUILD_TESTING, warnings as
# errors), a short fuzz run of the file readers, then the core tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
jobs=$(nproc)

echo "== build and test =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSELLON_WERROR=ON -DBUILD_TESTING=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the Debian package =="
packaging/check-package.sh build

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing the file readers (bounded) =="
  scripts/fuzz.sh
fi

echo "== core tests under ASan + UBSan, no Qt on the include path =="
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
  -DTESSELLON_CORE_ONLY=ON -DTESSELLON_SANITIZE=ON -DTESSELLON_WERROR=ON -DTESSELLON_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
