#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang and Qt (for the picture decoder), under
# AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own, and runs each for
# a short, bounded time. A crash fails the run; the input that caused it is kept in
# <build>/fuzz-artifacts. What the decoders' libraries print about broken files is dropped
# (-close_fd_mask=2); the fuzzer's and the sanitizers' reports still show.
#   TESSELLON_FUZZ_BUILD    build folder (default build-fuzz)
#   TESSELLON_FUZZ_SECONDS  time per target (default 30)
# A target's own libFuzzer options, if any, are in fuzz/<target>.options (default -max_len=4096).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TESSELLON_FUZZ_BUILD:-build-fuzz}
seconds=${TESSELLON_FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=ON -DTESSELLON_FUZZ=ON -DTESSELLON_BENCH=OFF

status=0
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  cmake --build "$build" -j "$(nproc)" --target "$target"
  # New inputs go to a working corpus in the build folder; the committed seeds stay as they are.
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts"
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  if [ -d "fuzz/corpus/$target" ]; then
    seeds=("fuzz/corpus/$target")
  fi
  options=(-max_len=4096)
  if [ -f "fuzz/$target.options" ]; then
    read -r -a options < "fuzz/$target.options"
  fi
  echo "== $target for ${seconds}s =="
  if ! "$build/fuzz/$target" -max_total_time="$seconds" "${options[@]}" -print_final_stats=1 -close_fd_mask=2 \
      -artifact_prefix="$artifacts/$target-" "$corpus" "${seeds[@]}"; then
    echo "$target found a crash; see $artifacts" >&2
    status=1
  fi
done
exit "$status"
