#!/usr/bin/env bash
# Installs what is missing, builds and starts Dado in its own installation
# root (DADO_ROOT, by default ~/.local/share/Dado) on the embedded engine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${KURS_BUILD_DIR:-build}
root=${DADO_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/Dado}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen here: run on a virtual one so the program still starts.
  echo "Ekran bulunamadı; Dado sanal ekranda (Xvfb) çalıştırılıyor."
  exec xvfb-run -a "$BUILD_DIR/kurs/main/Dado" --root "$root" "$@"
fi
exec "$BUILD_DIR/kurs/main/Dado" --root "$root" "$@"
