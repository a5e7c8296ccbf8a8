#!/usr/bin/env bash
# Sets up, builds and starts Tessellon.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tessellon
exec ./build/src/tessellon "$@"
