#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there. Any sanitizer report fails the run.
#
#   tools/sanitize.sh [JOBS]      (JOBS: parallel compile and test jobs, 3 by default)
#
# Leaks inside Qt's own libraries and the system libraries under them (fontconfig, glib...)
# are suppressed by tools/lsan.supp; a leak in the program's own code is never suppressed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${1:-3}
build=$root/build-asan

flags="-fsanitize=address,undefined -fsanitize=float-cast-overflow -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" -j"$jobs" --output-on-failure
