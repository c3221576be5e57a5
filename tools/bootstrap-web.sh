#!/usr/bin/env bash
# The browser build's needs inside the tree, after `tools/bootstrap.sh web`
# has installed its Debian packages (which runs this script):
#
#   build/web-deps/prefix   pixman built for WebAssembly with emscripten, from
#                           Debian's source package; the web preset links it
#   tests/web/node_modules  puppeteer-core for the browser tests, as the lock
#                           file pins it (npm ci)
#
# Each is made only when it is missing or out of date, so running this again
# costs a few checks. Fetching the source package needs a deb-src entry; where
# apt has none, one is added for the Debian archive that apt already uses.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

say() { echo "bootstrap: $*"; }
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# emscripten's optimiser (used from -O2 on) loads the Node module acorn from
# Debian's module directory, which a Node.js that did not come from Debian
# does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- a deb-src entry for the Debian archive --------------------------------------

# The Debian archive's entries of a deb822 .sources file, as deb-src entries.
deb822_sources() {
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
  {
    n = split($0, line, "\n"); types = 0; debian = 0; disabled = 0
    for (i = 1; i <= n; i++) {
      if (line[i] ~ /^Types:/ && line[i] ~ /[ \t]deb([ \t]|$)/) types = i
      if (line[i] ~ /^URIs:/ && line[i] ~ /\/debian(-security)?\/?([ \t]|$)/) debian = 1
      if (line[i] ~ /^Enabled:[ \t]*[Nn]o/) disabled = 1
    }
    if (!types || !debian || disabled) next
    line[types] = "Types: deb-src"; out = ""
    for (i = 1; i <= n; i++) out = out line[i] "\n"
    printf "%s\n", out
  }' "$@"
}

# The Debian archive's lines of a one-line .list file, as deb-src lines.
one_line_sources() {
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]*\/debian(-security)?\/?[[:space:]])/deb-src\1/p' "$@"
}

ensure_deb_src() {
  apt-cache showsrc pixman >/dev/null 2>&1 && return 0
  local dir=/etc/apt/sources.list.d lists=() sources=() f
  for f in /etc/apt/sources.list "$dir"/*.list; do
    [ -f "$f" ] && [ "$(basename "$f")" != orvex-deb-src.list ] && lists+=("$f")
  done
  for f in "$dir"/*.sources; do
    [ -f "$f" ] && [ "$(basename "$f")" != orvex-deb-src.sources ] && sources+=("$f")
  done
  local added=false text
  if [ ${#sources[@]} -gt 0 ]; then
    text=$(deb822_sources "${sources[@]}")
    if [ -n "$text" ]; then
      printf '%s\n' "$text" | "${sudo_cmd[@]}" tee "$dir/orvex-deb-src.sources" >/dev/null
      added=true
    fi
  fi
  if [ ${#lists[@]} -gt 0 ]; then
    text=$(one_line_sources "${lists[@]}")
    if [ -n "$text" ]; then
      printf '%s\n' "$text" | "${sudo_cmd[@]}" tee "$dir/orvex-deb-src.list" >/dev/null
      added=true
    fi
  fi
  $added || { say "no Debian archive is configured for apt, so no deb-src entry can be added for pixman" >&2; exit 1; }
  say "added deb-src entries for the Debian archive ($dir/orvex-deb-src.*)"
  "${sudo_cmd[@]}" apt-get update -qq
  apt-cache showsrc pixman >/dev/null 2>&1 || { say "apt still finds no source package of pixman" >&2; exit 1; }
}

# ---- pixman for WebAssembly --------------------------------------------------------

deps=$root/build/web-deps
prefix=$deps/prefix

pixman_ready() {
  [ -f "$prefix/lib/libpixman-1.a" ] && [ -f "$prefix/include/pixman-1/pixman.h" ] &&
    grep -qxF "prefix=$prefix" "$prefix/lib/pkgconfig/pixman-1.pc" 2>/dev/null
}

# The SHA-256 sum that the source package's .dsc gives for a file of it.
dsc_sha256() {
  local dsc=$1 file=$2
  awk -v file="$file" '/^Checksums-Sha256:/ { in_list = 1; next }
                       /^[^ ]/ { in_list = 0 }
                       in_list && $3 == file { print $1 }' "$dsc"
}

build_pixman() {
  local start=$SECONDS source=$deps/source
  ensure_deb_src
  rm -rf "$source" "$prefix"
  mkdir -p "$source"
  say "fetching pixman's source package"
  # Only the upstream tarball is used: the Debian changes concern packaging.
  # apt fails when a part of the package (its Debian diff) cannot be fetched,
  # so the tarball itself is checked, against the package's description.
  (cd "$source" && apt-get source --download-only pixman >"$source/fetch.log" 2>&1) || true
  local dsc tarball sum
  dsc=$(find "$source" -maxdepth 1 -name 'pixman_*.dsc' | head -n1)
  tarball=$(find "$source" -maxdepth 1 -name 'pixman_*.orig.tar.*' | head -n1)
  if [ -z "$dsc" ] || [ -z "$tarball" ]; then
    cat "$source/fetch.log" >&2
    say "pixman's source package could not be fetched" >&2
    exit 1
  fi
  sum=$(dsc_sha256 "$dsc" "$(basename "$tarball")")
  if [ -z "$sum" ] || [ "$(sha256sum "$tarball" | cut -d' ' -f1)" != "$sum" ]; then
    say "$(basename "$tarball") does not match the checksum in $(basename "$dsc")" >&2
    exit 1
  fi
  tar -xf "$tarball" -C "$source"
  local src
  src=$(find "$source" -mindepth 1 -maxdepth 1 -type d -name 'pixman-*' | head -n1)
  say "building pixman $(basename "$src" | sed 's/^pixman-//') for WebAssembly (log: $source/build.log)"
  # Plain C: emscripten has none of the SIMD instruction sets pixman's fast
  # paths are written for, nor OpenMP; the static library alone is built.
  if ! (
    cd "$src"
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
      --disable-shared --enable-static --disable-openmp --disable-gtk --disable-libpng \
      --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
      --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
      --disable-mips-dspr2 --disable-gcc-inline-asm CFLAGS=-O2
    emmake make -C pixman -j"$(nproc)" install
    emmake make install-pkgconfigDATA
  ) >"$source/build.log" 2>&1; then
    tail -n 30 "$source/build.log" >&2
    say "building pixman for WebAssembly failed" >&2
    exit 1
  fi
  pixman_ready || { say "pixman's build left no library in $prefix" >&2; exit 1; }
  say "pixman for WebAssembly is in $prefix ($((SECONDS - start)) s)"
}

if pixman_ready; then
  say "pixman for WebAssembly is in $prefix"
else
  build_pixman
fi

# ---- puppeteer-core ----------------------------------------------------------------

web_tests=$root/tests/web
stamp=$web_tests/node_modules/.installed-lock-sha256
lock_sum=$(sha256sum "$web_tests/package-lock.json" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lock_sum" ]; then
  say "the browser tests' Node modules are installed"
else
  start=$SECONDS
  say "installing the browser tests' Node modules (npm ci in tests/web)"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock_sum" >"$stamp"
  say "Node modules installed ($((SECONDS - start)) s)"
fi
