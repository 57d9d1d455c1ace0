#!/usr/bin/env bash
# Serves the demo promotion feed (content/promo-demo) on 127.0.0.1 and starts the game in a
# window pointed at it, so the house banner rotates and the first ad placement shows a
# house interstitial. PORT=N picks another port; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release

port="${PORT:-8765}"
feed="$PWD/content/promo-demo"
work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The lists name the feed at port 8765; on another port they are rewritten in a copy.
if [ "$port" != 8765 ]; then
  cp -r "$feed/." "$work/"
  sed -i "s#http://127.0.0.1:8765/#http://127.0.0.1:$port/#g" "$work"/*.plist
  feed="$work"
fi

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$feed" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  if curl -fsS -o /dev/null "http://127.0.0.1:$port/main.plist"; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "promo-demo: cannot serve on 127.0.0.1:$port (is the port taken? try PORT=8766)" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.1
done

# The pretend ad network stays off: its banner would take the house banner's place.
build/release/app/neonpark/neonpark --promo-url "http://127.0.0.1:$port/main.plist" --ads off "$@"
