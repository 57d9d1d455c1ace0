#!/usr/bin/env bash
# The kill campaign (not part of CI; it runs for a while): SIGKILLs the game mid-play, at
# every write and sync of the record store and at random moments, until 10,000 kills by
# default, and checks after each kill that the store opens in the game and holds a valid state.
#   scripts/kill-campaign.sh [--kills N] [--jobs N] [--seed N]
# Uses the dev build (scripts/build.sh dev); prints "N kills mid-play ... 0 corrupt" at the
# end and exits 1 if any store was found corrupt.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/dev/app/neonpark/neonpark
[ -x "$game" ] || scripts/build.sh dev
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy of the game, so a rebuild meanwhile does not pull it away mid-campaign.
cp "$game" "$work/neonpark"
game="$work/neonpark"
shim="$work/killshim.so"
cc -shared -fPIC -O2 -Wall -Wextra -o "$shim" scripts/kill-campaign/killshim.c -ldl
python3 scripts/kill-campaign/campaign.py --game "$game" --shim "$shim" "$@"
