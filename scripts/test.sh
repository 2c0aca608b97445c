#!/usr/bin/env bash
# Installs what is missing, builds, starts a private Firebird server, runs
# every test with CTest and stops the server again. Ends by telling how long
# the install, the build and the tests took.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/install-deps.sh
installed=$SECONDS
scripts/build.sh
built=$SECONDS
BUILD_DIR=${KURS_BUILD_DIR:-build}
server_dir="$PWD/$BUILD_DIR/fbserver"
report_times() {
  local ended=$SECONDS
  echo "Süreler: kurulum $((installed - started)) sn, derleme $((built - installed)) sn, testler $((ended - built)) sn."
}
trap 'scripts/fbserver.sh stop "$server_dir"; report_times' EXIT
scripts/fbserver.sh start "$server_dir"
# shellcheck disable=SC1091
. "$server_dir/env"
server_log="$server_dir/log/firebird3.0.log"
if ! ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600; then
  if [ -s "$server_log" ]; then
    echo "Firebird test sunucusunun günlüğü ($server_log), son satırlar:"
    tail -n 40 "$server_log"
  fi
  exit 1
fi
