#!/usr/bin/env bash
# The Debian package on a fresh Debian 12 system: makes orvex-dev_*.deb with
# `cpack -G DEB` from the default build, installs it with apt-get into a new
# debootstrap chroot (the minimal base: dpkg and apt, no compiler, nothing of
# OpenGL), where only the package's Depends bring what it needs; then builds
# examples/consumer there against /usr, once through find_package(orvex) and
# once through pkg-config, and runs both builds' check of the starter program
# on the headless display. The chroot is removed again.
#
#   tools/debian-package-tests.sh     needs root and Debian's package mirror
#
# Kept between runs in ORVEX_CACHE_DIR (default ~/.cache/orvex): the chroot's
# base system as debootstrap made it, used again for as long as the mirror's
# signed index of bookworm (its InRelease file, from which debootstrap takes
# and checks every package) and debootstrap's version are the same; and the
# .deb files apt downloaded, which apt uses again only where they match the
# index it has just fetched (apt-get autoclean drops the outdated ones).
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=http://deb.debian.org/debian
suite=bookworm
cache=${ORVEX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvex}

say() { echo "debian-package-tests: $*"; }
[ "$(id -u)" -eq 0 ] || { say "needs root (debootstrap, chroot, mounts)"; exit 1; }
tools/bootstrap.sh program package

# cpack installs from the build, and builds all of it first.
say "building the default preset and its Debian package"
[ -f build/default/CMakeCache.txt ] ||
  cmake --preset default -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset default -j"$(nproc)"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-debian-package.XXXXXX")
dir="$work/chroot"
source tools/debian-chroot.sh
cleanup() { chroot_remove "$dir" && rm -rf "$work"; }
trap cleanup EXIT
cpack --config build/default/CPackConfig.cmake -G DEB -B "$work/package" >/dev/null
deb=$(find "$work/package" -maxdepth 1 -name 'orvex-dev_*.deb' -print -quit)
[ -n "$deb" ] || { say "FAILED: cpack made no orvex-dev_*.deb"; exit 1; }
say "  $(basename "$deb"), $(du -k "$deb" | cut -f1) kB; Depends: $(dpkg-deb -f "$deb" Depends)"

# The base system, from the cache when the mirror's index is the one it was made from.
mkdir -p "$cache/apt-archives" "$dir"
index=$(wget -qO- "$mirror/dists/$suite/InRelease" | sha256sum | cut -c1-16) ||
  { say "FAILED: the mirror's index ($mirror/dists/$suite/InRelease) cannot be read"; exit 1; }
base="$cache/chroot-$suite-$(dpkg --print-architecture)-minbase-$(debootstrap --version | awk '{print $2}')-$index.tar.gz"
if [ -f "$base" ]; then
  say "the base system from $base"
  tar -xzf "$base" --numeric-owner -C "$dir"
else
  say "debootstrap --variant=minbase $suite (the cache has no base system for the mirror's index)"
  debootstrap --variant=minbase "$suite" "$dir" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log"; say "FAILED: debootstrap"; exit 1; }
  rm -f "$cache"/chroot-*.tar.gz
  tar -czf "$base.part" --numeric-owner -C "$dir" . && mv "$base.part" "$base"
fi

mkdir -p "$dir/root/orvex/examples"
cp "$deb" "$dir/tmp/"
cp -r examples/consumer examples/hello "$dir/root/orvex/examples/"
chroot_mount "$dir"
chroot_bind "$cache/apt-archives" "$dir/var/cache/apt/archives"

cat >"$dir/root/package-test.sh" <<'EOF'
#!/bin/bash
set -euo pipefail
cd /root/orvex
say() { echo "debian-package-tests: $*"; }
export DEBIAN_FRONTEND=noninteractive
# apt-get's output, shown when it fails.
apt_get() { apt-get -y -qq "$@" >>/root/apt.log 2>&1 || { cat /root/apt.log; say "FAILED: apt-get $*"; exit 1; }; }
apt_get update
before=$(dpkg-query -W | wc -l)
say "installing CMake, make and g++ (the consumer's tools), then orvex-dev_*.deb"
apt_get install --no-install-recommends cmake make g++
tools=$(dpkg-query -W | wc -l)
apt_get install --no-install-recommends /tmp/orvex-dev_*.deb
say "  $((tools - before)) packages for the tools, $(($(dpkg-query -W | wc -l) - tools)) for orvex-dev and what it depends on"
pkg-config --exists orvex || { say "FAILED: pkg-config does not find orvex"; exit 1; }

say "examples/consumer through find_package(orvex COMPONENTS headless)"
cmake -S examples/consumer -B build/cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/cmake -j"$(nproc)" >/dev/null
build/cmake/hello_check

say "examples/consumer through pkg-config"
mkdir -p build/pkg-config
make -s -C examples/consumer O=/root/orvex/build/pkg-config -j"$(nproc)"
build/pkg-config/hello_check
apt_get autoclean
EOF
chmod +x "$dir/root/package-test.sh"
chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 /root/package-test.sh
say "all passed"
