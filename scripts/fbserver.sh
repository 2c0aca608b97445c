#!/usr/bin/env bash
# A private Firebird 3 server for the tests: its own root, configuration,
# security database, lock folder and loopback port, so that it never touches
# a server the machine already runs.
#   fbserver.sh start DIR   starts it and writes DIR/env (KURS_TEST_FB_* variables)
#   fbserver.sh stop DIR    stops it
# Its messages are in DIR/log/firebird3.0.log where the machine allows it.
set -euo pipefail
cmd=${1:?start|stop}
dir=$(realpath -m "${2:?folder}")

stop_server() {
  if [ -f "$dir/server.pid" ]; then
    pid=$(cat "$dir/server.pid")
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/server.pid"
  fi
}

if [ "$cmd" = stop ]; then
  stop_server
  exit 0
fi
[ "$cmd" = start ] || { echo "kullanım: $0 start|stop KLASÖR" >&2; exit 2; }

engine=$(dpkg -L firebird3.0-server-core 2>/dev/null | grep '/plugins/libEngine12.so$' | head -n 1)
[ -n "$engine" ] || { echo "HATA: firebird3.0-server-core kurulu değil." >&2; exit 1; }
fbroot=$(dirname "$(dirname "$engine")")
server=/usr/sbin/firebird
[ -x "$server" ] || { echo "HATA: $server yok (firebird3.0-server)." >&2; exit 1; }

stop_server
rm -rf "$dir"
mkdir -p "$dir/data" "$dir/lock"
# The engine finds its plugins and character sets relative to its root, so
# the root is a real copy, not links.
cp -rL "$fbroot" "$dir/root"
rm -rf "$dir/root/include"

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=${KURS_TEST_FB_PORT:-}
if [ -z "$port" ]; then
  for p in $(seq 3351 3450); do
    if port_free "$p"; then port=$p; break; fi
  done
fi
[ -n "$port" ] || { echo "HATA: test sunucusu için boş port bulunamadı." >&2; exit 1; }

cat > "$dir/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
IpcName = KURS_TEST_$port
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp
UserManager = Srp
WireCrypt = Enabled
UdfAccess = None
ExternalFileAccess = None
CONF
: > "$dir/root/databases.conf"

password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
export FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock"
if ! printf "create database '%s'; create user SYSDBA password '%s'; commit;\n" \
      "$dir/security3.fdb" "$password" | isql-fb -q -user SYSDBA > "$dir/security.log" 2>&1; then
  echo "HATA: test sunucusunun güvenlik veritabanı oluşturulamadı:" >&2
  cat "$dir/security.log" >&2
  exit 1
fi
if grep -q 'Statement failed' "$dir/security.log"; then
  echo "HATA: test sunucusunun kullanıcısı oluşturulamadı:" >&2
  cat "$dir/security.log" >&2
  exit 1
fi

# Debian's engine writes its messages to one log for the whole machine. Where
# this machine lets us, the server gets a mount view of its own in which that
# folder is DIR/log, so a failed run can show what this server said.
mkdir -p "$dir/log"
if [ -d /var/log/firebird ] && unshare -m true 2>/dev/null; then
  setsid unshare -m sh -c 'mount --bind "$1" /var/log/firebird 2>/dev/null; exec "$2"' sh "$dir/log" "$server" \
    > "$dir/server.log" 2>&1 < /dev/null &
else
  setsid "$server" > "$dir/server.log" 2>&1 < /dev/null &
fi
echo $! > "$dir/server.pid"
for _ in $(seq 1 100); do
  if ! port_free "$port"; then break; fi
  if ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null; then break; fi
  sleep 0.1
done
# Another program may have taken the port meanwhile: then ours has died or says so.
sleep 0.5
ours=yes
if command -v ss >/dev/null 2>&1; then
  # The port must be held by this server, not by another one started meanwhile.
  ss -ltnpH "sport = :$port" 2>/dev/null | grep -q "pid=$(cat "$dir/server.pid")," || ours=no
fi
if ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || grep -qi 'in use' "$dir/server.log" \
    || [ "$ours" = no ]; then
  echo "HATA: port $port başka bir program tarafından kullanılıyor; test sunucusu başlamadı:" >&2
  cat "$dir/server.log" >&2
  stop_server
  exit 1
fi
if port_free "$port"; then
  echo "HATA: Firebird test sunucusu başlamadı (port $port):" >&2
  cat "$dir/server.log" >&2
  stop_server
  exit 1
fi
chmod 0777 "$dir/data"

cat > "$dir/env" <<ENV
export KURS_TEST_FB_HOST=127.0.0.1
export KURS_TEST_FB_PORT=$port
export KURS_TEST_FB_PASSWORD=$password
export KURS_TEST_FB_DIR=$dir/data
ENV
chmod 0600 "$dir/env"
echo "Firebird test sunucusu 127.0.0.1/$port üzerinde çalışıyor."
