#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests and the scenarios
# (dev build), then the same under AddressSanitizer + UndefinedBehaviorSanitizer, the
# threaded parts under ThreadSanitizer, and the fuzz targets for a short while each (the
# fuzz preset's NEONPARK_FUZZ_SECONDS). NEONPARK_QUICK=1 runs the dev build only.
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
  scripts/build.sh fuzz
  ctest --preset fuzz
fi
