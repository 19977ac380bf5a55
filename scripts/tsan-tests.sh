#!/usr/bin/env bash
# Builds the tests whose saves and reports run on Core's worker while the
# pages read the runs (and those of the files they write) with
# ThreadSanitizer, in build-tsan/, and runs them. ThreadSanitizer cannot share
# a build with AddressSanitizer, and a build of its own is too long for every
# CI run: run this after changing what a worker thread reads or writes.
#   scripts/tsan-tests.sh            the tests named below
#   scripts/tsan-tests.sh REGEX      the tests whose names match REGEX
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

jobs="${VALTRIX_JOBS:-$(nproc)}"
test_jobs=$(( jobs + 1 > 4 ? 4 : jobs + 1 ))
regex="${1:-^tst_(backgroundreads|filewrites|crashconsistency|core|[a-z0-9]+core|[a-z0-9]*report[a-z]*)$}"

export QT_QPA_PLATFORM=offscreen
export QT_QUICK_BACKEND=software
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVALTRIX_SANITIZE_THREAD=ON \
    -DVALTRIX_BUILD_APP=OFF -DVALTRIX_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld >/dev/null
mapfile -t tests < <(cd build-tsan && ctest -N -R "$regex" | sed -n 's/^ *Test *#[0-9]*: //p')
if [ "${#tests[@]}" -eq 0 ]; then
    echo "No test matches $regex" >&2
    exit 1
fi
cmake --build build-tsan -j "$jobs" --target "${tests[@]}"

# A report fails the test (ThreadSanitizer's exit code); tests/tsan.supp says
# what inside Qt is left out and why.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp:second_deadlock_stack=1"
cd build-tsan && ctest --output-on-failure -j "$test_jobs" -R "$regex"
