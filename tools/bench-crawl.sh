#!/usr/bin/env bash
# Crawls a generated loopback site of 2,000 and then 20,000 pages, each run
# in a fresh program folder, and prints both runs' figures and the ratio of
# their times.
# With --run: the harvester window runs a URL-list search of a 3,000-page
# site by itself (Start, scheduler ticks, run clock) with a 500 ms page
# time-out, three times, and prints each run's figures and what it left
# behind.
# With --index: sites whose index page links every page (2,000 and 20,000
# pages by default), three runs each, and each figure of the large site as a
# ratio to the small one's in the same run, min/median/max.
# Usage: tools/bench-crawl.sh [build-dir] [small-site-pages]
#        tools/bench-crawl.sh --run [build-dir] [pages] [runs] [timeout-ms]
#        tools/bench-crawl.sh --index [build-dir] [small-site-pages] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=steps
if [ "${1:-}" = --run ]; then
    mode=run
    shift
elif [ "${1:-}" = --index ]; then
    mode=index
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

if [ "$mode" = index ]; then
    small="${2:-2000}"
    runs="${3:-3}"
    large=$((small * 10))
    ratios=()
    figure() { sed -n "s/^$1 *\([0-9.]*\).*/\1/p" <<<"$2"; }
    for ((i = 1; i <= runs; i++)); do
        declare -A t=() p=() st=() rss=()
        for pages in "$small" "$large"; do
            home="$(fresh_home)"
            status=0
            out="$(VANTREL_HOME="$home" "$bench" "$pages" index 2>/dev/null)" || status=$?
            rm -rf "$home"
            [ "$status" = 0 ] || { echo "$out"; echo "not every page was fetched exactly once"; exit 1; }
            t[$pages]="$(figure 'time:' "$out")"
            p[$pages]="$(figure 'pages\/s:' "$out")"
            st[$pages]="$(figure 'longest loop stall:' "$out")"
            rss[$pages]="$(sed -n 's/.*(growth \([0-9.]*\) MiB.*/\1/p' <<<"$out")"
            printf 'run %d, %6d pages: %7.2f s, %5.0f pages/s, longest stall %6.1f ms, resident growth %6.1f MiB\n' \
                "$i" "$pages" "${t[$pages]}" "${p[$pages]}" "${st[$pages]}" "${rss[$pages]}"
        done
        ratios+=("$(awk -v a="${t[$small]}" -v b="${t[$large]}" -v c="${p[$small]}" -v d="${p[$large]}" \
            -v e="${st[$small]}" -v f="${st[$large]}" -v g="${rss[$small]}" -v h="${rss[$large]}" \
            'BEGIN { printf "%.2f %.2f %.2f %.2f", b / a, d / c, f / e, (g > 0 ? h / g : 0) }')")
    done
    echo "ratios of the $large-page site to the $small-page site (min / median / max over $runs runs):"
    for col in 1 2 3 4; do
        name=("" "time" "pages/s" "longest stall" "resident growth")
        printf '%s\n' "${ratios[@]}" | awk -v c="$col" '{ print $c }' | sort -g |
            awk -v n="${name[$col]}" '{ v[NR] = $1 } END { printf "  %-16s %.2f / %.2f / %.2f\n", n, v[1], v[int((NR + 1) / 2)], v[NR] }'
    done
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
