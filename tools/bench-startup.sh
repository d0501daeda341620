#!/usr/bin/env bash
# Median start-up time (ms from process start until the start-up window is
# shown), offscreen, each run with a fresh program folder whose start page
# and probe point at a closed loopback port.
# Usage: tools/bench-startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-7}"
bench="$build/tools/bench_startup"
[ -x "$bench" ] || cmake --build "$build" --target bench_startup >/dev/null
export QT_QPA_PLATFORM=offscreen
shown=()
loaded=()
for _ in $(seq "$runs"); do
    home="$(mktemp -d)"
    printf '[Settings]\r\nStartPageURL=http://127.0.0.1:9/\r\nConnectionProbeURL=http://127.0.0.1:9/\r\n' \
        >"$home/vantrel.ini"
    out="$(VANTREL_HOME="$home" "$bench" 2>/dev/null || true)"
    rm -rf "$home"
    s="$(sed -n 's/^shown //p' <<<"$out")"
    l="$(sed -n 's/^pane loaded //p' <<<"$out")"
    [ -n "$s" ] && shown+=("$s")
    [ -n "$l" ] && loaded+=("$l")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "n/a"}'; }
echo "runs: $runs"
echo "window shown (median ms): $(median "${shown[@]}")"
echo "browser pane loaded (median ms): $(median "${loaded[@]}")"
