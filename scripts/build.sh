#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${KURS_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    || { echo "HATA: CMake yapılandırması başarısız." >&2; exit 1; }
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" || { echo "HATA: derleme başarısız." >&2; exit 1; }
