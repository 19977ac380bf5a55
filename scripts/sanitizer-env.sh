# shellcheck shell=bash disable=SC2154
# Sourced by the scripts that run the sanitizer build's tests (run-tests.sh,
# stress-tests.sh) and by hand; $root is the source folder, found from this
# script's place when the caller has not set it.
#
# Allocations record their stacks with the frame-pointer unwinder. Full
# unwinding of every allocation made the scene tests three to four times
# slower, and the platform plugins' leaks that tests/lsan.supp leaves out are
# still traced to the plugin: it calls the allocator itself, so the first
# frame is the plugin's. The runtime's own bookkeeping
# of dynamic thread-local blocks is off: on this glibc it guesses a block's
# size from the bytes before it, and a block that the heap happens to place
# 16 bytes into a page gets a size of gigabytes, which crashes the leak check
# at exit. The blocks are ordinary heap blocks that the leak check reaches
# through the thread's own data all the same.
: "${root:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
