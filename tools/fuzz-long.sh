#!/usr/bin/env bash
# A long run of libFuzzer targets, one after the other on one core at the
# lowest priority: each target works on a copy of its seed corpus for the
# given time; then the inputs it found that reach code the seeds do not are
# merged into fuzz/corpus/<target>. Prints the run's figures (runs, time,
# corpus size before and after, what the seed corpus reaches before and
# after: libFuzzer's coverage and features). A finding ends that target's
# run; the others still run, and the script exits non-zero at the end,
# leaving the input that did it in the printed directory.
#
#   tools/fuzz-long.sh [--no-build] SECONDS TARGET...
#       (targets: tga_reader bmp_decoder region_builder bitmap_region gl_calls)
#
# --no-build uses the fuzz build as it stands: for runs started side by side,
# after one `tools/fuzz-long.sh 0 TARGET...` (or a build of the fuzz preset)
# has built them, so that two runs never build in one tree at once.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
if [ "${1:-}" = "--no-build" ]; then
  build=0
  shift
fi
if [ $# -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz-long.sh [--no-build] SECONDS TARGET..." >&2
  exit 2
fi
seconds="$1"
shift

if [ "$build" -eq 1 ]; then
  tools/bootstrap.sh fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target "${@/%/_fuzz}" -j"$(nproc)"
fi
for t in "$@"; do
  if [ ! -x "build/fuzz/bin/${t}_fuzz" ]; then
    echo "fuzz-long: no fuzzer build/fuzz/bin/${t}_fuzz (build it first, or leave out --no-build)" >&2
    exit 2
  fi
done
if [ "$seconds" -eq 0 ]; then exit 0; fi  # built, nothing to run

work="$(mktemp -d "${TMPDIR:-/tmp}/orvex-fuzz-long.XXXXXX")"
status=0

# What the seed corpus reaches: libFuzzer's coverage and features after one
# pass over it, without mutating.
seed_reach() {
  nice -n 19 "$1" -runs=0 "$2" 2>&1 | grep -E 'INITED|DONE' | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+'
}

for t in "$@"; do
  fuzzer="build/fuzz/bin/${t}_fuzz"
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  cp fuzz/corpus/"$t"/* "$work/$t/corpus/"
  before=$(find fuzz/corpus/"$t" -type f | wc -l)
  reach_before=$(seed_reach "$fuzzer" fuzz/corpus/"$t")
  echo "fuzz-long: $t for ${seconds}s from $before seed files (log: $work/$t/log)"
  start=$(date +%s)
  if ! nice -n 19 "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=30 \
      -artifact_prefix="$work/$t/artifacts/" "$work/$t/corpus" >"$work/$t/log" 2>&1; then
    echo "fuzz-long: $t FAILED; log and input in $work/$t" >&2
    tail -n 40 "$work/$t/log" >&2
    status=1
    continue
  fi
  end=$(date +%s)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
  cov=$(grep -oE 'cov: [0-9]+' "$work/$t/log" | tail -n 1)
  grown=$(find "$work/$t/corpus" -type f | wc -l)
  # Only what reaches new code joins the seed corpus.
  nice -n 19 "$fuzzer" -merge=1 fuzz/corpus/"$t" "$work/$t/corpus" >"$work/$t/merge.log" 2>&1
  after=$(find fuzz/corpus/"$t" -type f | wc -l)
  reach_after=$(seed_reach "$fuzzer" fuzz/corpus/"$t")
  echo "fuzz-long: $t: $runs runs in $((end - start)) s, no findings, final $cov;" \
       "working corpus $before -> $grown files; seed corpus $before -> $after files," \
       "reaching $reach_before -> $reach_after"
done
if [ "$status" -eq 0 ]; then rm -rf "$work"; fi
exit "$status"
