#!/usr/bin/env bash
# Builds the game and its tests for arm64, the phones' CPU, and runs the tests under qemu:
#   scripts/test-arm64.sh [dev] [asan]      (dev when none is named)
# Everything happens inside a Debian 12 root in build/arm64-root, made on the first run
# (a minute or two, and it needs the package archive) and reused after; the host gets
# mmdebstrap and nothing else. NEONPARK_ARM64_ROOT puts the root elsewhere; NEONPARK_JOBS
# caps the cores.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
root=${NEONPARK_ARM64_ROOT:-$repo/build/arm64-root}
jobs=${NEONPARK_JOBS:-$(nproc)}
legs=("$@")
[ ${#legs[@]} -gt 0 ] || legs=(dev)
for leg in "${legs[@]}"; do
  case "$leg" in
    dev | asan) ;;
    tsan) echo "tsan: ThreadSanitizer cannot run under qemu without binfmt; run it natively (scripts/test.sh)" >&2; exit 2 ;;
    *) echo "unknown leg '$leg': dev or asan" >&2; exit 2 ;;
  esac
done

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# The build tools, the cross toolchain, its pkg-config and sanitizer runtimes (the
# toolchain's own copies are not where an arm64 program looks) and the emulator.
root_tools=(build-essential cmake ninja-build crossbuild-essential-arm64 pkgconf:arm64
  libasan8:arm64 libubsan1:arm64 qemu-user-static)

# Runs a command inside the root as USERSPEC (uid:gid) with /proc, /dev, /sys and this
# repository mounted at their own paths, in a mount namespace of its own: the mounts end
# with the command.  in_root USERSPEC COMMAND...
in_root() {
  $sudo_cmd unshare --mount --propagation private -- /bin/sh -euc '
    root=$1 repo=$2 user=$3
    shift 3
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mkdir -p "$root$repo"
    mount --bind "$repo" "$root$repo"
    home=/root
    [ "$user" = 0:0 ] || home=/tmp
    exec chroot --userspec="$user" "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
      HOME="$home" LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive "$@"
  ' sh "$root" "$repo" "$@"
}
# The build and the tests run as whoever started this script, so build/ stays theirs.
me="$(id -u):$(id -g)"

seconds_since() { echo $(($(date +%s) - $1)); }

started=$(date +%s)
if [ ! -e "$root/.neonpark-arm64-root" ]; then
  if ! command -v mmdebstrap >/dev/null; then
    echo "installing: mmdebstrap"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends mmdebstrap
  fi
  echo "making the arm64 root in $root"
  $sudo_cmd rm -rf "$root.part"
  mkdir -p "$(dirname "$root")"
  $sudo_cmd mmdebstrap --quiet --mode=root --variant=minbase --architectures=amd64,arm64 \
    --include="$(IFS=,; echo "${root_tools[*]}")" bookworm "$root.part"
  $sudo_cmd touch "$root.part/.neonpark-arm64-root"
  $sudo_cmd rm -rf "$root"
  $sudo_cmd mv "$root.part" "$root"
fi

# The project's libraries as arm64 packages (the header-only ones, one package for every
# CPU, as they are) and the tools above; the archive is asked only when one is missing, so
# a second run needs no network.
in_root 0:0 /bin/bash -euc '
  wanted=("$@")
  missing=()
  for p in "${wanted[@]}"; do
    arch="[a-z0-9]+"
    [ "${p%:arm64}" = "$p" ] || arch="(arm64|all)"
    dpkg-query -W -f="\${Architecture} \${Status}\n" "${p%:arm64}" 2>/dev/null |
      grep -qE "^$arch install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || exit 0
  apt-get update -qq
  install=()
  for p in "${missing[@]}"; do
    if [ "${p%:arm64}" != "$p" ] &&
       apt-cache show --no-all-versions "${p%:arm64}" | grep -q "^Architecture: all"; then
      p=${p%:arm64}
    fi
    install+=("$p")
  done
  echo "installing in the arm64 root: ${install[*]}"
  apt-get install -y -qq --no-install-recommends "${install[@]}" >/dev/null
  apt-get clean
' sh "${root_tools[@]}" $(scripts/install-deps.sh --libraries | sed 's/$/:arm64/')
echo "arm64 root ready in $(seconds_since "$started") s"

for leg in "${legs[@]}"; do
  started=$(date +%s)
  in_root "$me" /bin/sh -c "cd '$repo' && cmake --preset arm64-$leg >/dev/null && cmake --build --preset arm64-$leg -j $jobs"
  echo "arm64 $leg build: $(seconds_since "$started") s"
  started=$(date +%s)
  in_root "$me" /bin/sh -c "cd '$repo' && ctest --preset arm64-$leg -j $jobs"
  echo "arm64 $leg tests: $(seconds_since "$started") s"
done
