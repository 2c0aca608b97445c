#!/usr/bin/env bash
# Installs what is missing, builds, starts a private Firebird server, runs
# every test with CTest and stops the server again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${KURS_BUILD_DIR:-build}
server_dir="$PWD/$BUILD_DIR/fbserver"
trap 'scripts/fbserver.sh stop "$server_dir"' EXIT
scripts/fbserver.sh start "$server_dir"
# shellcheck disable=SC1091
. "$server_dir/env"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
