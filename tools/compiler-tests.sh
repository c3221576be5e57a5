#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, with warnings as errors,
# with GCC or clang (Debian's default compilers) in each CMake build type,
# and runs every test of each build: a build type or a compiler must not
# bring a warning or a failure of its own.
#
#   tools/compiler-tests.sh [--build-only] [COMPILER:BUILD-TYPE ...]
#
# COMPILER is gcc or clang, BUILD-TYPE Debug, Release, RelWithDebInfo or
# MinSizeRel; without one, all eight. Each is built in
# build/<compiler>-<build type>. CI runs clang:Release (tools/run-tests.sh
# tests GCC with RelWithDebInfo, tools/sanitize-tests.sh GCC with Debug).
#
# The compiled objects are kept between runs by ccache, in
# ORVEX_CACHE_DIR/ccache (default ~/.cache/orvex/ccache), which gives one
# back only for the same compiler, options and preprocessed source; it takes
# paths relative to the checkout, so that a fresh clone elsewhere finds them.
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=true
if [ "${1:-}" = --build-only ]; then
  run_tests=false
  shift
fi
builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
  for compiler in gcc clang; do
    for type in Debug Release RelWithDebInfo MinSizeRel; do builds+=("$compiler:$type"); done
  done
fi

tools/bootstrap.sh compilers
export CCACHE_DIR=${ORVEX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orvex}/ccache
export CCACHE_BASEDIR=$PWD CCACHE_MAXSIZE=2G

status=0
for build in "${builds[@]}"; do
  compiler=${build%%:*}
  type=${build#*:}
  case "$compiler" in
    gcc) cc=gcc cxx=g++ ;;
    clang) cc=clang cxx=clang++ ;;
    *) echo "compiler-tests: unknown compiler '$compiler' (gcc or clang)" >&2; exit 2 ;;
  esac
  case "$type" in
    Debug | Release | RelWithDebInfo | MinSizeRel) ;;
    *) echo "compiler-tests: unknown build type '$type'" >&2; exit 2 ;;
  esac
  dir="build/$compiler-$(echo "$type" | tr '[:upper:]' '[:lower:]')"
  echo "compiler-tests: $compiler, $type, in $dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DORVEX_WERROR=ON -DORVEX_BUILD_TESTS=ON -DORVEX_BUILD_BENCHMARKS=ON >/dev/null
  if ! cmake --build "$dir" -j"$(nproc)"; then
    echo "compiler-tests: FAILED to build with $compiler, $type" >&2
    status=1
    continue
  fi
  if $run_tests && ! ctest --test-dir "$dir" -j"$(nproc)" --output-on-failure --timeout 300; then
    echo "compiler-tests: FAILED: tests with $compiler, $type" >&2
    status=1
  fi
done
exit "$status"
