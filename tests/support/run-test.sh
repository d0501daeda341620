#!/bin/sh
# Runs one test executable in a folder of its own, made afresh for this run
# and removed after it: its working folder, program folder and temp folder
# live there, so two runs over one build never share any of them.
#
# A test that dies of a signal makes this script die of the same one, so
# that CTest reports the crash (SegFault, Child aborted) and not a failure.
#
# CTest ends a test at its time-out with SIGKILL to the script and to every
# process below it, so no trap can remove the folder then. Each folder
# therefore records the script's pid and the test's, and every run first
# removes the folders whose recorded processes have all ended.
base=${TMPDIR:-/tmp}
ns=$(readlink /proc/self/ns/pid 2>/dev/null)

alive() {
    kill -0 "$1" 2>/dev/null || return 1
    # A zombie has ended: it only waits for its parent to notice.
    read -r stat <"/proc/$1/stat" 2>/dev/null || return 0
    stat=${stat##*') '}
    [ "${stat%% *}" != Z ]
}

# How the run that made the folder $1 stands: 0 ended, 1 going on, 2 not
# known (no record, or pids of another pid namespace).
run_state() {
    {
        read -r owner && [ "$owner" = "$ns" ] || return 2
        while read -r pid; do
            alive "$pid" && return 1
        done
        return 0
    } 2>/dev/null <"$1/run"
}

for old in "$base"/vantrel-test.??????; do
    [ -d "$old" ] && [ ! -L "$old" ] && [ -O "$old" ] || continue
    run_state "$old"
    case $? in
    0) ;;
    1) continue ;;
    # Being made right now, or made elsewhere: left until surely over.
    *) [ -n "$(find "$old" -prune -mmin +1440 2>/dev/null)" ] || continue ;;
    esac
    rm -rf "$old" 2>/dev/null
done

work=$(mktemp -d "$base/vantrel-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
printf '%s\n%s\n' "$ns" $$ >"$work/run" || exit 1

# Removes the folder and ends this script by the signal $1 (the status $2
# should the signal be one that this shell was started ignoring).
die_by() {
    rm -rf "$work"
    trap - EXIT HUP INT TERM
    # A core file of the shell would tell nothing.
    ulimit -c 0
    kill -s "$1" $$
    exit "$2"
}
trap 'die_by HUP 129' HUP
trap 'die_by INT 130' INT
trap 'die_by TERM 143' TERM

mkdir "$work/home" "$work/tmp" && cd "$work" || exit 1
export VANTREL_HOME="$work/home"
export TMPDIR="$work/tmp"
# The embedded browser's sandbox cannot start as root.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# The test runs in the foreground, so that Ctrl-C reaches it as ever; it
# records its own pid before it starts, as it may outlive this script.
sh -c 'echo $$ >>"$0/run"; exec "$@"' "$work" "$@"
status=$?
# Tests exit with at most 127; a greater status is the signal that ended it.
if [ "$status" -gt 128 ] && signal=$(kill -l "$status" 2>/dev/null); then
    die_by "$signal" "$status"
fi
exit "$status"
