#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window (extra arguments go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
exec build/release/app/neonpark/neonpark "$@"
