#!/usr/bin/env bash
# Crawls a generated loopback site of 2,000 and then 20,000 pages, each run
# in a fresh program folder, and prints both runs' figures and the ratio of
# their times.
# With --run: the harvester window runs a URL-list search of a 3,000-page
# site by itself (Start, scheduler ticks, run clock) with a 500 ms page
# time-out, three times, and prints each run's figures and what it left
# behind.
# Usage: tools/bench-crawl.sh [build-dir] [small-site-pages]
#        tools/bench-crawl.sh --run [build-dir] [pages] [runs] [timeout-ms]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=steps
if [ "${1:-}" = --run ]; then
    mode=run
    shift
fi
build="${1:-build}"
bench="$build/tools/bench_crawl"
cmake --build "$build" --target bench_crawl >/dev/null
export QT_QPA_PLATFORM=offscreen

fresh_home() {
    local home
    home="$(mktemp -d)"
    # The run mode points the probe at its own loopback site.
    printf '[Settings]\r\nStartPageURL=http://127.0.0.1:9/\r\nConnectionProbeURL=http://127.0.0.1:9/\r\n' \
        >"$home/vantrel.ini"
    echo "$home"
}

if [ "$mode" = run ]; then
    pages="${2:-3000}"
    runs="${3:-3}"
    timeout="${4:-500}"
    failed=0
    for ((i = 1; i <= runs; i++)); do
        home="$(fresh_home)"
        echo "== run $i: $pages pages"
        VANTREL_HOME="$home" "$bench" "$pages" run "$timeout" || failed=1
        rm -rf "$home"
    done
    [ "$failed" = 0 ] || { echo "a run did not complete cleanly (see above)"; exit 1; }
    exit 0
fi

small="${2:-2000}"
declare -A secs
for pages in "$small" "$((small * 10))"; do
    home="$(fresh_home)"
    echo "== $pages pages"
    out="$(VANTREL_HOME="$home" "$bench" "$pages" 2>/dev/null)" || status=$?
    rm -rf "$home"
    echo "$out"
    secs[$pages]="$(sed -n 's/^time: *\([0-9.]*\) s/\1/p' <<<"$out")"
    [ "${status:-0}" = 0 ] || { echo "not every page was fetched exactly once"; exit 1; }
done
awk -v a="${secs[$small]}" -v b="${secs[$((small * 10))]}" \
    'BEGIN { printf "time ratio (10x site): %.1f\n", b / a }'
