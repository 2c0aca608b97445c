#!/usr/bin/env bash
# Installs, only when missing, every Debian package the project needs to build,
# run and test. Safe to run again: with everything present it only checks.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-multimedia-dev qt6-webengine-dev
  libgl-dev qt6-translations-l10n
  firebird-dev firebird3.0-server-core firebird3.0-server firebird3.0-utils
  zlib1g-dev libjpeg-dev libcurl4-openssl-dev qtkeychain-qt6-dev
  python3-aiosmtpd openssl
  libfreexl-dev libminizip-dev libxlsxwriter-dev python3-openpyxl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2 fonts-liberation fonts-urw-base35
  xdg-utils poppler-utils
  python3 xdotool openbox x11-xkb-utils x11-utils imagemagick
  universal-ctags
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Eksik paketler kuruluyor: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "HATA: paket kurmak için root ya da sudo gerekli." >&2; exit 1; }
  SUDO="sudo"
fi

# The server package asks for a SYSDBA password of the machine's own server.
# The project never uses that server (the tests start a private one), so it
# gets a random password that nobody needs to know.
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q 'installed$'; then
  sysdba=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
  printf 'firebird3.0-server shared/firebird/enabled boolean false\nfirebird3.0-server shared/firebird/sysdba_password/first_install password %s\n' \
    "$sysdba" | $SUDO debconf-set-selections
fi

# Keep package scripts from starting services during installation.
policy=/usr/sbin/policy-rc.d
added_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod +x "$policy"
  added_policy=1
fi
cleanup() { [ $added_policy -eq 1 ] && $SUDO rm -f "$policy"; return 0; }
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "Paket listesi yenileniyor..."
  $SUDO apt-get update -q || { echo "HATA: apt-get update başarısız." >&2; exit 1; }
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" \
    || { echo "HATA: paketler kurulamadı: ${missing[*]}" >&2; exit 1; }
fi

# Some package scripts start the server anyway; never leave it running.
if pgrep -x firebird >/dev/null 2>&1 || pgrep -f '/usr/sbin/firebird' >/dev/null 2>&1; then
  $SUDO pkill -f '/usr/sbin/firebird' || true
fi
exit 0
