#!/usr/bin/env bash
# Crawls a generated loopback site of 2,000 and then 20,000 pages, each run
# in a fresh program folder, and prints both runs' figures and the ratio of
# their times.
# Usage: tools/bench-crawl.sh [build-dir] [small-site-pages]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
small="${2:-2000}"
bench="$build/tools/bench_crawl"
cmake --build "$build" --target bench_crawl >/dev/null
export QT_QPA_PLATFORM=offscreen
declare -A secs
for pages in "$small" "$((small * 10))"; do
    home="$(mktemp -d)"
    printf '[Settings]\r\nStartPageURL=http://127.0.0.1:9/\r\nConnectionProbeURL=http://127.0.0.1:9/\r\n' \
        >"$home/vantrel.ini"
    echo "== $pages pages"
    out="$(VANTREL_HOME="$home" "$bench" "$pages" 2>/dev/null)" || status=$?
    rm -rf "$home"
    echo "$out"
    secs[$pages]="$(sed -n 's/^time: *\([0-9.]*\) s/\1/p' <<<"$out")"
    [ "${status:-0}" = 0 ] || { echo "not every page was fetched exactly once"; exit 1; }
done
awk -v a="${secs[$small]}" -v b="${secs[$((small * 10))]}" \
    'BEGIN { printf "time ratio (10x site): %.1f\n", b / a }'
