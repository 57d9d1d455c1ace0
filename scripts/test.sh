#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests and the scenarios
# (dev build), then the same under AddressSanitizer + UndefinedBehaviorSanitizer, and the
# threaded parts under ThreadSanitizer. NEONPARK_QUICK=1 runs the dev build only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dev
ctest --preset dev
if [ "${NEONPARK_QUICK:-0}" != "1" ]; then
  scripts/build.sh asan
  ctest --preset asan
  scripts/build.sh tsan
  ctest --preset tsan -L threads
fi
