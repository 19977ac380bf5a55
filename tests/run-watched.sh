#!/usr/bin/env bash
# Runs a test program and ends it once it is stuck: when its main thread has
# used no processor time for the given number of seconds (by a clock that
# never jumps, see watch()), and neither have its other threads and the
# processes it started (next to none: less than a hundredth of a core). A
# program at work on a loaded machine still gets its share of the cores,
# however slowly it goes, and a thread that only waits for its condition
# looks at it many times a second; neither is ever ended here. One blocked
# for good (a deadlock, a wait with no end for an event that never comes) is:
# it gets SIGABRT, then SIGKILL if it does not end, and its log ends where it
# hung (the function after the last one it passed). A program that spins
# without end is left to CTest's own time-out.
#
# A process started detached (its parent gone before it, or in a session of
# its own) has left the program's tree and is not counted, so no test waits
# for the work of one (tests/support/TestWait.h). Counting the program's
# process group or session instead would not hold it either: a process that
# leaves its session leaves its group too, and CTest starts every test in
# CTest's own group, with the other tests it runs at the time and this
# watcher.
#
#   tests/run-watched.sh <seconds stuck> <program> [arguments...]
set -u

stuck_seconds=$1
shift

# Without the kernel's lists of children a program waiting for a working
# child could not be told from a stuck one: it runs unwatched.
[ -r "/proc/$$/task/$$/children" ] || exec "$@"

ticks_per_second=$(getconf CLK_TCK)
look_seconds=5

# The clock ticks of processor time used by thread $1 of process $1.
main_ticks() {
    local line fields
    read -r line 2>/dev/null <"/proc/$1/task/$1/stat" || {
        echo 0
        return
    }
    read -r -a fields <<<"${line##*) }"
    echo $((fields[11] + fields[12]))
}

# The clock ticks of processor time used by process $1, the children it
# waited for, and its live descendants.
tree_ticks() {
    local line fields child sum
    read -r line 2>/dev/null <"/proc/$1/stat" || {
        echo 0
        return
    }
    read -r -a fields <<<"${line##*) }"
    sum=$((fields[11] + fields[12] + fields[13] + fields[14]))
    for child in $(cat "/proc/$1"/task/*/children 2>/dev/null); do
        sum=$((sum + $(tree_ticks "$child")))
    done
    echo "$sum"
}

# Process $1 and its live descendants.
tree_pids() {
    local child
    echo "$1"
    for child in $(cat "/proc/$1"/task/*/children 2>/dev/null); do
        tree_pids "$child"
    done
}

# The time it stood still is counted in looks, each as long as its sleep at
# least, by a clock that never jumps: the wall clock ($SECONDS, date) is
# stepped by time synchronisation or when a virtual machine resumes, and a
# step ahead would read as a long time in which a program at work used next
# to nothing.
watch() {
    local program=$1 name=$2 mark_main mark_ticks main ticks pids waited looks=0
    mark_main=$(main_ticks "$program")
    mark_ticks=$(tree_ticks "$program")
    while kill -0 "$program" 2>/dev/null; do
        # Its own output elsewhere: a sleep left behind holds no pipe of CTest's.
        sleep "$look_seconds" </dev/null >/dev/null 2>&1
        looks=$((looks + 1))
        main=$(main_ticks "$program")
        ticks=$(tree_ticks "$program")
        if ((main > mark_main)) ||
            (((ticks - mark_ticks) * 100 >= looks * look_seconds * ticks_per_second)); then
            mark_main=$main
            mark_ticks=$ticks
            looks=0
        elif ((looks * look_seconds >= stuck_seconds)); then
            echo "run-watched.sh: $name stuck, no processor time used for $((looks * look_seconds)) s: ended" >&2
            pids=$(tree_pids "$program")
            kill -ABRT "$program" 2>/dev/null
            for ((waited = 0; waited < 30; ++waited)); do
                kill -0 "$program" 2>/dev/null || return
                sleep 1 </dev/null >/dev/null 2>&1
            done
            # shellcheck disable=SC2086
            kill -KILL $pids 2>/dev/null
            return
        fi
    done
}

"$@" &
program=$!
watch "$program" "$(basename "$1")" &
watcher=$!
wait "$program"
status=$?
kill "$watcher" 2>/dev/null
# A program ended by a signal ends this script by the same signal, for CTest
# to tell a crash from a failure.
if ((status > 128)); then
    trap - "$((status - 128))" 2>/dev/null
    kill -"$((status - 128))" $$ 2>/dev/null
fi
exit "$status"
