#!/usr/bin/env bash
# The test wrapper: exit codes pass through, a crash reads as a crash in
# CTest, the test's folder goes in every case, and the folder that a
# time-out leaves behind is removed by the next run, while the folders of
# runs still going on stay.
# Usage: tst_run-test.sh <ctest>
set -uo pipefail
ctest=$1
here=$(cd "$(dirname "$0")" && pwd)
wrapper=$here/../support/run-test.sh
scratch=$(mktemp -d)
live_pid=
cleanup() {
    # Opened for reading too, so that it never waits for a reader.
    [ -n "$live_pid" ] && exec 3<>"$scratch/go" && echo >&3 && exec 3>&-
    rm -rf "$scratch"
}
trap cleanup EXIT
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
folders() { (cd "$TMPDIR" && ls -d vantrel-test.* 2>/dev/null); }

for code in 0 3; do
    out=$("$wrapper" sh -c 'echo "$PWD $VANTREL_HOME $TMPDIR"; exit '$code)
    status=$?
    read -r work home tmp <<<"$out"
    [ $status -eq $code ] || fail "exit $code came back as $status"
    [ "$home" = "$work/home" ] && [ "$tmp" = "$work/tmp" ] && [ "${work%/*}" = "$TMPDIR" ] ||
        fail "exit $code: the folders were $out"
    [ ! -e "$work" ] || fail "exit $code left $work"
done

# Crashes and a time-out, as CTest reports them.
mkdir "$scratch/ctest"
cat >"$scratch/ctest/CTestTestfile.cmake" <<EOF
add_test(segv "$wrapper" sh -c "kill -s SEGV \$\$")
add_test(abrt "$wrapper" sh -c "kill -s ABRT \$\$")
add_test(hang "$wrapper" sh -c "sleep 60")
set_tests_properties(hang PROPERTIES TIMEOUT 1)
EOF
report=$(cd "$scratch/ctest" && "$ctest" -j3 2>&1)
for expected in 'segv \.+\*\*\*Exception: SegFault' 'abrt \.+.*aborted' 'hang \.+\*\*\*Timeout'; do
    grep -Eq "$expected" <<<"$report" || fail "ctest does not report /$expected/: $report"
done
timed_out=$(folders)
[ "$(wc -w <<<"$timed_out")" -eq 1 ] || fail "not the time-out's folder alone left: $timed_out"

# Beside it: a run going on, folders without a record (one being made, one
# long left), and names that are no run's.
mkfifo "$scratch/ready" "$scratch/go"
"$wrapper" sh -c 'echo "$PWD" >"$0/ready"; read -r line <"$0/go"' "$scratch" &
live_pid=$!
# Bounded: a wrapper that ends without running its command never opens the
# other end.
live=$(timeout 50 cat "$scratch/ready")
if [ -z "$live" ]; then
    fail "the wrapper did not run its command within 50 s"
    exit 1
fi
mkdir "$TMPDIR/vantrel-test.young1" "$TMPDIR/vantrel-test.stale1" "$TMPDIR/vantrel-test.older-one"
touch -d '2 days ago' "$TMPDIR/vantrel-test.stale1" "$TMPDIR/vantrel-test.older-one"
touch -d '2 days ago' "$TMPDIR/vantrel-test.file01"
"$wrapper" true
[ ! -e "$TMPDIR/$timed_out" ] || fail "the time-out's folder is still there"
[ ! -e "$TMPDIR/vantrel-test.stale1" ] || fail "the long-left folder without a record is still there"
for kept in "$live" "$TMPDIR/vantrel-test.young1" "$TMPDIR/vantrel-test.older-one" "$TMPDIR/vantrel-test.file01"; do
    [ -e "$kept" ] || fail "$kept was removed"
done

# The test outliving its wrapper keeps the folder until it ends.
{
    kill -s KILL "$live_pid"
    wait "$live_pid"
} 2>/dev/null
"$wrapper" true
[ -d "$live" ] || fail "the folder of a test whose wrapper was killed went while the test ran"
timeout 50 sh -c 'echo >"$0"' "$scratch/go" || fail "the test whose wrapper was killed did not wait for its line"
live_pid=
for _ in $(seq 100); do
    [ -d "$live" ] || break
    sleep 0.1
    "$wrapper" true
done
[ ! -d "$live" ] || fail "the folder of the ended test stays"

[ $failures -eq 0 ] && echo "run-test: every case held"
exit $((failures > 0))
