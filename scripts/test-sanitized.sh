#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $VANTREL_ASAN_BUILD_DIR)
# and runs the whole test suite there. Any sanitizer report fails the run.
#   scripts/test-sanitized.sh [ctest arguments, e.g. -R modReadExcel]
#
# What it takes, with Qt 6.4's WebEngine:
# - The sanitizer's allocator replaces malloc in the test processes; the
#   embedded browser runs on it without trouble. Its renderer processes are
#   not instrumented.
# - The browser's own code deletes objects through sized deletes of a base
#   type, which the sanitizer reports as new-delete-type-mismatch; that
#   check is off (every other check stays on, for our code and for theirs).
# - Leaks: tests/support/lsan.supp names the libraries that keep their
#   allocations to the end by design (the browser, fontconfig).
# - The browser's sandbox is off, as for the tests run as root, so that
#   every user's run is alike.
# - Tests get a longer time-out: instrumented code is slower.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_ASAN_BUILD_DIR:-$root/build-asan}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j5

supp=$root/tests/support
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:new_delete_type_mismatch=0:check_initialization_order=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox"

log=$build/sanitizer.log
cd "$build"
status=0
ctest -j4 --timeout 900 --output-on-failure "$@" >"$log" 2>&1 || status=$?
cat "$log"
# A report that did not fail its test (a child process's, say) still fails
# the run.
if grep -E -q "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Undefined|Leak)" "$log"; then
  echo "test-sanitized: sanitizer reports above" >&2
  status=1
fi
exit $status
