#!/usr/bin/env bash
# Builds ValtrixSuite and runs every test twice: once in a normal build and
# once in a build with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; then builds the fuzz targets with clang and runs
# each briefly over its corpus (VALTRIX_FUZZ_SECONDS each, default 10). Does
# all set-up on a fresh Debian 12 machine.
#
# The normal build's tests run shaken (core/Shake.h): seeded delays at the
# application's asynchronous points, with a seed taken from the clock and
# printed, or VALTRIX_SHAKE_SEED when it is set; VALTRIX_SHAKE_SEED=off runs
# them unshaken. The sanitizer build's tests never are.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

# VALTRIX_JOBS caps the build and test parallelism on a shared machine. One
# test more than there are jobs keeps the cores busy while a test waits out a
# silenced link or a scene's pause.
jobs="${VALTRIX_JOBS:-$(nproc)}"
test_jobs=$(( jobs + 1 > 4 ? 4 : jobs + 1 ))

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# Without a compiler cache (a fresh machine) every build parses Qt's headers
# once per target instead of once per source file.
precompiled=OFF
if ! command -v ccache >/dev/null || [ -n "${CCACHE_DISABLE:-}" ]; then
    precompiled=ON
fi

# Line tables are all the debug information a test failure or a sanitizer's
# stack needs (file and line of every frame); full information made the
# compiles slower and the objects several times larger. lld links the many
# test programs in a fraction of the time of the default linker.
export VALTRIX_CI_CMAKE_FLAGS="-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DVALTRIX_PRECOMPILED_HEADERS=$precompiled"
read -r -a ci_flags <<<"$VALTRIX_CI_CMAKE_FLAGS"

# Each phase header carries the time, for the log to show where CI spends it.
phase() {
    echo "=== $(date -u +%H:%M:%S) $* ==="
}

status=0

phase "Build and test (debug)"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DVALTRIX_BUILD_APP=ON "${ci_flags[@]}" >/dev/null
cmake --build build-tests -j "$jobs"
seed="${VALTRIX_SHAKE_SEED:-$(( $(date +%s%N) % 9007199254740992 ))}"
unset VALTRIX_SHAKE_SEED
if [ "$seed" = off ]; then
    echo "Not shaken."
    (cd build-tests && ctest --output-on-failure -j "$test_jobs") || status=1
else
    echo "Shaken with VALTRIX_SHAKE_SEED=$seed; a failure replays with"
    echo "  VALTRIX_SHAKE_SEED=$seed ctest --test-dir build-tests --output-on-failure -R <test>"
    (cd build-tests && VALTRIX_SHAKE_SEED="$seed" ctest --output-on-failure -j "$test_jobs") || status=1
fi

phase "Build and test (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVALTRIX_SANITIZE=ON \
    -DVALTRIX_BUILD_APP=OFF -DVALTRIX_BUILD_BENCH=OFF "${ci_flags[@]}" >/dev/null
cmake --build build-sanitize -j "$jobs"
. scripts/sanitizer-env.sh
(cd build-sanitize && ctest --output-on-failure -j "$test_jobs") || status=1

phase "Fuzz targets (clang; a short run of each over its corpus)"
VALTRIX_JOBS="$jobs" bash scripts/run-fuzzers.sh "${VALTRIX_FUZZ_SECONDS:-10}" || status=1

phase "Done"
if [ "$status" -ne 0 ]; then
    echo "Some tests failed."
fi
exit "$status"
