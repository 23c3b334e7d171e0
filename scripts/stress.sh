#!/usr/bin/env bash
# The test command's suites again and again with every core kept busy: the ctest runs of the
# optimised and the sanitizer builds that test.sh makes, RUNS times in a row (10 unless given),
# each core running a busy loop meanwhile, stopping at the first failure. A test that reads at
# whatever moment a timer lands on fails here sooner or later. Not part of the test command: it
# takes some twenty minutes.
#   scripts/stress.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" # where the presets are
runs=${1:-10}
[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || export LC_CTYPE=C.UTF-8
"$root/scripts/install-deps.sh" --tests
jobs=$(nproc)
presets=(optimised sanitizers)
declare -A folder=([optimised]=build/ci [sanitizers]=build/sanitize)

for preset in "${presets[@]}"; do
    echo "== building the preset $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" -- --quiet
done

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
busy=()
cleanup() {
    local pid
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

for ((core = 0; core < jobs; ++core)); do
    bash -c 'while :; do :; done' &
    busy+=("$!")
done
echo "== $jobs busy loops, one a core; $runs runs of the suites"

for ((run = 1; run <= runs; ++run)); do
    for preset in "${presets[@]}"; do
        log="$root/${folder[$preset]}/stress.log"
        start=$SECONDS
        if ! ctest --preset "$preset" -j "$jobs" >"$log" 2>&1; then
            grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log"
            echo "run $run of $runs: $preset failed (all of it is in ${log#"$root"/})"
            exit 1
        fi
        echo "run $run of $runs: $preset: $(grep -E '^[0-9]+% tests passed' "$log")" \
            "in $((SECONDS - start)) s"
    done
done
echo "every run passed: $runs in a row, each core busy"
