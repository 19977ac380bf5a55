#!/usr/bin/env bash
# Repeats the test suite of one or more existing builds (made by
# scripts/run-tests.sh) under load, to show that no test depends on the
# machine's speed: every round runs each build's ctest pinned to the chosen
# cores, beside as many busy processes as there are cores, and prints whether
# it passed and how long it took; the end gives the tally.
#
#   scripts/stress-tests.sh [-n rounds] [-c cores] [-s | -S seed] [build folder...] [-- ctest options]
#
# -n rounds   rounds to run (default 20)
# -c cores    the cores, as taskset takes them (default: the last two)
# -s          shaken rounds: each round sets VALTRIX_SHAKE_SEED to a new seed,
#             so that the application's asynchronous points take seeded
#             delays (core/Shake.h; Debug builds); a failing round prints its
#             seed and the command that replays it
# -S seed     shaken rounds, all with this seed (to replay a failure)
# folders     the builds whose suites to run (default: build-sanitize and
#             build-tests, those of them that exist)
# after --    options for ctest, e.g. -R tst_core to repeat one suite
#
# The busy processes are stress-ng's CPU workers when it is installed
# (apt-get install stress-ng), else shell loops. Each round's full output is
# kept in <build>/stress-logs/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

rounds=20
cores=""
shake=""
while getopts "n:c:sS:h" option; do
    case "$option" in
    n) rounds="$OPTARG" ;;
    c) cores="$OPTARG" ;;
    s) shake=new ;;
    S) shake="$OPTARG" ;;
    *)
        sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
    esac
done
if [ -n "$shake" ] && [ "$shake" != new ] && ! [[ "$shake" =~ ^[0-9]+$ ]]; then
    echo "A seed is a number: -S $shake" >&2
    exit 2
fi
shift $((OPTIND - 1))

if [ -z "$cores" ]; then
    last=$(($(nproc) - 1))
    if [ "$last" -gt 0 ]; then
        cores="$((last - 1)),$last"
    else
        cores=0
    fi
fi
# The number of cores in a taskset list such as "6,7" or "0-3,6".
core_count=0
IFS=',' read -r -a ranges <<<"$cores"
for range in "${ranges[@]}"; do
    if [[ "$range" == *-* ]]; then
        core_count=$((core_count + ${range#*-} - ${range%-*} + 1))
    else
        core_count=$((core_count + 1))
    fi
done

builds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    builds+=("$1")
    shift
done
[ $# -gt 0 ] && shift
ctest_options=("$@")
if [ ${#builds[@]} -eq 0 ]; then
    for build in build-sanitize build-tests; do
        [ -f "$build/CTestTestfile.cmake" ] && builds+=("$build")
    done
fi
if [ ${#builds[@]} -eq 0 ]; then
    echo "No build to test: run scripts/run-tests.sh first, or name a build folder." >&2
    exit 2
fi
for build in "${builds[@]}"; do
    if [ ! -f "$build/CTestTestfile.cmake" ]; then
        echo "$build holds no tests." >&2
        exit 2
    fi
done

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
. scripts/sanitizer-env.sh

# As scripts/run-tests.sh does: one test more than there are cores.
test_jobs=$((core_count + 1 > 4 ? 4 : core_count + 1))

load_pids=()
stop_load() {
    for pid in "${load_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${load_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    load_pids=()
}
trap stop_load EXIT INT TERM

if command -v stress-ng >/dev/null; then
    stress-ng --cpu "$core_count" --taskset "$cores" --quiet &
    load_pids+=($!)
    load="stress-ng --cpu $core_count"
else
    for ((i = 0; i < core_count; ++i)); do
        taskset -c "$cores" bash -c 'while :; do :; done' &
        load_pids+=($!)
    done
    load="$core_count busy shell loops"
fi

# A new seed for each shaken round: the clock's nanoseconds, below 2^53 so
# that every tool reads it whole.
new_seed() {
    echo $(( $(date +%s%N) % 9007199254740992 ))
}

shaken=""
[ -n "$shake" ] && shaken=", shaken"
echo "Stress: $rounds rounds of ${builds[*]} on cores $cores ($core_count), ctest -j $test_jobs, beside $load$shaken"
passed=0
failed=0
failing_seeds=()
for ((round = 1; round <= rounds; ++round)); do
    for build in "${builds[@]}"; do
        mkdir -p "$build/stress-logs"
        log="$build/stress-logs/round-$round.log"
        seed_note=""
        if [ -n "$shake" ]; then
            seed="$shake"
            [ "$seed" = new ] && seed=$(new_seed)
            export VALTRIX_SHAKE_SEED="$seed"
            seed_note=" seed $seed"
        fi
        start=$(date +%s)
        if taskset -c "$cores" ctest --test-dir "$build" --output-on-failure -j "$test_jobs" "${ctest_options[@]}" >"$log" 2>&1; then
            result=pass
            passed=$((passed + 1))
        else
            failures=$(sed -n '/The following tests FAILED/,$p' "$log" | grep -oE 'tst_[A-Za-z0-9_]+' | sort -u | tr '\n' ' ')
            result="FAIL ${failures:-(see $log)}"
            failed=$((failed + 1))
            if [ -n "$shake" ]; then
                failing_seeds+=("$build seed $seed: ${failures:-(see $log)}")
            fi
        fi
        echo "round $round/$rounds $build$seed_note: $result ($(($(date +%s) - start)) s)"
    done
done
stop_load
echo "Rounds: $passed passed, $failed failed"
if [ ${#failing_seeds[@]} -gt 0 ]; then
    echo "Failing seeds (replay one with VALTRIX_SHAKE_SEED=<seed> and the test, e.g."
    echo "  VALTRIX_SHAKE_SEED=<seed> ctest --test-dir <build> --output-on-failure -R <test>"
    echo "or all its rounds with scripts/stress-tests.sh -S <seed> <build>):"
    printf '  %s\n' "${failing_seeds[@]}"
fi
[ "$failed" -eq 0 ]
